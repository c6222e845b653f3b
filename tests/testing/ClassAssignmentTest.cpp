/*
 * Unit tests of ClassAssignment, the pass that turns per-class degrees of test events into the
 * counters, bars, confusion counts and tables of a ::Test. Most tests drive one pass by hand,
 * calling enterEpisode, beginEvent, joinClass, setDegree, recordEvent, decideEvent and
 * decideEpisodeEarly in the order feed uses, then read the Test's public fields and the pass's own
 * episode sums. Table-driven cases cover the decision for one event, early closing of an episode
 * and the classification of whole episodes; further tests cover opal_b probabilities, training
 * weight, resetting and the built tables. With n run classes, index n stands for "Other".
 */
#include "testing/ClassAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "testing/TestStatistics.h"
#include "tests/support/ProblemBuilder.h"

namespace {

typedef std::vector<uint32_t> Indices;

// Puts one event through a pass as the engine does, with hand-built
// degrees: the event belongs to `trueClass` (n for "Other").
void feed(ClassAssignment& pass, uint32_t episode, uint32_t weight, unsigned trueClass,
          const std::vector<double>& degrees, int number = 1) {
  // enterEpisode returns false once an episode has been decided early, and that episode's events
  // are then skipped; every event fed through here must be taken.
  ASSERT_TRUE(pass.enterEpisode(episode));
  pass.beginEvent(weight, number);
  // A true class of n or more joins nothing, so the event keeps true class n, "Other", which
  // beginEvent starts it with.
  if (trueClass < pass.numClasses()) {
    ASSERT_TRUE(pass.joinClass(trueClass));
  }
  for (unsigned i = 0; i < degrees.size(); ++i) pass.setDegree(i, degrees[i]);
  // The calls follow the engine's order: record the event, decide it, then check whether its
  // episode can close early.
  pass.recordEvent();
  pass.decideEvent();
  pass.decideEpisodeEarly();
}

// One event in one pass with n = degrees.size(), and what it must leave behind: counters in weight
// units, the classes in its record and the bar that receives its weight. In every case, bar is the
// number of run classes assigned minus one, or n when the event falls to "Other". barCorrect tells
// whether the true class is among the classes assigned.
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
  // single counts the weight once per class tied at the best degree, multiple once per assigned
  // class. The tie case gives 2 x 2 = 4 for both; the tolerance case gives 1 and 2.
  uint32_t single;
  uint32_t multiple;
  uint32_t correctSingle;
  uint32_t correctMultiple;
  unsigned bar;
  bool barCorrect;
};

