#include "construction/CIdci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "construction/CIBasic.h"
#include "learner/KyRun.h"
#include "tests/support/InputText.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportText.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CIdciTest, SettingsDefaultsAndClone) {
  CIdci method;
  EXPECT_EQ(method.getThreshold(), 1.0);
  EXPECT_EQ(method.getMaxiter(), 0);
  EXPECT_EQ(method.getAttributeThreshold(), 0.5);
  EXPECT_EQ(method.getMaxcost(), 15);
  EXPECT_EQ(method.getAttributeCounter(), 0);
  EXPECT_TRUE(method.getFunctions().empty());
  EXPECT_FALSE(method.isFunctionEnabled("max"));
  EXPECT_FALSE(method.isFunctionEnabled(""));

  method.setThreshold(0.9);
  method.setMaxiter(3);
  method.setAttributeThreshold(0.25);
  method.setMaxcost(7);
  std::unique_ptr<CIMethod> copy(method.clone());
  const CIdci* dci = dynamic_cast<const CIdci*>(copy.get());
  ASSERT_NE(dci, nullptr);
  EXPECT_EQ(dci->getThreshold(), 0.9);
  EXPECT_EQ(dci->getMaxiter(), 3);
  EXPECT_EQ(dci->getAttributeThreshold(), 0.25);
  EXPECT_EQ(dci->getMaxcost(), 7);
}

// The definitions of the elements of `method`, in order, in their printed
// form ("x, x, +, ").
std::vector<std::string> definitions(const CIdci& method) {
  std::vector<std::string> found;
  for (const CIAdvancedElement& element : method.getElements()) {
    const auto& definition = *element.method->getDefinitions().begin();
    EXPECT_EQ(definition.first, element.name);
    std::ostringstream text;
    text << definition.second;
    found.push_back(text.str());
  }
  return found;
}

std::vector<std::string> names(const CIdci& method) {
  std::vector<std::string> found;
  for (const CIAdvancedElement& element : method.getElements()) found.push_back(element.name);
  return found;
}

// The problem of the search tests: a numeric attribute x and the classes
// a and b. Worked by hand (T events and B of the larger class per rounded
// value; promise = sum((B - 1) / T) / sum((T - 1) / T)): on a: 1, 1, 2 and
// b: 3, 3, 4, the values of x + x, x * x and the extensions (x + x) + x,
// (x + x) - x and (x + x) * x fall into pure groups (promise 1), while
// x - x and x / x put all six events on one value: 2/5.
class CIdciSearchTest : public ::testing::Test {
 protected:
  CIdciSearchTest() {
    x_ = builder_.continuous("x");
    cls_ = builder_.nominal("cls", {"a", "b"});
    runs_.output_attributes_.insert(cls_);
    runs_.emplace("cls_a", builder_.run("[cls=a]", "cls_a"));
    runs_.emplace("cls_b", builder_.run("[cls=b]", "cls_b"));
    events_ = builder_.events({"1, a", "1, a", "2, a", "3, b", "3, b", "4, b"});
  }

  // One construction step of `method`, standard output captured.
  bool step(CIdci& method, std::string* printed = nullptr) {
    testing::internal::CaptureStdout();
    const bool result = method.generate(events_, runs_);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return result;
  }

  CIBasicElements candidate(CIOperator op) {
    CIBasicElements elements;
    elements.addAttribute(x_);
    elements.addAttribute(x_);
    elements.addOperator(op);
    return elements;
  }

  ProblemBuilder builder_;
  KyRuns runs_;
  EventSet events_;
  Attribute* x_;
  Attribute* cls_;
};

