/*
 * Tests for the iterative construction loop: events are split into a leading learning part and a
 * trailing test part, accuracy is measured on the test part each iteration, and a construction
 * step runs until the accuracy reaches the threshold, the iteration limit is hit or a step fails.
 * After each successful step, every stored element is replayed on both parts. Probe subclasses
 * record the sizes of the sets the step and the replay receive. Other tests check the element
 * list, how it is printed and what clones share.
 */
#include "construction/CIAdvanced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "construction/CIBasic.h"
#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// A loop whose construction step answers `answer` and records what it is
// given, and whose replay records the size of every set it is given.
class ProbeLoop : public CIAdvanced {
 public:
  // Counts the runs that hold learnt rules, so a test can check that the step gets the caller's
  // run group back without the nested learning's covers.
  bool generate(EventSet& events, KyRuns& runs) override {
    stepEventCounts.push_back(events.size());
    for (const auto& entry : runs) {
      if (!entry.second.cover_.empty()) stepsWithRules++;
    }
    return answer;
  }
  bool apply(EventSet& events) override {
    replayed.push_back(events.size());
    // Forwards to the real replay, so the elements are still inserted and the iteration that
    // follows sees them.
    return CIAdvanced::apply(events);
  }
  CIMethod* clone() const override { return new ProbeLoop(*this); }

  bool answer = true;
  std::vector<size_t> stepEventCounts;
  int stepsWithRules = 0;
  std::vector<size_t> replayed;
};

// A loop whose elements a test appends directly.
class ElementLoop : public CIAdvanced {
 public:
  using CIAdvanced::addElement;
  CIMethod* clone() const override { return new ElementLoop(*this); }
};

// The lines of `text` that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A compare of at most prefix.size() characters from position 0; a line shorter than the
    // prefix compares unequal and is skipped.
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}

class CIAdvancedTest : public ::testing::Test {
 protected:
  // Two continuous attributes and a two-valued class, with one run per class value; the class is
  // registered as the run group's output attribute.
  CIAdvancedTest() {
    x_ = builder_.continuous("x");
    y_ = builder_.continuous("y");
    cls_ = builder_.nominal("cls", {"a", "b"});
    runs_.output_attributes_.insert(cls_);
    runs_.emplace("cls_a", builder_.run("[cls=a]", "cls_a"));
    runs_.emplace("cls_b", builder_.run("[cls=b]", "cls_b"));
  }

  // `count` distinct events, classes alternating from a.
  EventSet alternating(size_t count) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < count; ++i) {
      // Every row has y fixed at 1 and x equal to its index, so x alone decides the class only
      // through its parity, which a threshold cannot separate.
      rows.push_back(std::to_string(i) + ", 1, " + (i % 2 == 0 ? "a" : "b"));
    }
    return builder_.events(rows);
  }

  // Ten events that a threshold on x separates: the leading eight learn,
  // the last two (one of each class) test, and both are classified right.
  EventSet separable() {
    return builder_.events({"1, 0, a", "6, 0, b", "2, 0, a", "7, 0, b", "3, 0, a", "8, 0, b",
                            "4, 0, a", "9, 0, b", "2.5, 0, a", "7.5, 0, b"});
  }

  // The loop of `method` on `events`, standard output captured.
  bool loop(CIAdvanced& method, EventSet& events, std::string& printed) {
    testing::internal::CaptureStdout();
    // A null layout is passed, so the loop works from the events it is given.
    const bool result = method.createAttributes(nullptr, runs_, events);
    printed = testing::internal::GetCapturedStdout();
    return result;
  }

  ProblemBuilder builder_;
  KyRuns runs_;
  Attribute* x_;
  Attribute* y_;
  Attribute* cls_;
};

TEST_F(CIAdvancedTest, FewerThanFiveEventsPrintOnlyTheFirstLine) {
  ProbeLoop method;
  method.setMaxiter(3);
  EventSet events = alternating(4);
  std::string printed;
  // With fewer than five events the loop refuses at once: it returns false, runs no step and
  // stores no element.
  EXPECT_FALSE(loop(method, events, printed));
  EXPECT_EQ(printed, "# In Advanced CI\n");
  EXPECT_TRUE(method.stepEventCounts.empty());
  EXPECT_TRUE(method.getElements().empty());
}