TEST(ClassAssignmentTest, DecisionTable) {
  // The cases read as a cut at best x (1 - tolerance): 0.8 x 0.5 = 0.4 admits 0.4 but not 0.39,
  // and tolerance 1 puts the cut at 0, admitting classes of degree 0. A best degree at or above
  // the threshold is definite. Below the threshold, a default class takes the event as definite;
  // otherwise it goes to "Other" undecided. A best of 0 goes to "Other" even at threshold 0.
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
    // Built after the settings; its constructor resets the Test's counters and sizes them for n
    // classes, as ResetsWhatAnEarlierRunLeft checks.
    ClassAssignment pass(test, n);
    pass.defaultClass = c.defaultClass;
    // Episode 0 and event number 7, so the record checked below shows both.
    feed(pass, 0, c.weight, c.trueClass, c.degrees, 7);

    EXPECT_EQ(test.totalEvents, c.weight);
    EXPECT_EQ(test.definiteDecisions, c.definite);
    EXPECT_EQ(test.singleClassifications, c.single);
    EXPECT_EQ(test.multipleClassifications, c.multiple);
    EXPECT_EQ(test.correctSingle, c.correctSingle);
    EXPECT_EQ(test.correctMultiple, c.correctMultiple);
    // classTotals is indexed by true class, so the "Other" cases land in entry n.
    EXPECT_EQ(test.classTotals[c.trueClass], c.weight);
    EXPECT_EQ(test.classCorrectSingle[c.trueClass], c.correctSingle);
    EXPECT_EQ(test.classCorrectMultiple[c.trueClass], c.correctMultiple);
    // eventBars has n + 1 entries; only entry bar may hold the weight, on its correct or its
    // incorrect side.
    for (unsigned k = 0; k <= n; ++k) {
      const uint32_t correct = k == c.bar && c.barCorrect ? c.weight : 0;
      const uint32_t incorrect = k == c.bar && !c.barCorrect ? c.weight : 0;
      EXPECT_EQ(test.eventBars[k], std::make_pair(correct, incorrect)) << "bar " << k;
    }
    // The event's record: its degrees, then the assigned classes, episode,
    // number and weight.
    ASSERT_EQ(test.eventDegrees[c.trueClass].size(), 1u);
    Indices expected = c.assigned;
    // For "best class only" this gives {0, 0, 7, 1}: assigned class 0, episode 0, number 7, weight
    // 1.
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

// Events that every class claims count once per class: three events of
// weight 700 000 000 in three tied classes count 6 300 000 000, beyond 32
// bits, while their own total stays within.
TEST(ClassAssignmentTest, ClassificationsOfHeavyEventsAreCountedBeyond32Bits) {
  ::Test test;
  ClassAssignment pass(test, 3);
  // One event of weight 700 000 000 per class; all degrees are 1.0, so each event ties in all
  // three classes.
  for (unsigned cls = 0; cls < 3; ++cls) feed(pass, 0, 700000000, cls, {1.0, 1.0, 1.0});
  // 3 x 700 000 000 = 2 100 000 000 still fits in 32 bits; the per-class counts, 3 x 2 100 000
  // 000, do not.
  EXPECT_EQ(test.totalEvents, 2100000000u);
  EXPECT_EQ(test.multipleClassifications, 6300000000u);
  EXPECT_EQ(test.singleClassifications, 6300000000u);
  // Each event is correct in exactly one of its three assigned classes, so correctMultiple equals
  // the total.
  EXPECT_EQ(test.correctMultiple, 2100000000u);
  // Every class claims every event: no precision at all.
  EXPECT_EQ(classificationPrecision(3, test.totalEvents, test.multipleClassifications), 0.0);
}

TEST(ClassAssignmentTest, EpisodeScoresTakeWeightTimesDegreeOrTheShareOfADefault) {
  ::Test test;
  ASSERT_TRUE(test.setThreshold(0.5));
  ClassAssignment pass(test, 2);
  pass.defaultClass = 1;
  feed(pass, 0, 3, 0, {0.6, 0.2});  // definite: every run class gets w x d
  feed(pass, 0, 4, 0, {0.1, 0.0});  // default class 1 gets w / n
  feed(pass, 0, 2, 2, {0.0, 0.0});  // an event of no class: another pair
  // The pair (class 0, episode 0) gets 3 x 0.6 = 1.8 for class 0 and 3 x 0.2 = 0.6 for class 1
  // from the first event. The second event is below threshold 0.5, so it adds 4 / 2 = 2.0 to
  // default class 1 only.
  EXPECT_NEAR(pass.episodeDegrees[0][0][0], 1.8, 1e-12);
  EXPECT_NEAR(pass.episodeDegrees[0][0][1], 0.6 + 2.0, 1e-12);
  EXPECT_EQ(pass.episodeDegrees[0][0][2], 0.0);
  // The event of no class has no degree above 0, so default class 1 again takes weight / n = 2 / 2
  // = 1.0, kept under its own pair (2, 0).
  EXPECT_EQ(pass.episodeDegrees[2][0], (std::vector<double>{0.0, 1.0, 0.0}));
  // Under gauge every event is in episode 0: one episode per true class.
  EXPECT_EQ(test.episodeTotal, 2u);
  // All three events share episode 0: 3 + 4 + 2 = 9.
  EXPECT_EQ(test.episodeWeights[0], 9u);
  // Without full_report no record is kept.
  EXPECT_TRUE(pass.assignedClasses.empty());
  EXPECT_TRUE(test.eventDegrees.empty());
}

TEST(ClassAssignmentTest, ResetsWhatAnEarlierRunLeft) {
  ::Test test;
  // Leftovers as an earlier pass might leave them, one in each kind of field the constructor
  // handles.
  test.totalEvents = 9;
  test.decisionRate = 0.5;
  test.episodeWeights[4] = 3;
  test.classEpisodeTotals[0] = 2;
  test.classLabels = {"Class0", "Other"};
  test.classEpisodeLabels["Other"] = {"Episode4"};
  test.eventTable = Matrix<int>(2, 3);
  ClassAssignment pass(test, 2);
  // Per-class vectors and tables get n + 1 = 3 entries, one per run class and one for "Other"; the
  // maps and labels are emptied.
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
  // On entering an episode, each run class starts at 1 - prior = 0.8 and "Other" at the prior 0.2.
  EXPECT_EQ(pass.episodeProbabilities, (std::vector<double>{0.8, 0.8, 0.2}));
  pass.beginEvent(1, 1);
  pass.setDegree(0, 0.5);
  pass.setDegree(1, 0.0);
  pass.patternFrequencies = {0.5, 0.25};
  // evidence = 0.4 + 0.2 = 0.6, the sum of probability x pattern frequency over the run classes.
  pass.evidence = 0.8 * 0.5 + 0.8 * 0.25;
  pass.updateEpisodeProbabilities();
  // A class matched with degree 0 keeps a share through its previous
  // probability; the run classes share 1 - prior.
  EXPECT_NEAR(pass.episodeProbabilities[0], 0.8 * 2 / 3, 1e-12);
  EXPECT_NEAR(pass.episodeProbabilities[1], 0.8 / 3, 1e-12);
  EXPECT_NEAR(pass.episodeProbabilities[0] + pass.episodeProbabilities[1], 0.8, 1e-12);
  // After the update, the event's degrees are the new probabilities, and bestDegree follows them.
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
  // With evidence 0 and prior 1.0, the test expects every degree, the best and the posterior sum
  // at 0. The event therefore goes to "Other" and, being of class 0, counts as incorrect in bar n
  // = 2.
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
  // The run's class is cls=yes; cls is the output attribute and size is ignored, so of the nominal
  // attributes only color is compared.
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
  // 1 + 2 + 1 + 4 = 8: training weight counts every event, of any class.
  EXPECT_EQ(pass.trainingWeight, 8u);
  ASSERT_TRUE(pass.enterEpisode(0));
  pass.beginEvent(1, 1);
  pass.setPatternFrequency(0, b.event("red, s, 9, no"), run, training);
  // The class-yes events with red color weigh 1 + 2 = 3. The expected frequency (3 + 1) / (8 + 1)
  // adds one to both counts, and evidence is the episode probability 0.5 times that frequency.
  EXPECT_DOUBLE_EQ(pass.patternFrequencies[0], (3.0 + 1.0) / (8.0 + 1.0));
  EXPECT_DOUBLE_EQ(pass.evidence, 0.5 * 4.0 / 9.0);
}

TEST(ClassAssignmentTest, TrainingWeightLeavesOutIgnoredEvents) {
  ProblemBuilder b;
  b.nominal("color", {"red", "blue"});
  ::Test test;
  test.getIgnoreEvents() = b.rules({"[color=blue]"});
  ClassAssignment pass(test, 0);
  // The blue event matches the ignore rule, so only 2 + 1 = 3 of the weight 8 counts.
  pass.setTrainingWeight(b.events({"red | 2", "blue | 5", "red"}));
  EXPECT_EQ(pass.trainingWeight, 3u);
}

TEST(ClassAssignmentTest, JoiningASecondClassFails) {
  ::Test test;
  ClassAssignment pass(test, 3);
  ASSERT_TRUE(pass.enterEpisode(0));
  pass.beginEvent(1, 1);
  // beginEvent sets the true class to n = 3, "Other", until a class is joined; a second join fails
  // and leaves the first in place.
  EXPECT_EQ(pass.trueClass, 3u);
  EXPECT_TRUE(pass.joinClass(0));
  EXPECT_FALSE(pass.joinClass(2));
  EXPECT_EQ(pass.trueClass, 0u);
}

// ---- Early episode decision ------------------------------------------------

struct EarlyCase {
  const char* what;
  TestMethod method;
  double sdaThreshold;
  std::vector<double> degrees;  // every event of the episode, weight 1
  int closedAfter;              // events fed before the episode closes; 0 never
};

TEST(ClassAssignmentTest, EarlyEpisodeDecision) {
  // Scores grow by the same degrees with each event, so opal's expected outcomes read as best over
  // second best: 0.9 / 0.3 = 3 meets 1.5 but not 4.0. Under opal, a threshold of 1.0 or 0.0 never
  // closes the episode, while opal_b closes at 0.0 and at a tie ratio of 1.0. A second class
  // scoring 0 never closes, and neither does gauge.
  const EarlyCase cases[] = {
      {"opal above 1 closes once the probe is reached", TEST_OPAL, 1.5, {0.9, 0.3}, 2},
      {"opal ratio below the threshold", TEST_OPAL, 4.0, {0.9, 0.3}, 0},
      {"opal at 1.0 is off", TEST_OPAL, 1.0, {0.9, 0.3}, 0},
      {"opal at the default 0.0 is off", TEST_OPAL, 0.0, {0.9, 0.3}, 0},
      {"opal_b at 0.0 closes at the probe", TEST_OPAL_B, 0.0, {0.9, 0.3}, 2},
      {"opal_b tie gives ratio 1", TEST_OPAL_B, 1.0, {0.5, 0.5}, 2},
      {"one positive class never closes", TEST_OPAL_B, 0.0, {0.9, 0.0}, 0},
      {"gauge never closes", TEST_GAUGE, 1.5, {0.9, 0.3}, 0},
  };
  for (const EarlyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test test;
    test.setMethod(c.method);
    ASSERT_TRUE(test.setSdaThreshold(c.sdaThreshold));
    ASSERT_TRUE(test.setSdaProbe(2));
    ClassAssignment pass(test, 2);
    int closed = 0;
    // At most three events of weight 1 with probe 2, so an episode that closes must close at the
    // second event, when the probe weight is reached.
    for (int k = 1; k <= 3 && closed == 0; ++k) {
      // Opal_b turns the degrees into probabilities; set the scores the
      // early decision reads directly.
      ASSERT_TRUE(pass.enterEpisode(8));
      pass.beginEvent(1, k);
      ASSERT_TRUE(pass.joinClass(0));
      pass.recordEvent();
      const uint32_t e = pass.currentEpisode;  // 0 under gauge
      std::vector<double>& scores = pass.episodeDegrees[0][e];
      for (unsigned i = 0; i < 2; ++i) scores[i] += c.degrees[i];
      pass.decideEpisodeEarly();
      // episodeDecided is read after every event, so closed holds the first event after which the
      // episode closed.
      if (pass.episodeDecided[e]) closed = k;
    }
    EXPECT_EQ(closed, c.closedAfter);
    if (closed != 0) {
      // Later events of the episode are skipped.
      EXPECT_FALSE(pass.enterEpisode(8));
    }
  }
}

TEST(ClassAssignmentTest, EarlyDecisionCountsTheEventThatReachesTheProbe) {
  ::Test test;
  test.setMethod(TEST_OPAL);
  ASSERT_TRUE(test.setSdaThreshold(1.5));
  ASSERT_TRUE(test.setSdaProbe(5));
  ClassAssignment pass(test, 2);
  feed(pass, 1, 4, 0, {0.9, 0.3});
  // Weight 4 is below probe 5, so the ratio 3 is not yet enough to close the episode.
  EXPECT_FALSE(pass.episodeDecided[1]);
  feed(pass, 1, 1, 0, {0.9, 0.3});  // weight 5 reached by this event
  EXPECT_TRUE(pass.episodeDecided[1]);
  // Only the closed episode 1 is refused; episode 2 is still open.
  EXPECT_FALSE(pass.enterEpisode(1));
  EXPECT_TRUE(pass.enterEpisode(2));
}

// ---- Episode classification -------------------------------------------------

struct EpisodeCase {
  const char* what;
  double threshold;
  double tolerance;
  unsigned trueClass;
  std::vector<double> sums;  // n + 1 score sums of the episode, n = 3
  uint32_t weight;           // the episode number's weight
  Indices assigned;          // columns of the confusion table
  uint32_t single;
  uint32_t multiple;
  uint32_t correctSingle;
  uint32_t correctMultiple;
  uint32_t definite;
  unsigned bar;
  bool barCorrect;
};

TEST(ClassAssignmentTest, EpisodeClassification) {
  // Each case is one episode 7 of its true class. The expected results read as averages of sums /
  // weight, e.g. 1.0 / 2 = 0.5 for classes 1 and 2 in the first case, with the "Other" entry
  // scored like a class. Counts are per episode, not per weight: the second case has weight 2 yet
  // single 1. Bar is the number of assigned columns minus one, or 3 when the episode falls to
  // "Other" below the threshold or without weight.
  const EpisodeCase cases[] = {
      {"two classes tied at the best average", 0.3, 0.0, 1, {0.4, 1.0, 1.0, 0.0}, 2, {1, 2},
       2, 2, 1, 1, 1, 1, true},
      {"best below threshold goes to Other", 0.6, 0.0, 1, {0.4, 1.0, 1.0, 0.0}, 2, {3},
       1, 1, 0, 0, 0, 3, false},
      {"Other episode sent to Other is correct", 0.0, 0.0, 3, {0.0, 0.0, 0.0, 0.0}, 2, {3},
       1, 1, 1, 1, 0, 3, true},
      {"the Other entry reaching the cut is assigned", 0.0, 0.0, 3, {0.0, 0.0, 0.0, 1.0}, 1,
       {3}, 1, 1, 1, 1, 1, 0, true},
      {"tolerance 1 assigns every class", 0.0, 1.0, 0, {0.5, 0.0, 0.0, 0.0}, 1, {0, 1, 2, 3},
       1, 4, 1, 1, 1, 3, true},
      {"an episode of weight 0 has no average", 0.0, 0.0, 0, {0.0, 0.0, 0.0, 0.0}, 0, {3},
       1, 1, 0, 0, 0, 3, false},
  };
  for (const EpisodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ::Test test;
    test.setMethod(TEST_OPAL);
    ASSERT_TRUE(test.setThreshold(c.threshold));
    ASSERT_TRUE(test.setTolerance(c.tolerance));
    ClassAssignment pass(test, 3);
    // The sums are planted directly under (true class, episode 7), with the episode's weight
    // beside them, so classifyEpisodes runs without any event.
    pass.episodeDegrees[c.trueClass][7] = c.sums;
    test.episodeWeights[7] = c.weight;
    pass.classifyEpisodes();
    for (unsigned j = 0; j <= 3; ++j) {
      const bool assigned =
          std::find(c.assigned.begin(), c.assigned.end(), j) != c.assigned.end();
      EXPECT_EQ(test.episodeConfusion(c.trueClass, j), assigned ? 1u : 0u) << "column " << j;
    }
    EXPECT_EQ(test.episodeSingleClassifications, c.single);
    EXPECT_EQ(test.episodeMultipleClassifications, c.multiple);
    EXPECT_EQ(test.episodeCorrectSingle, c.correctSingle);
    EXPECT_EQ(test.episodeCorrectMultiple, c.correctMultiple);
    EXPECT_EQ(test.episodeDefiniteDecisions, c.definite);
    // Each case holds one episode, so its true class has one episode in total.
    EXPECT_EQ(test.classEpisodeTotals[c.trueClass], 1u);
    EXPECT_EQ(test.classEpisodeCorrectSingle[c.trueClass], c.correctSingle);
    EXPECT_EQ(test.classEpisodeCorrectMultiple[c.trueClass], c.correctMultiple);
    const std::pair<uint32_t, uint32_t> expectedBar =
        c.barCorrect ? std::make_pair(1u, 0u) : std::make_pair(0u, 1u);
    EXPECT_EQ(test.episodeBars[c.bar], expectedBar);
  }
}

TEST(ClassAssignmentTest, EpisodeAveragesDivideByTheWholeEpisodeNumber) {
  ::Test test;
  test.setMethod(TEST_OPAL);
  ClassAssignment pass(test, 2);
  // Episode 4 holds events of class 0 and of no class.
  feed(pass, 4, 1, 0, {1.0, 0.0});
  // The "Other" event scores 3 x 0.5 = 1.5 for class 1 under its own pair.
  feed(pass, 4, 3, 2, {0.0, 0.5});
  pass.classifyEpisodes();
  EXPECT_EQ(test.episodeTotal, 2u);
  // Both pairs divide by the episode's whole weight, 1 + 3 = 4, not by their own weight: 1.0 / 4 =
  // 0.25 and 1.5 / 4.
  EXPECT_EQ(pass.episodeDegrees[0][4], (std::vector<double>{0.25, 0.0, 0.0}));
  EXPECT_EQ(pass.episodeDegrees[2][4], (std::vector<double>{0.0, 1.5 / 4, 0.0}));
  EXPECT_EQ(test.episodeConfusion(0, 0), 1u);
  EXPECT_EQ(test.episodeConfusion(2, 1), 1u);
}

// ---- Tables -------------------------------------------------------------------

TEST(ClassAssignmentTest, GaugeTablesHaveOneRowPerClass) {
  ::Test test;
  ClassAssignment pass(test, 3);
  feed(pass, 0, 2, 0, {0.9, 0.0, 0.0});
  feed(pass, 5, 1, 2, {0.0, 0.7, 0.0});  // the episode column is not read
  feed(pass, 0, 1, 3, {0.0, 0.0, 0.0});
  // Rows are true classes 0..n and columns are assigned classes 0..n plus a last column, here the
  // row's weight; class 1 keeps a row of zeros.
  pass.buildTables();
  EXPECT_EQ(test.classLabels, (std::vector<std::string>{"Class0", "Class1", "Class2", "Other"}));
  EXPECT_TRUE(test.classEpisodeLabels.empty());
  ASSERT_EQ(test.eventTable.getRows(), 4u);
  ASSERT_EQ(test.eventTable.getCols(), 5u);
  EXPECT_EQ(test.eventTable.getData(), (std::vector<int>{2, 0, 0, 0, 2,  //
                                                         0, 0, 0, 0, 0,  // no event of class 1
                                                         0, 1, 0, 0, 1,  //
                                                         0, 0, 0, 1, 1}));
  // Under gauge no episode table is built.
  EXPECT_EQ(test.episodeTable.getRows(), 0u);
}

TEST(ClassAssignmentTest, OpalTablesHaveOneRowPerEpisodeInClassAndEpisodeOrder) {
  ::Test test;
  test.setMethod(TEST_OPAL);
  ClassAssignment pass(test, 3);
  feed(pass, 3, 1, 0, {0.8, 0.0, 0.0});
  feed(pass, 10, 2, 0, {0.0, 0.6, 0.0});
  feed(pass, 2, 1, 0, {0.5, 0.0, 0.0});
  feed(pass, 2, 3, 2, {0.0, 0.0, 1.0});  // episode 2 also holds class 2
  feed(pass, 9, 1, 3, {0.0, 0.0, 0.0});
  // Episodes are classified before the tables are built, and the episode table then shows averaged
  // scores.
  pass.classifyEpisodes();
  pass.buildTables();
  // Episodes are listed in numeric order (2, 3, 10), and Class1, which has no event, gets no
  // entry.
  EXPECT_EQ(test.classEpisodeLabels.at("Class0"),
            (std::vector<std::string>{"Episode2", "Episode3", "Episode10"}));
  EXPECT_EQ(test.classEpisodeLabels.at("Class2"), (std::vector<std::string>{"Episode2"}));
  EXPECT_EQ(test.classEpisodeLabels.at("Other"), (std::vector<std::string>{"Episode9"}));
  EXPECT_EQ(test.classEpisodeLabels.count("Class1"), 0u);
  ASSERT_EQ(test.eventTable.getRows(), 5u);
  // One row per (true class, episode). The last column is the weight of the whole episode, so both
  // rows of episode 2 end in 1 + 3 = 4.
  EXPECT_EQ(test.eventTable.getData(), (std::vector<int>{1, 0, 0, 0, 4,  // class 0, episode 2
                                                         1, 0, 0, 0, 1,  // episode 3
                                                         0, 2, 0, 0, 2,  // episode 10
                                                         0, 0, 3, 0, 4,  // class 2, episode 2
                                                         0, 0, 0, 1, 1}));
  ASSERT_EQ(test.episodeTable.getRows(), 5u);
  ASSERT_EQ(test.episodeTable.getCols(), 4u);
  // The episode table keeps the same row order. Row 0, class 0 in episode 2, divides 1 x 0.5 by
  // the episode weight 4, and row 3 is 3 x 1.0 / 4. Row 4 is the "Other" event with no degree,
  // which holds 1 / n = 1/3 in the "Other" column.
  EXPECT_DOUBLE_EQ(test.episodeTable(0, 0), 0.5 / 4);
  EXPECT_DOUBLE_EQ(test.episodeTable(3, 2), 3.0 / 4);
  EXPECT_DOUBLE_EQ(test.episodeTable(4, 3), 1.0 / 3);
}

}  // namespace
