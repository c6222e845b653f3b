#include "testing/ClassAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

typedef std::vector<uint32_t> Indices;

// Puts one event through a pass as the engine does, with hand-built
// degrees: the event belongs to `trueClass` (n for "Other").
void feed(ClassAssignment& pass, uint32_t episode, uint32_t weight, unsigned trueClass,
          const std::vector<double>& degrees, int number = 1) {
  ASSERT_TRUE(pass.enterEpisode(episode));
  pass.beginEvent(weight, number);
  if (trueClass < pass.numClasses()) {
    ASSERT_TRUE(pass.joinClass(trueClass));
  }
  for (unsigned i = 0; i < degrees.size(); ++i) pass.setDegree(i, degrees[i]);
  pass.recordEvent();
  pass.decideEvent();
}

struct DecisionCase {
  const char* what;
  double threshold;
  double tolerance;
  int defaultClass;
  std::vector<double> degrees;  // n = its size
  unsigned trueClass;
  uint32_t weight;
  Indices assigned;
  uint32_t definite;
  uint32_t single;
  uint32_t multiple;
  uint32_t correctSingle;
  uint32_t correctMultiple;
  unsigned bar;
  bool barCorrect;
};

TEST(ClassAssignmentTest, DecisionTable) {
  const DecisionCase cases[] = {
      {"best class only", 0.0, 0.0, -1, {0.8, 0.3, 0.0}, 0, 1, {0}, 1, 1, 1, 1, 1, 0, true},
      {"a tie counts as single for both", 0.0, 0.0, -1, {0.8, 0.8, 0.1}, 1, 2, {0, 1},
       2, 4, 4, 2, 2, 1, true},
      {"tolerance widens the cut to 0.4", 0.0, 0.5, -1, {0.8, 0.4, 0.39}, 1, 1, {0, 1},
       1, 1, 2, 0, 1, 1, true},
      {"best equal to threshold is definite", 0.6, 0.0, -1, {0.6, 0.2, 0.0}, 2, 1, {0},
       1, 1, 1, 0, 0, 0, false},
      {"below threshold: default class, definite", 0.7, 0.0, 1, {0.6, 0.2, 0.0}, 1, 1, {1},
       1, 1, 1, 1, 1, 0, true},
      {"default class that is not the true class", 0.7, 0.0, 1, {0.6, 0.2, 0.0}, 3, 1, {1},
       1, 1, 1, 0, 0, 0, false},
      {"below threshold: Other, not definite", 0.7, 0.0, -1, {0.6, 0.2, 0.0}, 3, 1, {3},
       0, 1, 1, 1, 1, 3, true},
      {"no degree above 0: Other even at threshold 0", 0.0, 0.0, -1, {0.0, 0.0, 0.0}, 0, 1,
       {3}, 0, 1, 1, 0, 0, 3, false},
      {"tolerance 1 assigns every run class", 0.0, 1.0, -1, {0.5, 0.0, 0.0}, 2, 1, {0, 1, 2},
       1, 1, 3, 0, 1, 2, true},
      {"weight 3 counts 3", 0.0, 0.0, -1, {0.9, 0.1, 0.0}, 0, 3, {0}, 3, 3, 3, 3, 3, 0, true},
      {"no classes at all", 0.0, 0.0, -1, {}, 0, 1, {0}, 0, 1, 1, 1, 1, 0, true},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test test;
    ASSERT_TRUE(test.setThreshold(c.threshold));
    ASSERT_TRUE(test.setTolerance(c.tolerance));
    test.setFullReport(true);
    const unsigned n = static_cast<unsigned>(c.degrees.size());
    ClassAssignment pass(test, n);
    pass.defaultClass = c.defaultClass;
    feed(pass, 0, c.weight, c.trueClass, c.degrees, 7);

    EXPECT_EQ(test.totalEvents, c.weight);
    EXPECT_EQ(test.definiteDecisions, c.definite);
    EXPECT_EQ(test.singleClassifications, c.single);
    EXPECT_EQ(test.multipleClassifications, c.multiple);
    EXPECT_EQ(test.correctSingle, c.correctSingle);
    EXPECT_EQ(test.correctMultiple, c.correctMultiple);
    EXPECT_EQ(test.classTotals[c.trueClass], c.weight);
    EXPECT_EQ(test.classCorrectSingle[c.trueClass], c.correctSingle);
    EXPECT_EQ(test.classCorrectMultiple[c.trueClass], c.correctMultiple);
    for (unsigned k = 0; k <= n; ++k) {
      const uint32_t correct = k == c.bar && c.barCorrect ? c.weight : 0;
      const uint32_t incorrect = k == c.bar && !c.barCorrect ? c.weight : 0;
      EXPECT_EQ(test.eventBars[k], std::make_pair(correct, incorrect)) << "bar " << k;
    }
    // The event's record: its degrees, then the assigned classes, episode,
    // number and weight.
    ASSERT_EQ(test.eventDegrees[c.trueClass].size(), 1u);
    Indices expected = c.assigned;
    expected.insert(expected.end(), {0u, 7u, c.weight});
    EXPECT_EQ(test.eventDegrees[c.trueClass][0].first, c.degrees);
    EXPECT_EQ(test.eventDegrees[c.trueClass][0].second, expected);
    // The episode's counts hold the weight under every assigned class.
    const std::vector<uint32_t>& counts = pass.episodeCounts[c.trueClass][0];
    for (unsigned i = 0; i <= n; ++i) {
      const bool assigned =
          std::find(c.assigned.begin(), c.assigned.end(), i) != c.assigned.end();
      EXPECT_EQ(counts[i], assigned ? c.weight : 0u) << "class " << i;
    }
  }
}

