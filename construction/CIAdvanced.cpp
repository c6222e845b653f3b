#include "construction/CIAdvanced.h"

#include <iostream>
#include <sstream>

#include "construction/CIBasic.h"
#include "construction/KeptObjects.h"
#include "learner/KyLearner.h"
#include "learner/KyRun.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"
#include "testing/Tests.h"

namespace {

// The run group the replay hands to the elements' methods: no runs, so no
// output attribute refuses an operand. Built on first use, never changed.
KyRuns& replayRunGroup() {
  static KyRuns runs;
  return runs;
}

// The accuracy as the stream writes a double by default (six significant
// digits), whatever format earlier output left set on standard output.
std::string accuracyText(double accuracy) {
  std::ostringstream text;
  text << accuracy;
  return text.str();
}

}  // namespace

CIAdvanced::CIAdvanced() : threshold_(1.0), maxiter_(0) {}

CIMethod* CIAdvanced::clone() const { return new CIAdvanced(*this); }

bool CIAdvanced::generate(EventSet&, KyRuns&) { return false; }

void CIAdvanced::addElement(const std::string& name, const CIBasicElements& definition) {
  static int32_t methodsMade = 0;
  CIBasic* method = keepUntilExit(CIBasic(name, definition));
  elements_.push_back(CIAdvancedElement{method, name, ++methodsMade});
}

bool CIAdvanced::apply(EventSet& events) {
  if (events.empty()) return true;
  KyRuns& runs = replayRunGroup();
  for (const CIAdvancedElement& element : elements_) {
    std::cout << "inserting: " << element.name << " = " << element.serial << std::endl;
    element.method->createAttributes(events.front().getSelectorPositions(), runs, events);
    element.method->apply(events);
  }
  return true;
}

bool CIAdvanced::createAttributes(SelectorPositions*, KyRuns& runs, EventSet& events) {
  std::cout << "# In Advanced CI" << std::endl;
  const size_t count = events.size();
  if (count < 5) return false;

  // The leading four fifths learn, the rest test; no shuffle here (the
  // learner shuffled the events before the group's construction).
  const size_t split = static_cast<size_t>(static_cast<double>(count) * 0.8);
  std::cout << "# CI: paritioning data : " << split << std::endl;
  EventSet learning(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(split));
  EventSet testing(events.begin() + static_cast<std::ptrdiff_t>(split), events.end());
  // The layout may list attributes the given events hold no place for yet:
  // those that an earlier search of the same pass entered while replaying
  // its elements on its own copies. The copies get "N/A" for them, so that
  // they can be listed, learnt from and tested like any event.
  SelectorPositions* layout = events.front().getSelectorPositions();
  for (EventSet* part : {&learning, &testing}) {
    if (layout == nullptr) break;
    for (Event& event : *part) event.setSelectorPositions(layout);
  }

  std::cout << "# CI: looping:" << std::endl;
  // Assignment leaves the working group without attribute construction, so
  // the nested learning never comes back here.
  KyRuns working;
  working = runs;
  KyLearner learner;
  Test test;
  for (int32_t iteration = 0; iteration < maxiter_; ++iteration) {
    std::cout << "#  CI: iteration: " << iteration << std::endl;
    std::cout << "events:" << std::endl << learning << std::endl;
    std::cout << "positions: ";
    if (layout != nullptr) std::cout << *layout;
    std::cout << std::endl;

    std::cout << "#  CI: learning ..." << std::endl;
    learner.learn(learning, working, false);
    std::cout << "#  CI: testing ..." << std::endl;
    test.run(testing, working, testing);
    const double accuracy = test.accuracySingle;
    std::cout << "#    CI: accuracy: " << accuracyText(accuracy) << std::endl;

    // The rules just learnt are dropped.
    working = runs;
    if (accuracy >= threshold_) break;
    if (iteration < maxiter_ - 1) {
      if (!generate(events, working)) break;
      apply(learning);
      apply(testing);
    }
  }
  std::cout << "# End Advanced CI" << std::endl;
  return true;
}

void CIAdvanced::printDomains(std::ostream& out) const {
  out << "  # Domains derived by DCI, HCI, or MCI " << '\n';
  for (const CIAdvancedElement& element : elements_) {
    const auto& domains = element.method->getDomains();
    if (!domains.empty()) out << "    " << *domains.front() << '\n';
  }
}

void CIAdvanced::printAttributes(std::ostream& out) const {
  out << "  # Attributes derived by DCI, HCI, or MCI " << '\n';
  for (const CIAdvancedElement& element : elements_) {
    const auto& attributes = element.method->getAttributes();
    if (!attributes.empty()) out << "    " << *attributes.front() << '\n';
  }
}