TEST_F(CIAdvancedTest, NoIterationByDefault) {
  CIAdvanced method;
  EventSet events = alternating(10);
  std::string printed;
  // The default iteration limit allows no iteration, yet the call succeeds and still prints the
  // split size: 8 of 10.
  EXPECT_TRUE(loop(method, events, printed));
  EXPECT_EQ(printed,
            "# In Advanced CI\n"
            "# CI: paritioning data : 8\n"
            "# CI: looping:\n"
            "# End Advanced CI\n");
}

TEST_F(CIAdvancedTest, LeadingFourFifthsLearnAndTheRestTests) {
  struct Case {
    size_t events;
    size_t learning;
  } cases[] = {{5, 4}, {6, 4}, {7, 5}, {10, 8}};
  for (const Case& c : cases) {
    ProbeLoop method;
    method.setMaxiter(2);
    method.setThreshold(2.0);
    EventSet events = alternating(c.events);
    std::string printed;
    EXPECT_TRUE(loop(method, events, printed));

    EXPECT_EQ(linesStartingWith(printed, "# CI: paritioning data : "),
              std::vector<std::string>{"# CI: paritioning data : " + std::to_string(c.learning)})
        << c.events;
    // The first iteration lists the learning part: the leading events, in
    // their order, then an empty line.
    std::ostringstream leading;
    leading << "events:\n"
            << EventSet(events.begin(), events.begin() + static_cast<long>(c.learning)) << "\n"
            << "positions: ";
    EXPECT_NE(printed.find(leading.str()), std::string::npos) << c.events;
    // The step sees all the events; the replay runs on both parts.
    EXPECT_EQ(method.stepEventCounts, std::vector<size_t>{c.events});
    EXPECT_EQ(method.replayed, (std::vector<size_t>{c.learning, c.events - c.learning}))
        << c.events;
  }
}

TEST_F(CIAdvancedTest, OneIterationHasNoConstructionStep) {
  ProbeLoop method;
  method.setMaxiter(1);
  method.setThreshold(2.0);
  EventSet events = alternating(10);
  std::string printed;
  EXPECT_TRUE(loop(method, events, printed));
  // The accuracy is measured once, but the last iteration runs no step, so there is no replay
  // either.
  EXPECT_EQ(linesStartingWith(printed, "#  CI: iteration: "),
            std::vector<std::string>{"#  CI: iteration: 0"});
  EXPECT_EQ(linesStartingWith(printed, "#    CI: accuracy: ").size(), 1u);
  EXPECT_TRUE(method.stepEventCounts.empty());
  EXPECT_TRUE(method.replayed.empty());
}

TEST_F(CIAdvancedTest, AccuracyReachingTheThresholdStopsBeforeTheStep) {
  // The test part is classified right: accuracy 1.
  struct Case {
    double threshold;
    size_t iterations;
    size_t steps;
  } cases[] = {{1.0, 1, 0}, {0.5, 1, 0}, {std::nextafter(1.0, 2.0), 3, 2}};
  for (const Case& c : cases) {
    ProbeLoop method;
    method.setMaxiter(3);
    method.setThreshold(c.threshold);
    EventSet events = separable();
    std::string printed;
    EXPECT_TRUE(loop(method, events, printed));
    const auto accuracies = linesStartingWith(printed, "#    CI: accuracy: ");
    ASSERT_EQ(accuracies.size(), c.iterations) << c.threshold;
    EXPECT_EQ(accuracies.front(), "#    CI: accuracy: 1");
    EXPECT_EQ(method.stepEventCounts.size(), c.steps) << c.threshold;
  }
}

TEST_F(CIAdvancedTest, EveryStepThatSucceedsIsFollowedByReplaysAndAnIteration) {
  ProbeLoop method;
  method.setMaxiter(3);
  method.setThreshold(2.0);
  EventSet events = alternating(10);
  std::string printed;
  EXPECT_TRUE(loop(method, events, printed));
  EXPECT_EQ(linesStartingWith(printed, "#  CI: iteration: "),
            (std::vector<std::string>{"#  CI: iteration: 0", "#  CI: iteration: 1",
                                      "#  CI: iteration: 2"}));
  // Iterations 0 and 1 each run a step on all 10 events; iteration 2 is the last and runs none.
  EXPECT_EQ(method.stepEventCounts, (std::vector<size_t>{10, 10}));
  // The step's run group is the caller's again: no learnt rules.
  EXPECT_EQ(method.stepsWithRules, 0);
  // Each successful step is followed by one replay on the 8 learning events and one on the 2 test
  // events.
  EXPECT_EQ(method.replayed, (std::vector<size_t>{8, 2, 8, 2}));
  EXPECT_EQ(printed.substr(printed.size() - 18), "# End Advanced CI\n");
}

