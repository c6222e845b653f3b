// The class-assignment engine of a test (Test::classifyEvents) on small
// problems: set-up, strategies, events left out, the class-overlap stop,
// and whole passes under gauge, opal and opal_b.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "testing/Tests.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Three runs over the class attribute cls: A's rule covers red events and B's covers blue, while C
// has no rules, so green events get no degree from any run.
class ClassifyEventsTest : public ::testing::Test {
 protected:
  ClassifyEventsTest() {
    b_.nominal("color", {"red", "green", "blue"});
    b_.continuous("x");
    b_.nominal("cls", {"a", "b", "c"});
    runs_["A"] = b_.run("[cls=a]", "A");
    runs_["A"].cover_ = b_.rules({"[color=red]"});
    runs_["B"] = b_.run("[cls=b]", "B");
    runs_["B"].cover_ = b_.rules({"[color=blue]"});
    runs_["C"] = b_.run("[cls=c]", "C");  // no rules
  }

  void classify(::Test& test, const std::vector<std::string>& rows) {
    EventSet events = b_.events(rows);
    classify(test, events);
  }
  void classify(::Test& test, EventSet& events) {
    // The same events are passed again as the training argument.
    EventSet training = events;
    test.classifyEvents(events, runs_, training);
  }

  // The degrees of the first event record of true class `cls`.
  static std::vector<double> firstDegrees(const ::Test& test, unsigned cls) {
    return test.eventDegrees.at(cls).at(0).first;
  }

  ProblemBuilder b_;
  KyRuns runs_;
};

TEST_F(ClassifyEventsTest, NoEventsChangeNothing) {
  ::Test test;
  test.totalEvents = 5;
  // With no events nothing is set up: the runs list, the counters and the prior -1.0 stay as they
  // were.
  EventSet none;
  classify(test, none);
  EXPECT_TRUE(test.getRuns().empty());
  EXPECT_EQ(test.totalEvents, 5u);
  EXPECT_EQ(test.getPriorProbabilityOther(), -1.0);
  EXPECT_TRUE(test.classTotals.empty());
}

TEST_F(ClassifyEventsTest, SetUpFillsRunsPriorAndDefaultClass) {
  ::Test test;
  test.getDefaultClass() = "b";  // letter case does not matter
  classify(test, {"red, 1, a"});
  EXPECT_EQ(test.getRuns(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(test.getDefaultClassIndex(), 1);
  // Three runs expect prior 1/7; with no runs the expectation is 1.0, and with two runs it is 1/5
  // (OpalBPass), all fitting 1 / (2n + 1).
  EXPECT_DOUBLE_EQ(test.getPriorProbabilityOther(), 1.0 / 7);
  EXPECT_EQ(test.classTotals.size(), 4u);

  ::Test partial;
  partial.getRuns() = {"C", "A"};
  partial.getDefaultClass() = "A";
  ASSERT_TRUE(partial.setPriorProbabilityOther(0.0));
  classify(partial, {"red, 1, a"});
  EXPECT_EQ(partial.getDefaultClassIndex(), 1);  // its place in the test's list
  // A prior set beforehand is kept.
  EXPECT_EQ(partial.getPriorProbabilityOther(), 0.0);

  partial.getDefaultClass() = "B";  // not among the test's runs
  classify(partial, {"red, 1, a"});
  EXPECT_EQ(partial.getDefaultClassIndex(), -1);
}

TEST_F(ClassifyEventsTest, NoRunsMakesEveryEventOther) {
  KyRuns empty;
  ::Test test;
  EventSet events = b_.events({"red, 1, a", "blue, 1, b"});
  // With no runs n = 0, so every event's true and assigned class are both "Other", and all of them
  // count as correct in the single bar.
  test.classifyEvents(events, empty, events);
  EXPECT_DOUBLE_EQ(test.getPriorProbabilityOther(), 1.0);
  EXPECT_EQ(test.classTotals, (std::vector<uint32_t>{2}));
  EXPECT_EQ(test.correctSingle, 2u);
  EXPECT_EQ(test.eventBars, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 0}}));
  EXPECT_DOUBLE_EQ(test.accuracySingle, 1.0);
}