TEST(ClassAssignmentTest, EpisodeScoresTakeWeightTimesDegreeOrTheShareOfADefault) {
  ::Test test;
  ASSERT_TRUE(test.setThreshold(0.5));
  ClassAssignment pass(test, 2);
  pass.defaultClass = 1;
  feed(pass, 0, 3, 0, {0.6, 0.2});  // definite: every run class gets w x d
  feed(pass, 0, 4, 0, {0.1, 0.0});  // default class 1 gets w / n
  feed(pass, 0, 2, 2, {0.0, 0.0});  // an event of no class: another pair
  EXPECT_NEAR(pass.episodeDegrees[0][0][0], 1.8, 1e-12);
  EXPECT_NEAR(pass.episodeDegrees[0][0][1], 0.6 + 2.0, 1e-12);
  EXPECT_EQ(pass.episodeDegrees[0][0][2], 0.0);
  EXPECT_EQ(pass.episodeDegrees[2][0], (std::vector<double>{0.0, 1.0, 0.0}));
  // Under gauge every event is in episode 0: one episode per true class.
  EXPECT_EQ(test.episodeTotal, 2u);
  EXPECT_EQ(test.episodeWeights[0], 9u);
  // Without full_report no record is kept.
  EXPECT_TRUE(pass.assignedClasses.empty());
  EXPECT_TRUE(test.eventDegrees.empty());
}