TEST_F(CIAdvancedTest, AFailedStepEndsTheLoop) {
  // The plain loop's own step finds nothing.
  CIAdvanced method;
  method.setMaxiter(3);
  method.setThreshold(2.0);
  EventSet events = alternating(10);
  std::string printed;
  EXPECT_TRUE(loop(method, events, printed));
  EXPECT_EQ(linesStartingWith(printed, "#  CI: iteration: ").size(), 1u);
  const std::string tail = printed.substr(printed.rfind("#    CI: accuracy: "));
  EXPECT_EQ(tail.substr(tail.find('\n') + 1), "# End Advanced CI\n");
}

TEST_F(CIAdvancedTest, TheLoopLeavesTheCallersDataAlone) {
  ProbeLoop method;
  method.setMaxiter(3);
  method.setThreshold(2.0);
  // Identical events, which the nested learning merges in its own part.
  EventSet events = builder_.events({"1, 0, a", "1, 0, a", "6, 0, b", "6, 0, b", "2, 0, a",
                                     "7, 0, b", "3, 0, a", "8, 0, b", "2.5, 0, a", "7.5, 0, b"});
  const EventSet before = events;
  std::string printed;
  EXPECT_TRUE(loop(method, events, printed));
  // The events are compared row by row in their string form, so any reordering, merging or value
  // change made by the loop would show.
  ASSERT_EQ(events.size(), before.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].toString(false, true), before[i].toString(false, true)) << i;
  }
  ASSERT_EQ(runs_.size(), 2u);
  for (const auto& entry : runs_) EXPECT_TRUE(entry.second.cover_.empty()) << entry.first;
  EXPECT_TRUE(runs_.ci_.empty());
  // The learning part stays merged (eight events, two pairs alike).
  EXPECT_EQ(method.replayed, (std::vector<size_t>{6, 2, 6, 2}));
}

TEST_F(CIAdvancedTest, CopiesHoldNotApplicableForAttributesAddedSinceTheEventsWereLaidOut) {
  // As when an earlier search of the same pass entered its attributes into
  // the layout: the given events have no place for z.
  EventSet events = alternating(5);
  // A new attribute is added after the events were built, so their ranges cover only x and y (the
  // class is not counted among them).
  builder_.continuous("z");
  ASSERT_EQ(events.front().getRanges().size(), 2u);
  ProbeLoop method;
  method.setMaxiter(1);
  std::string printed;
  EXPECT_TRUE(loop(method, events, printed));
  // The working copies print N/A for z after the class value, while the caller's events keep their
  // two ranges.
  EXPECT_NE(printed.find("events:\n0, 1, a, N/A, "), std::string::npos) << printed;
  EXPECT_EQ(linesStartingWith(printed, "#    CI: accuracy: ").size(), 1u);
  // The given events stay as they were.
  EXPECT_EQ(events.front().getRanges().size(), 2u);
}

CIBasicElements sumOfXAndY(Attribute* x, Attribute* y) {
  // Postfix definition: push x, push y, then add.
  CIBasicElements sum;
  sum.addAttribute(x);
  sum.addAttribute(y);
  sum.addOperator(CI_PLUS);
  return sum;
}