TEST_F(CIdciSearchTest, ScoresArePromisesOnTheCandidatesValues) {
  CIdci method;
  EXPECT_DOUBLE_EQ(method.evaluateCandidate(candidate(CI_PLUS), events_, runs_), 1.0);
  EXPECT_DOUBLE_EQ(method.evaluateCandidate(candidate(CI_MINUS), events_, runs_), 0.4);
  EXPECT_DOUBLE_EQ(method.evaluateCandidate(candidate(CI_MULTIPLY), events_, runs_), 1.0);
  EXPECT_DOUBLE_EQ(method.evaluateCandidate(candidate(CI_DIVIDE), events_, runs_), 0.4);
  // Scoring reaches neither the layout nor the events nor the run group.
  EXPECT_EQ(builder_.layout()->size(), 2u);
  EXPECT_EQ(events_.front().getRanges().size(), 1u);
  for (const auto& entry : runs_) EXPECT_TRUE(entry.second.selector_positions_.empty());
  EXPECT_TRUE(method.getElements().empty());
}

TEST_F(CIdciSearchTest, ListLimitIsCheckedAfterEachExtendedDefinition) {
  // n = 2 (x and cls): the limit is 4. Two candidates of the seed pass, so
  // the list holds 3 and the first of them, x + x, is extended in its turn;
  // then it holds 6 and x * x is not extended.
  CIdci method;
  std::string printed;
  EXPECT_TRUE(step(method, &printed));
  EXPECT_EQ(definitions(method),
            (std::vector<std::string>{"x, x, +, ", "x, x, *, ", "x, x, +, x, +, ",
                                      "x, x, +, x, -, ", "x, x, +, x, *, "}));
  EXPECT_EQ(names(method),
            (std::vector<std::string>{"dci_0", "dci_1", "dci_2", "dci_3", "dci_4"}));
  std::string expected = "  DCI: Empty old combinations\n";
  for (int i = 0; i < 5; ++i) expected += "d1\nd2\n";
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(method.getAttributeCounter(), 5);
  // The step made elements only: nothing was created or entered yet.
  EXPECT_EQ(builder_.layout()->size(), 2u);

  // When every candidate of the seed passes, the list holds 5 at once.
  CIdci everything;
  everything.setAttributeThreshold(-std::numeric_limits<double>::max());
  EXPECT_TRUE(step(everything));
  EXPECT_EQ(definitions(everything), (std::vector<std::string>{"x, x, +, ", "x, x, -, ",
                                                               "x, x, *, ", "x, x, /, "}));
}

TEST_F(CIdciSearchTest, AScoreEqualToTheAttributeThresholdIsRejected) {
  CIdci probe;
  const double minus = probe.evaluateCandidate(candidate(CI_MINUS), events_, runs_);
  struct Case {
    double threshold;
    bool minusKept;
  } cases[] = {{minus, false}, {std::nextafter(minus, 0.0), true}};
  for (const Case& c : cases) {
    CIdci method;
    method.setAttributeThreshold(c.threshold);
    step(method);
    const auto found = definitions(method);
    EXPECT_EQ(std::count(found.begin(), found.end(), "x, x, -, "), c.minusKept ? 1 : 0)
        << c.threshold;
  }
}

TEST_F(CIdciSearchTest, OnlyNumericAttributeCombinesWithItself) {
  // A layout of x alone: 1 x 1 is reached after the seed, so at most the
  // four combinations of x with itself are made. The classes are ranges of
  // x here.
  ProblemBuilder alone;
  Attribute* x = alone.continuous("x");
  KyRuns runs;
  runs.emplace("low", alone.run("[x<=2]", "low"));
  runs.emplace("high", alone.run("[x>=3]", "high"));
  EventSet events = alone.events({"1", "2", "3", "4", "1", "4"});
  CIdci method;
  method.setAttributeThreshold(-std::numeric_limits<double>::max());
  testing::internal::CaptureStdout();
  EXPECT_TRUE(method.generate(events, runs));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(definitions(method), (std::vector<std::string>{"x, x, +, ", "x, x, -, ",
                                                           "x, x, *, ", "x, x, /, "}));
  EXPECT_EQ(alone.layout()->size(), 1u);
  EXPECT_EQ(alone.layout()->begin()->first, x);
}