TEST_F(ClassifyEventsTest, GaugePass) {
  ::Test test;
  classify(test, {
                     "red, 1, a",       // A, correct
                     "blue, 1, b",      // B, correct
                     "green, 1, c",     // no degree: Other, true class C
                     "green, 1, a | 2",  // Other, true class A
                     "blue, 1, ?",      // B, true class Other
                 });
  // Weights 1 + 1 + 1 + 2 + 1 = 6. Class A is true for the red and green "a" events, 1 + 2 = 3.
  EXPECT_EQ(test.totalEvents, 6u);
  EXPECT_EQ(test.classTotals, (std::vector<uint32_t>{3, 1, 1, 1}));
  EXPECT_EQ(test.correctSingle, 2u);
  // The definite decisions are the three events with a positive degree, so the decision rate is 3
  // / 6 = 0.5.
  EXPECT_EQ(test.definiteDecisions, 3u);
  EXPECT_EQ(test.classCorrectSingle, (std::vector<uint32_t>{1, 1, 0, 0}));
  // Bar 0 holds the single-class decisions: right for red a and blue b, wrong for blue ?. Bar n =
  // 3 holds the green events sent to "Other", weight 1 + 2, all wrong.
  EXPECT_EQ(test.eventBars,
            (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {0, 0}, {0, 0}, {0, 3}}));
  EXPECT_DOUBLE_EQ(test.accuracySingle, 2.0 / 6);
  // Per-class accuracies of A 1/3, B 1, C 0 and "Other" 0, averaged over four classes.
  EXPECT_DOUBLE_EQ(test.averagedAccuracySingle, (1.0 / 3 + 1.0 + 0.0 + 0.0) / 4);
  EXPECT_DOUBLE_EQ(test.decisionRate, 0.5);
  EXPECT_EQ(test.classLabels, (std::vector<std::string>{"Class0", "Class1", "Class2", "Other"}));
  // Row A has one event assigned to A and weight 2 assigned to "Other", for a total of 3.
  EXPECT_EQ(test.eventTable.getData(), (std::vector<int>{1, 0, 0, 2, 3,  //
                                                         0, 1, 0, 0, 1,  //
                                                         0, 0, 0, 1, 1,  //
                                                         0, 1, 0, 0, 1}));
  // Under gauge the episode tallies stay at their reset values.
  EXPECT_EQ(test.episodeDefiniteDecisions, 0u);
  EXPECT_TRUE(test.classEpisodeLabels.empty());
}

TEST_F(ClassifyEventsTest, IgnoredEventsCountNowhere) {
  ::Test test;
  test.getIgnoreEvents() = b_.rules({"[color=green]"});
  classify(test, {"red, 1, a", "green, 1, c", "green, 1, a"});
  // Both green events match the ignore rule; only red a remains, and it is correct.
  EXPECT_EQ(test.totalEvents, 1u);
  EXPECT_EQ(test.correctSingle, 1u);
}

TEST_F(ClassifyEventsTest, AnEventOfTwoClassesStopsThePass) {
  // AB's class admits both a and b, so any "a" event is a member of both A and AB.
  runs_["AB"] = b_.run("[cls=a,b]", "AB");
  ::Test test;
  test.getRuns() = {"A", "C", "AB"};
  test.decisionRate = 0.25;  // from an earlier run
  testing::internal::CaptureStdout();
  // The first event, of class C, is counted; the second stops the pass before the third is
  // reached.
  classify(test, {"blue, 1, c", "red, 2.5, a", "red, 1, a"});
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "red, 2.5, a,     1, 1, 2\n"
            "is member of more than one class\n"
            "When you run this version of OPAL you have to make sure that the classes\n"
            "are not intersecting\n");
  // The events before the offending one stay counted; the statistics and
  // tables are not computed.
  EXPECT_EQ(test.totalEvents, 1u);
  // decisionRate keeps the earlier value 0.25, since the statistics never run.
  EXPECT_EQ(test.decisionRate, 0.25);
  EXPECT_EQ(test.accuracySingle, 0.0);
  EXPECT_TRUE(test.classLabels.empty());
}

struct StrategyCase {
  const char* what;
  ConjunctionEvaluation conjunction;
  DisjunctionAggregation disjunction;
  SelectorEvaluationMode selector;
  double degree;  // of class A for the event "red, 12, a"
};

