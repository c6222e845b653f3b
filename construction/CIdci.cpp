#include "construction/CIdci.h"

#include <iostream>
#include <limits>
#include <vector>

#include "construction/CIBasic.h"
#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "preparation/AttributeDiscrPowerPromise.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"

namespace {

// The name of the attribute a candidate is scored by.
const char kTrialName[] = "dci_temp_attribute";

// The kept attributes are named this prefix and a number: dci_0, dci_1, ...
const char kKeptPrefix[] = "dci_";

// An operator the search may append, and the name of the function that must
// be enabled for it (none for the four arithmetic operators).
struct Combination {
  CIOperator op;
  const char* function;
};

// D op A, in the order they are tried for each attribute A.
const Combination kWithAttribute[] = {
    {CI_PLUS, nullptr}, {CI_MINUS, nullptr}, {CI_MULTIPLY, nullptr}, {CI_DIVIDE, nullptr},
    {CI_MAX, "max"},    {CI_MIN, "min"},     {CI_AVG, "avg"},        {CI_POWER, "power"}};
// op D, tried after the last attribute.
const Combination kAlone[] = {
    {CI_UNARY_MINUS, "uminus"}, {CI_ABS, "abs"}, {CI_SIN, "sin"}, {CI_COS, "cos"}, {CI_TAN, "tan"}};

// The attributes of the layout that hold a number (continuous or integer),
// in layout order.
std::vector<Attribute*> numericAttributes(const SelectorPositions& layout) {
  std::vector<Attribute*> numeric;
  for (const auto& entry : layout) {
    if (entry.second.isContinuous) numeric.push_back(entry.first);
  }
  return numeric;
}

}  // namespace

CIdci::CIdci() : attribute_threshold_(0.5), maxcost_(15), attribute_counter_(0) {
  clearFunctions();
}

CIMethod* CIdci::clone() const { return new CIdci(*this); }

bool CIdci::mayCreate(const std::string& name) const {
  const std::size_t prefix = sizeof kKeptPrefix - 1;
  return name.size() > prefix && name.compare(0, prefix, kKeptPrefix) == 0 &&
         name.find_first_not_of("0123456789", prefix) == std::string::npos;
}

bool CIdci::clearFunctions() {
  functions_.clear();
  return true;
}

bool CIdci::isFunctionEnabled(std::string name) const {
  for (const std::string& function : functions_) {
    if (function == name) return true;
  }
  return false;
}

bool CIdci::generate(EventSet& events, KyRuns& runs) { return constructAttributes(events, runs); }

bool CIdci::constructAttributes(EventSet& events, KyRuns& runs) {
  std::list<CIBasicElements> working;
  SelectorPositions* layout = events.empty() ? nullptr : events.front().getSelectorPositions();
  return combineAttributes(layout, working, events, runs);
}

bool CIdci::combineAttributes(SelectorPositions* layout, std::list<CIBasicElements>& working,
                              EventSet& events, KyRuns& runs) {
  std::cout << "  DCI: Empty old combinations" << std::endl;
  const SelectorPositions noAttributes;
  const SelectorPositions& attributes = layout != nullptr ? *layout : noAttributes;
  const std::vector<Attribute*> numeric = numericAttributes(attributes);
  const size_t limit = attributes.size() * attributes.size();

  for (Attribute* attribute : numeric) {
    CIBasicElements seed;
    seed.addAttribute(attribute);
    working.push_back(seed);
  }
  // Accepted candidates join the back of the list and are extended in their
  // turn, which nests the expressions to the left.
  auto tryCandidate = [&](CIBasicElements& candidate) {
    if (evaluateCandidate(candidate, events, runs) > attribute_threshold_) {
      working.push_back(candidate);
    }
  };
  for (auto visited = working.begin(); visited != working.end(); ++visited) {
    for (Attribute* attribute : numeric) {
      for (const Combination& combination : kWithAttribute) {
        if (combination.function != nullptr && !isFunctionEnabled(combination.function)) continue;
        CIBasicElements candidate(*visited);
        candidate.addAttribute(attribute);
        candidate.addOperator(combination.op);
        tryCandidate(candidate);
      }
    }
    for (const Combination& combination : kAlone) {
      if (!isFunctionEnabled(combination.function)) continue;
      CIBasicElements candidate(*visited);
      candidate.addOperator(combination.op);
      tryCandidate(candidate);
    }
    if (limit <= working.size()) break;
  }

  for (size_t seed = 0; seed < numeric.size(); ++seed) working.pop_front();
  for (const CIBasicElements& definition : working) {
    std::cout << "d1" << std::endl;
    addElement(kKeptPrefix + toString(attribute_counter_), definition);
    ++attribute_counter_;
    std::cout << "d2" << std::endl;
  }
  return !working.empty();
}

double CIdci::evaluateCandidate(const CIBasicElements& candidate, EventSet& events,
                                KyRuns& runs) const {
  const double refused = -std::numeric_limits<double>::infinity();
  if (events.empty() || events.front().getSelectorPositions() == nullptr) return refused;
  CIBasic trial(kTrialName, candidate);
  trial.makeTrialAttributes();

  // The copies: events laid out on a copy of their layout, and a run group
  // whose runs hold copies of that layout.
  EventSet scoringEvents(events);
  SelectorPositions scoringLayout(*scoringEvents.front().getSelectorPositions());
  for (Event& event : scoringEvents) event.setSelectorPositions(&scoringLayout);
  KyRuns scoringRuns;
  scoringRuns = runs;
  for (auto& entry : scoringRuns) entry.second.selector_positions_ = scoringLayout;

  trial.createAttributes(&scoringLayout, scoringRuns, scoringEvents);
  trial.apply(scoringEvents);
  Attribute* attribute = nullptr;
  for (const auto& entry : scoringLayout) {
    if (entry.first->getName() == kTrialName) {
      attribute = entry.first;
      break;
    }
  }
  if (attribute == nullptr) return refused;
  AttributeDiscrPowerPromise promise;
  return promise.evaluate(attribute, scoringEvents, scoringRuns);
}