TEST_F(CIdciSearchTest, RefusedCandidatesScoreMinusInfinity) {
  // x is an output attribute of the group: the trial attribute is refused.
  runs_.output_attributes_.insert(x_);
  CIdci method;
  EXPECT_EQ(method.evaluateCandidate(candidate(CI_PLUS), events_, runs_),
            -std::numeric_limits<double>::infinity());
  method.setAttributeThreshold(-std::numeric_limits<double>::max());
  std::string printed;
  EXPECT_FALSE(step(method, &printed));
  EXPECT_EQ(printed, "  DCI: Empty old combinations\n");
  EXPECT_TRUE(method.getElements().empty());
  EXPECT_EQ(method.getAttributeCounter(), 0);
}

TEST_F(CIdciSearchTest, NoNumericAttributeGivesNoSeed) {
  ProblemBuilder discrete;
  discrete.nominal("color", {"red", "blue"});
  Attribute* cls = discrete.nominal("cls", {"a", "b"});
  KyRuns runs;
  runs.output_attributes_.insert(cls);
  runs.emplace("cls_a", discrete.run("[cls=a]", "cls_a"));
  EventSet events = discrete.events({"red, a", "blue, b", "red, a", "blue, b", "red, b"});
  CIdci method;
  method.setAttributeThreshold(-std::numeric_limits<double>::max());
  testing::internal::CaptureStdout();
  EXPECT_FALSE(method.generate(events, runs));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  DCI: Empty old combinations\n");
}

TEST_F(CIdciSearchTest, NamesContinueAcrossStepsAndCopies) {
  CIdci method;
  EXPECT_TRUE(step(method));
  EXPECT_EQ(method.getAttributeCounter(), 5);
  std::unique_ptr<CIMethod> copy(method.clone());
  auto* copied = dynamic_cast<CIdci*>(copy.get());
  ASSERT_NE(copied, nullptr);
  // A later step starts from fresh seeds and finds the same combinations
  // again, under new names; a copy numbers on from the copied counter.
  EXPECT_TRUE(step(method));
  EXPECT_TRUE(step(*copied));
  const auto& elements = method.getElements();
  ASSERT_EQ(elements.size(), 10u);
  EXPECT_EQ(elements.back().name, "dci_9");
  EXPECT_EQ(copied->getElements().back().name, "dci_9");
  // Serial numbers follow the order in which the methods were made; the
  // copy's first five elements are the original's.
  int previous = 0;
  for (const CIAdvancedElement& element : elements) {
    EXPECT_GT(element.serial, previous);
    previous = element.serial;
  }
  auto original = elements.begin();
  auto other = copied->getElements().begin();
  for (int i = 0; i < 5; ++i, ++original, ++other) {
    EXPECT_EQ(other->method, original->method);
    EXPECT_EQ(other->serial, original->serial);
  }
  EXPECT_NE(other->method, original->method);
}

TEST_F(CIdciSearchTest, TheLoopLeavesTheCallersEventsAndRunsAlone) {
  // Ten events, distinct; the search finds x + x and more after the first
  // iteration and replays them on the loop's own parts.
  EventSet events = builder_.events({"1, a", "1.25, a", "2, a", "3, b", "3.25, b", "4, b",
                                     "1.5, a", "3.5, b", "2.25, a", "4.25, b"});
  const EventSet before = events;
  const KyRuns runsBefore = runs_;
  CIdci method;
  method.setThreshold(2.0);
  method.setMaxiter(2);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(method.createAttributes(nullptr, runs_, events));
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_FALSE(method.getElements().empty());
  // The replays entered the attributes into the shared layout ...
  EXPECT_EQ(builder_.layout()->size(), 2u + method.getElements().size());
  EXPECT_NE(printed.find("inserting: dci_0 = "), std::string::npos);
  // ... but the caller's events hold what they held.
  ASSERT_EQ(events.size(), before.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].getBits(), before[i].getBits()) << i;
    ASSERT_EQ(events[i].getRanges().size(), before[i].getRanges().size()) << i;
    EXPECT_EQ(events[i].getRanges()[0].getLower(), before[i].getRanges()[0].getLower()) << i;
    EXPECT_EQ(events[i].getNumber(), before[i].getNumber()) << i;
  }
  ASSERT_EQ(runs_.size(), runsBefore.size());
  for (const auto& entry : runs_) {
    EXPECT_TRUE(entry.second.cover_.empty()) << entry.first;
    EXPECT_TRUE(entry.second.selector_positions_.empty()) << entry.first;
  }
  EXPECT_EQ(runs_.output_attributes_, runsBefore.output_attributes_);
}