TEST_F(CIAdvancedTest, ReplayInsertsEveryElementOnEveryCall) {
  ElementLoop method;
  method.addElement("sum", sumOfXAndY(x_, y_));
  CIBasicElements twice;
  // A definition may refer to an earlier element by its name; this one is "sum" times 2.
  twice.addName("sum");
  twice.addNumber(2);
  twice.addOperator(CI_MULTIPLY);
  method.addElement("twice", twice);
  const auto& elements = method.getElements();
  ASSERT_EQ(elements.size(), 2u);
  const int first = elements.front().serial;
  // Elements take consecutive serial numbers in the order they are added.
  EXPECT_EQ(elements.back().serial, first + 1);

  EventSet none;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(method.apply(none));
  // An empty set is replayed successfully and prints nothing.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  EventSet events = builder_.events({"1, 2, a", "4, N/A, b"});
  const std::string lines = "inserting: sum = " + std::to_string(first) + "\n" +
                            "inserting: twice = " + std::to_string(first + 1) + "\n";
  // Each call prints one "inserting" line per element, in order, with its serial, so a second
  // replay repeats the same output.
  for (int call = 0; call < 2; ++call) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(method.apply(events));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), lines) << call;
  }
  // The attributes entered the events' layout once, with their values.
  SelectorPositions* layout = builder_.layout();
  // The layout holds x, y and cls plus sum and twice: 5 entries, although two replays were made.
  ASSERT_EQ(layout->size(), 5u);
  const Attribute* sum = elements.front().method->getAttributes().front().get();
  const Attribute* doubled = elements.back().method->getAttributes().front().get();
  double value = 0.0;
  ASSERT_TRUE(events[0].getValue(sum, value));
  // The first row gives 1 + 2 = 3, and twice gives 3 * 2 = 6.
  EXPECT_EQ(value, 3.0);
  ASSERT_TRUE(events[0].getValue(doubled, value));
  EXPECT_EQ(value, 6.0);
  // y is N/A in the second row, so the sum and everything built on it are not applicable there.
  EXPECT_TRUE(events[1].isNotApplicable(sum));
  EXPECT_TRUE(events[1].isNotApplicable(doubled));
}

TEST_F(CIAdvancedTest, PrintsWhatTheElementsCreated) {
  ElementLoop method;
  std::ostringstream empty;
  method.printDomains(empty);
  method.printAttributes(empty);
  EXPECT_EQ(empty.str(),
            "  # Domains derived by DCI, HCI, or MCI \n"
            "  # Attributes derived by DCI, HCI, or MCI \n");

  // An element not yet replayed has created nothing.
  method.addElement("sum", sumOfXAndY(x_, y_));
  std::ostringstream before;
  method.printDomains(before);
  EXPECT_EQ(before.str(), "  # Domains derived by DCI, HCI, or MCI \n");

  EventSet events = builder_.events({"1, 2, a"});
  testing::internal::CaptureStdout();
  method.apply(events);
  testing::internal::GetCapturedStdout();
  std::ostringstream after;
  method.printDomains(after);
  method.printAttributes(after);
  EXPECT_EQ(after.str(),
            "  # Domains derived by DCI, HCI, or MCI \n"
            "    sum continuous \n"
            "  # Attributes derived by DCI, HCI, or MCI \n"
            "    sum sum epsilon = 0.5 cost = 1 # x, y, +, \n");
}

TEST_F(CIAdvancedTest, CopiesShareTheElementsMethods) {
  auto original = std::make_unique<ElementLoop>();
  original->setThreshold(0.75);
  original->setMaxiter(4);
  original->addElement("sum", sumOfXAndY(x_, y_));
  // The clone keeps the threshold, the iteration limit and the element list, and each element
  // points to the same method object as the original's.
  std::unique_ptr<CIMethod> copy(original->clone());
  const CIAdvancedElement element = original->getElements().front();
  // The original is destroyed before the clone replays, so the shared method must outlive it.
  original.reset();

  auto* loopCopy = dynamic_cast<CIAdvanced*>(copy.get());
  ASSERT_NE(loopCopy, nullptr);
  EXPECT_EQ(loopCopy->getThreshold(), 0.75);
  EXPECT_EQ(loopCopy->getMaxiter(), 4);
  ASSERT_EQ(loopCopy->getElements().size(), 1u);
  EXPECT_EQ(loopCopy->getElements().front().method, element.method);
  EXPECT_EQ(loopCopy->getElements().front().serial, element.serial);
  EXPECT_EQ(loopCopy->getElements().front().name, "sum");

  // The method outlives the original.
  EventSet events = builder_.events({"1, 2, a"});
  testing::internal::CaptureStdout();
  EXPECT_TRUE(copy->apply(events));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "inserting: sum = " + std::to_string(element.serial) + "\n");
  // The replay through the clone created the attribute in the method the original's element also
  // points to.
  EXPECT_EQ(element.method->getAttributes().size(), 1u);
}

}  // namespace