TEST_F(ClassifyEventsTest, StrategiesFollowTheEvaluationCodes) {
  // Two rules: one half satisfied (x is outside 0..10), one not at all.
  runs_["A"].cover_ = b_.rules({"[color=red][x=0..10]", "[color=green]"});
  // Event red, 12, a satisfies [color=red] but not [x=0..10], half of its first rule, and nothing
  // of the second rule. That gives ratio 0.5, an average over both rules of (0.5 + 0) / 2 = 0.25,
  // and 0 under strict and all-or-nothing codes. The unknown codes 9, 4 and 2 fall back to strict,
  // average and flexible.
  const StrategyCase cases[] = {
      {"strict", CONJUNCTION_STRICT, DISJUNCTION_MAX, SELECTOR_FLEXIBLE, 0.0},
      {"selectors ratio", CONJUNCTION_SELECTORS_RATIO, DISJUNCTION_MAX, SELECTOR_FLEXIBLE, 0.5},
      {"prod is strict", CONJUNCTION_PROD, DISJUNCTION_MAX, SELECTOR_FLEXIBLE, 0.0},
      {"min-w is strict", CONJUNCTION_MIN_W, DISJUNCTION_MAX, SELECTOR_FLEXIBLE, 0.0},
      {"an unknown code is strict", 9, DISJUNCTION_MAX, SELECTOR_FLEXIBLE, 0.0},
      {"average over both rules", CONJUNCTION_SELECTORS_RATIO, DISJUNCTION_AVERAGE,
       SELECTOR_FLEXIBLE, 0.25},
      {"an unknown aggregation averages", CONJUNCTION_SELECTORS_RATIO, 4, SELECTOR_FLEXIBLE,
       0.25},
      {"best only takes the first rule", CONJUNCTION_SELECTORS_RATIO, DISJUNCTION_BEST_ONLY,
       SELECTOR_FLEXIBLE, 0.5},
      {"min with flexible selectors", CONJUNCTION_MIN, DISJUNCTION_MAX, SELECTOR_FLEXIBLE, 0.6},
      {"min with strict selectors", CONJUNCTION_MIN, DISJUNCTION_MAX, SELECTOR_STRICT, 0.0},
      {"an unknown selector code is flexible", CONJUNCTION_MIN, DISJUNCTION_MAX, 2, 0.6},
  };
  for (const StrategyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test test;
    test.setFullReport(true);
    test.setConjunctionEvaluation(c.conjunction);
    test.setDisjunctionEvaluation(c.disjunction);
    test.setSelectorEvaluation(c.selector);
    classify(test, {"red, 12, a"});
    EXPECT_NEAR(firstDegrees(test, 0)[0], c.degree, 1e-12);
  }
}

TEST_F(ClassifyEventsTest, CoverageRatioPreparesRunsWithoutPositiveWeight) {
  runs_["A"].cover_ = b_.rules({"[color=red]", "[x=0..5]"});
  ::Test test;
  test.getRuns() = {"A"};
  test.setFullReport(true);
  test.setConjunctionEvaluation(CONJUNCTION_COVERAGE_RATIO);
  test.setDisjunctionEvaluation(DISJUNCTION_MAX);
  classify(test, {"red, 1, a", "red, 9, a", "blue, 2, a", "green, 9, a"});
  // Four class-a events of weight 1. [color=red] covers red 1 and red 9, and [x=0..5] covers red 1
  // and blue 2, so both rules have p = 2 and red 1 expects 2 / 4 = 0.5.
  EXPECT_EQ(runs_["A"].total_positive_weight_, 4u);
  EXPECT_EQ(runs_["A"].cover_.front().p, 2);
  EXPECT_EQ(runs_["A"].cover_.back().p, 2);
  EXPECT_DOUBLE_EQ(firstDegrees(test, 0)[0], 0.5);
}

TEST_F(ClassifyEventsTest, ARunTwiceReportsItsOwnResults) {
  ::Test test;
  test.setMethod(TEST_OPAL);
  EventSet events = b_.events({"red, 1, a", "blue, 1, b", "green, 1, c"});
  events[0].setEpisode(1);
  events[1].setEpisode(2);
  events[2].setEpisode(2);
  classify(test, events);
  // A copy of the results after the first pass; the second pass must reset everything rather than
  // add to it.
  const ::Test first = test;
  classify(test, events);
  EXPECT_EQ(test.classLabels, first.classLabels);
  EXPECT_EQ(test.classEpisodeLabels, first.classEpisodeLabels);
  EXPECT_EQ(test.episodeWeights, first.episodeWeights);
  EXPECT_EQ(test.classEpisodeTotals, first.classEpisodeTotals);
  EXPECT_EQ(test.eventTable.getData(), first.eventTable.getData());
  EXPECT_EQ(test.episodeTable.getData(), first.episodeTable.getData());
  EXPECT_EQ(test.accuracyMultiple, first.accuracyMultiple);
}