TEST(ClassAssignmentTest, ResetsWhatAnEarlierRunLeft) {
  ::Test test;
  test.totalEvents = 9;
  test.decisionRate = 0.5;
  test.episodeWeights[4] = 3;
  test.classEpisodeTotals[0] = 2;
  test.classLabels = {"Class0", "Other"};
  test.classEpisodeLabels["Other"] = {"Episode4"};
  test.eventTable = Matrix<int>(2, 3);
  ClassAssignment pass(test, 2);
  EXPECT_EQ(test.totalEvents, 0u);
  EXPECT_EQ(test.classTotals, (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(test.eventBars.size(), 3u);
  EXPECT_EQ(test.episodeConfusion.getRows(), 3u);
  EXPECT_EQ(test.episodeConfusion.getCols(), 3u);
  EXPECT_TRUE(test.episodeWeights.empty());
  EXPECT_TRUE(test.classEpisodeTotals.empty());
  EXPECT_TRUE(test.classLabels.empty());
  EXPECT_TRUE(test.classEpisodeLabels.empty());
  EXPECT_EQ(test.eventTable.getRows(), 0u);
  // The decision rate is computed with the statistics, not reset here.
  EXPECT_EQ(test.decisionRate, 0.5);
}

TEST(ClassAssignmentTest, OpalBUpdateKeepsTheShareOfRunClasses) {
  ::Test test;
  test.setMethod(TEST_OPAL_B);
  ASSERT_TRUE(test.setPriorProbabilityOther(0.2));
  ClassAssignment pass(test, 2);
  ASSERT_TRUE(pass.enterEpisode(5));
  EXPECT_EQ(pass.episodeProbabilities, (std::vector<double>{0.8, 0.8, 0.2}));
  pass.beginEvent(1, 1);
  pass.setDegree(0, 0.5);
  pass.setDegree(1, 0.0);
  pass.patternFrequencies = {0.5, 0.25};
  pass.evidence = 0.8 * 0.5 + 0.8 * 0.25;
  pass.updateEpisodeProbabilities();
  // A class matched with degree 0 keeps a share through its previous
  // probability; the run classes share 1 - prior.
  EXPECT_NEAR(pass.episodeProbabilities[0], 0.8 * 2 / 3, 1e-12);
  EXPECT_NEAR(pass.episodeProbabilities[1], 0.8 / 3, 1e-12);
  EXPECT_NEAR(pass.episodeProbabilities[0] + pass.episodeProbabilities[1], 0.8, 1e-12);
  EXPECT_EQ(pass.degrees[0], pass.episodeProbabilities[0]);
  EXPECT_EQ(pass.bestDegree, pass.degrees[0]);

  // The probabilities carry over within the episode, and a new episode
  // starts afresh.
  ASSERT_TRUE(pass.enterEpisode(5));
  EXPECT_NEAR(pass.episodeProbabilities[0], 0.8 * 2 / 3, 1e-12);
  ASSERT_TRUE(pass.enterEpisode(6));
  EXPECT_EQ(pass.episodeProbabilities, (std::vector<double>{0.8, 0.8, 0.2}));
}

TEST(ClassAssignmentTest, OpalBWithoutEvidenceGivesEveryClassZero) {
  ::Test test;
  test.setMethod(TEST_OPAL_B);
  ASSERT_TRUE(test.setPriorProbabilityOther(1.0));  // nothing left to the runs
  ClassAssignment pass(test, 2);
  ASSERT_TRUE(pass.enterEpisode(0));
  pass.beginEvent(1, 1);
  ASSERT_TRUE(pass.joinClass(0));
  pass.setDegree(0, 0.9);
  pass.patternFrequencies = {0.5, 0.5};
  pass.evidence = 0.0;
  pass.updateEpisodeProbabilities();
  EXPECT_EQ(pass.degrees, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(pass.bestDegree, 0.0);
  EXPECT_EQ(pass.posteriorSum, 0.0);
  pass.recordEvent();
  pass.decideEvent();
  EXPECT_EQ(test.eventBars[2], std::make_pair(0u, 1u));  // "Other"
}

TEST(ClassAssignmentTest, OpalBPatternLeavesOutNumericOutputAndIgnoredAttributes) {
  ProblemBuilder b;
  b.nominal("color", {"red", "blue"});
  Attribute* size = b.nominal("size", {"s", "l"});
  b.continuous("x");
  Attribute* cls = b.nominal("cls", {"yes", "no"});
  KyRun run = b.run("[cls=yes]");
  run.output_attributes_.insert(cls);
  run.ignore_attributes_.insert(size);
  const EventSet training = b.events({
      "red, s, 1, yes",       // the same pattern
      "red, l, 5, yes | 2",   // differs in an ignored and a numeric attribute
      "blue, s, 1, yes",      // another color
      "red, s, 1, no | 4",    // not of the class
  });
  ::Test test;
  test.setMethod(TEST_OPAL_B);
  ASSERT_TRUE(test.setPriorProbabilityOther(0.5));
  ClassAssignment pass(test, 1);
  pass.setTrainingWeight(training);
  EXPECT_EQ(pass.trainingWeight, 8u);
  ASSERT_TRUE(pass.enterEpisode(0));
  pass.beginEvent(1, 1);
  pass.setPatternFrequency(0, b.event("red, s, 9, no"), run, training);
  EXPECT_DOUBLE_EQ(pass.patternFrequencies[0], (3.0 + 1.0) / (8.0 + 1.0));
  EXPECT_DOUBLE_EQ(pass.evidence, 0.5 * 4.0 / 9.0);
}

TEST(ClassAssignmentTest, TrainingWeightLeavesOutIgnoredEvents) {
  ProblemBuilder b;
  b.nominal("color", {"red", "blue"});
  ::Test test;
  test.getIgnoreEvents() = b.rules({"[color=blue]"});
  ClassAssignment pass(test, 0);
  pass.setTrainingWeight(b.events({"red | 2", "blue | 5", "red"}));
  EXPECT_EQ(pass.trainingWeight, 3u);
}

TEST(ClassAssignmentTest, JoiningASecondClassFails) {
  ::Test test;
  ClassAssignment pass(test, 3);
  ASSERT_TRUE(pass.enterEpisode(0));
  pass.beginEvent(1, 1);
  EXPECT_EQ(pass.trueClass, 3u);
  EXPECT_TRUE(pass.joinClass(0));
  EXPECT_FALSE(pass.joinClass(2));
  EXPECT_EQ(pass.trueClass, 0u);
}

}  // namespace