TEST(CIdciInputTest, ARealForMaxiterIsRefused) {
  EXPECT_EQ(parseResult({"attributes { class nominal { a, b } w continuous }\n"
                         "runs {\n"
                         "output = class dci { maxiter = 3.0 }\n"
                         " r { consequent = [class = a] }\n}\n"}),
            "Error at line 3 : Wrong DCI parameter!");
}

// The run's output with what changes between two runs in one process
// masked: clock values and rule ids, the serial numbers of the methods
// (they count on over the process), and the attribute creation ids in layout
// listings (the global counter counts on too).
std::string maskProcessDependent(const std::string& text) {
  static const std::regex serial("(inserting: \\S+ = )[0-9]+");
  static const std::regex id("\t\\([0-9]+\\)\t");
  return std::regex_replace(std::regex_replace(maskClockAndRuleIds(text), serial, "$1N"),
                            id, "\t(ID)\t");
}

TEST(CIdciProgramTest, TheSearchGivesTheSameOutputTwice) {
  const std::vector<std::string> args{"-events", "e2e/cases/dci-search/dci.kyrn"};
  std::string first;
  std::string second;
  ASSERT_EQ(runKyrn(args, first), 0);
  ASSERT_EQ(runKyrn(args, second), 0);
  EXPECT_EQ(maskProcessDependent(first), maskProcessDependent(second));
  EXPECT_NE(first.find("    dci_6 dci_6 epsilon = 0.5 cost = 1 # y, y, /, \n"),
            std::string::npos);
}

TEST(CIdciProgramTest, TwoBlocksMakeTwoMethodsThatBothNumberFromZero) {
  const TempDir dir;
  const std::string problem = dir.write(
      "two.kyrn",
      "attributes { x continuous y continuous cls nominal { a, b } }\n"
      "runs {\n"
      "  output = cls\n"
      "  dci { threshold = 1.5 maxiter = 2 }\n"
      "  dci { attribute_threshold = 0.8 }\n"
      "  cls_a { consequent = [cls = a] }\n"
      "  cls_b { consequent = [cls = b] }\n"
      "}\n"
      "events {\n"
      "  0, 0, a\n  0, 4, a\n  1, 4, a\n  3, 0, a\n  5, 4, a\n"
      "  1, 1, b\n  2, 1, b\n  4, 1, b\n  5, 3, b\n  6, 4, b\n"
      "}\n");
  std::string out;
  ASSERT_EQ(runKyrn({"-nt", problem}, out), 0);
  std::vector<std::string> firstDerived;
  std::istringstream lines(out);
  std::string line;
  bool heading = false;
  while (std::getline(lines, line)) {
    if (heading) firstDerived.push_back(line);
    heading = line == "  # Attributes derived by DCI, HCI, or MCI ";
  }
  // The second method's step walks a layout that already holds the first
  // method's attributes; it takes up its own settings and numbering.
  ASSERT_EQ(firstDerived.size(), 2u);
  EXPECT_EQ(firstDerived[0], "    dci_0 dci_0 epsilon = 0.5 cost = 1 # x, x, /, ");
  EXPECT_EQ(firstDerived[1], "    dci_0 dci_0 epsilon = 0.5 cost = 1 # y, y, +, ");
}

}  // namespace