TEST_F(ClassifyEventsTest, OpalPass) {
  ::Test test;
  test.setMethod(TEST_OPAL);
  EventSet events = b_.events({
      "red, 1, a", "red, 1, a", "blue, 1, a",  // episode 1: A twice, B once
      "blue, 1, b", "blue, 1, b",              // episode 2
      "green, 1, c",                           // episode 3: nothing matches
  });
  const int episodes[] = {1, 1, 1, 2, 2, 3};
  for (size_t i = 0; i < events.size(); ++i) events[i].setEpisode(episodes[i]);
  classify(test, events);

  EXPECT_EQ(test.episodeTotal, 3u);
  // Three events in episode 1, two in episode 2 and one in episode 3.
  EXPECT_EQ(test.episodeWeights, (std::map<uint32_t, uint32_t>{{1, 3}, {2, 2}, {3, 1}}));
  EXPECT_EQ(test.classEpisodeLabels.at("Class0"), (std::vector<std::string>{"Episode1"}));
  EXPECT_EQ(test.classEpisodeLabels.at("Class1"), (std::vector<std::string>{"Episode2"}));
  EXPECT_EQ(test.classEpisodeLabels.at("Class2"), (std::vector<std::string>{"Episode3"}));
  // Episode 1 averages (2/3, 1/3, 0, 0): class A; episode 3 only has the
  // "Other" share 1/3: "Other", while its true class is C.
  EXPECT_DOUBLE_EQ(test.episodeTable(0, 0), 2.0 / 3);
  EXPECT_DOUBLE_EQ(test.episodeTable(0, 1), 1.0 / 3);
  EXPECT_DOUBLE_EQ(test.episodeTable(2, 3), 1.0 / 3);
  EXPECT_EQ(test.episodeConfusion(0, 0), 1u);
  EXPECT_EQ(test.episodeConfusion(1, 1), 1u);
  EXPECT_EQ(test.episodeConfusion(2, 3), 1u);
  EXPECT_EQ(test.episodeCorrectSingle, 2u);
  EXPECT_DOUBLE_EQ(test.episodeAccuracySingle, 2.0 / 3);
  EXPECT_EQ(test.classEpisodeTotals.size(), 4u);
  // Event table rows are per (class, episode): in episode 1, two events are assigned to A and one,
  // the blue one, to B.
  EXPECT_EQ(test.eventTable.getData(), (std::vector<int>{2, 1, 0, 0, 3,  //
                                                         0, 2, 0, 0, 2,  //
                                                         0, 0, 0, 1, 1}));
}

TEST_F(ClassifyEventsTest, OpalBPass) {
  ::Test test;
  test.setMethod(TEST_OPAL_B);
  test.setFullReport(true);
  test.getRuns() = {"A", "B"};
  EventSet events = b_.events({"red, 1, a", "red, 1, a"});
  for (Event& e : events) e.setEpisode(4);
  EventSet training = b_.events({"red, 1, a", "red, 2, a", "blue, 1, b"});
  test.classifyEvents(events, runs_, training);
  // The prior of "Other" is 1/5; the run classes share the rest.
  const std::vector<double> first = firstDegrees(test, 0);
  EXPECT_NEAR(first[0] + first[1], 0.8, 1e-12);
  EXPECT_GT(first[0], first[1]);
  // The training pattern of A holds two events, that of B none:
  // frequencies 3/4 and 1/4; the posterior of A is 1 x 3/4, that of B
  // 0.8 x 1/4.
  EXPECT_NEAR(first[0], 0.8 * 0.75 / (0.75 + 0.2), 1e-12);
  // Both events go to A, their true class, and episode 4 counts as one correct episode.
  EXPECT_EQ(test.correctSingle, 2u);
  EXPECT_EQ(test.episodeCorrectSingle, 1u);
}

}  // namespace
