// The opal_p episode test method (Test::runOpalP) on hand-built runs and
// events: the class list, the event pass, the episode lines and decisions,
// and the statistics it leaves in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "learner/KyRun.h"
#include "testing/Tests.h"
#include "tests/support/ProblemBuilder.h"

namespace {

typedef std::vector<std::pair<uint32_t, uint32_t>> Bars;
typedef std::map<uint32_t, uint32_t> Tally;

class OpalPTest : public ::testing::Test {
 protected:
  // Degrees print in the format of standard output, whose precision other
  // printers leave set: each test starts from the default of 6 digits.
  OpalPTest() : savedPrecision_(std::cout.precision(6)) {
    b_.nominal("m", {"u", "v", "w"});
    b_.nominal("x", {"a", "b", "d"});
    b_.nominal("c", {"y", "n"});
  }
  ~OpalPTest() override { std::cout.precision(savedPrecision_); }

  // A run named `name` of consequent `consequent` whose cover is the rules
  // `cover`, with the model `model` when it is not empty.
  void addRun(const std::string& name, const std::string& consequent,
              const std::vector<std::string>& cover, const std::string& model = "") {
    runs_[name] = b_.run(consequent, name);
    runs_[name].cover_ = b_.rules(cover);
    if (!model.empty()) runs_[name].model_ = b_.complex<Complex>(model);
  }

  // The events of `rows` (values m, x, c) with the episode numbers
  // `episodes`.
  EventSet events(const std::vector<std::string>& rows, const std::vector<int>& episodes) {
    EXPECT_EQ(rows.size(), episodes.size());
    EventSet result = b_.events(rows);
    for (size_t i = 0; i < result.size() && i < episodes.size(); ++i) {
      result[i].setEpisode(episodes[i]);
    }
    return result;
  }

  // Runs the method on `events`; returns what it wrote to standard output.
  std::string runOpalP(::Test& test, EventSet& events) {
    testing::internal::CaptureStdout();
    test.runOpalP(events, runs_);
    return testing::internal::GetCapturedStdout();
  }

  std::streamsize savedPrecision_;
  ProblemBuilder b_;
  KyRuns runs_;
};

// Every ratio of the test, event and episode level.
std::vector<double> ratios(const ::Test& t) {
  return {t.precisionSingle,
          t.precisionMultiple,
          t.accuracySingle,
          t.accuracyMultiple,
          t.averagedAccuracySingle,
          t.averagedAccuracyMultiple,
          t.decisionRate,
          t.predictionGain,
          t.episodePrecisionSingle,
          t.episodePrecisionMultiple,
          t.episodeAccuracySingle,
          t.episodeAccuracyMultiple,
          t.episodeAveragedAccuracySingle,
          t.episodeAveragedAccuracyMultiple,
          t.episodeDecisionRate,
          t.episodePredictionGain};
}

// Three classes with degrees 0.75, 0 and 1 in one episode whose true class
// is 0: threshold 0.5 and tolerance 0.3 put the limit at 0.7, so classes 0
// and 2 are assigned, class 2 being the first choice.
TEST_F(OpalPTest, WorkedDecision) {
  addRun("R0", "[c=y]", {"[x=a]"}, "[m=u]");
  addRun("R1", "[c=y]", {"[x=b]"}, "[m=v]");
  addRun("R2", "[c=y]", {"[x=d]"}, "[m=w]");
  ::Test test;
  ASSERT_TRUE(test.setThreshold(0.5));
  ASSERT_TRUE(test.setTolerance(0.3));
  EventSet e = events({"u, a, y", "u, a, y", "u, a, n", "u, d, y", "u, a, y"},
                      {12, 12, 12, 12, 12});
  EXPECT_EQ(runOpalP(test, e), "Episode12 \t3/4 (0.75) \t0/0 (0) \t1/1 (1) \t\n");

  EXPECT_EQ(test.getRuns(), (std::vector<std::string>{"R0", "R1", "R2"}));
  EXPECT_EQ(test.episodeConfusion.getData(),
            (std::vector<uint32_t>{1, 0, 1, 0,  //
                                   0, 0, 0, 0,  //
                                   0, 0, 0, 0,  //
                                   0, 0, 0, 0}));
  EXPECT_EQ(test.episodeTotal, 1u);
  EXPECT_EQ(test.episodeMultipleClassifications, 2u);
  EXPECT_EQ(test.episodeSingleClassifications, 1u);
  EXPECT_EQ(test.episodeDefiniteDecisions, 1u);
  EXPECT_EQ(test.episodeCorrectMultiple, 1u);
  EXPECT_EQ(test.episodeCorrectSingle, 0u);
  EXPECT_EQ(test.classEpisodeTotals.at(0), 1u);
  EXPECT_EQ(test.classEpisodeCorrectMultiple.at(0), 1u);
  EXPECT_EQ(test.episodeBars, (Bars{{0, 0}, {1, 0}, {0, 0}, {0, 0}}));

  // Event level: every match counts, the confirmed ones as definite and
  // correct; the single counts and the event ratios stay 0.
  EXPECT_EQ(test.totalEvents, 5u);
  EXPECT_EQ(test.multipleClassifications, 5u);
  EXPECT_EQ(test.correctMultiple, 4u);
  EXPECT_EQ(test.definiteDecisions, 4u);
  EXPECT_EQ(test.singleClassifications, 0u);
  EXPECT_EQ(test.correctSingle, 0u);

  EXPECT_DOUBLE_EQ(test.episodeAccuracyMultiple, 1.0);
  EXPECT_DOUBLE_EQ(test.episodeAccuracySingle, 0.0);
  EXPECT_DOUBLE_EQ(test.episodeAveragedAccuracyMultiple, 1.0);
  EXPECT_DOUBLE_EQ(test.episodeAveragedAccuracySingle, 0.0);
  EXPECT_DOUBLE_EQ(test.episodePrecisionMultiple, (3.0 - 2) / (2 * 2));
  EXPECT_DOUBLE_EQ(test.episodePrecisionSingle, (3.0 - 1) / (2 * 1));
  EXPECT_DOUBLE_EQ(test.episodeDecisionRate, 1.0);
  // The episode accuracy times the three names of the runs list.
  EXPECT_DOUBLE_EQ(test.episodePredictionGain, 3.0);
}

// Every run without a model falls into one class, which covers every
// event. An episode in which no run matches prints 0/0 (0) and goes to no
// model: the true class is 0, so the decision is incorrect.
TEST_F(OpalPTest, NoRunMatchesGoesToNoModel) {
  addRun("A", "[c=y]", {"[x=b]"});
  addRun("B", "[c=n]", {"[x=d]"});
  ::Test test;
  EventSet e = events({"u, a, y", "v, a, n"}, {1, 1});
  EXPECT_EQ(runOpalP(test, e), "Episode1 \t0/0 (0) \t\n");
  EXPECT_EQ(test.episodeConfusion.getData(), (std::vector<uint32_t>{0, 1, 0, 0}));
  EXPECT_EQ(test.episodeBars, (Bars{{0, 0}, {0, 1}}));
  EXPECT_EQ(test.episodeSingleClassifications, 1u);
  EXPECT_EQ(test.episodeMultipleClassifications, 1u);
  EXPECT_EQ(test.episodeDefiniteDecisions, 0u);
  EXPECT_EQ(test.episodeCorrectMultiple, 0u);
  EXPECT_EQ(test.classEpisodeTotals, (Tally{{0, 1}, {1, 0}}));
  EXPECT_EQ(test.multipleClassifications, 0u);
  // One class: each episode gets exactly one classification.
  EXPECT_DOUBLE_EQ(test.episodePrecisionSingle, 1.0);
  EXPECT_DOUBLE_EQ(test.episodePrecisionMultiple, 1.0);
  EXPECT_DOUBLE_EQ(test.episodeDecisionRate, 0.0);
}

// No runs: no class at all, every episode has the true class 0 = n and goes
// to no model, which is correct.
TEST_F(OpalPTest, EmptyRunGroupDecidesEveryEpisodeCorrectly) {
  ::Test test;
  EventSet e = events({"u, a, y", "v, b, n", "w, d, y"}, {3, 5, 5});
  EXPECT_EQ(runOpalP(test, e), "Episode3 \t\nEpisode5 \t\n");
  EXPECT_TRUE(test.getRuns().empty());
  EXPECT_EQ(test.episodeConfusion.getData(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(test.episodeBars, (Bars{{2, 0}}));
  EXPECT_EQ(test.episodeCorrectSingle, 2u);
  EXPECT_EQ(test.episodeCorrectMultiple, 2u);
  EXPECT_EQ(test.classEpisodeCorrectSingle.at(0), 2u);
  EXPECT_EQ(test.totalEvents, 3u);
  EXPECT_DOUBLE_EQ(test.episodeAccuracyMultiple, 1.0);
  EXPECT_DOUBLE_EQ(test.episodeAveragedAccuracyMultiple, 1.0);
  EXPECT_DOUBLE_EQ(test.episodePrecisionMultiple, 1.0);
  EXPECT_DOUBLE_EQ(test.episodePredictionGain, 0.0);  // no names in the runs list
}

// An episode number that comes back reopens its entry: the weights start
// over and the true class is taken again; the episode is printed and
// decided once, in number order.
TEST_F(OpalPTest, ReopenedEpisodeStartsOver) {
  addRun("R1", "[c=y]", {"[x=a]"}, "[m=u]");
  addRun("R2", "[c=n]", {"[x=b]"}, "[m=v]");
  ::Test test;
  EventSet e = events({"u, a, y", "u, a, y",  // episode 7, later replaced
                       "u, b, n",             // episode 2
                       "v, a, n", "v, b, n"},  // episode 7 again, true class 1
                      {7, 7, 2, 7, 7});
  EXPECT_EQ(runOpalP(test, e),
            "Episode2 \t0/0 (0) \t1/1 (1) \t\n"
            "Episode7 \t0/1 (0) \t1/1 (1) \t\n");
  EXPECT_EQ(test.episodeTotal, 3u);  // every opening counts
  EXPECT_EQ(test.classEpisodeTotals, (Tally{{0, 2}, {1, 1}, {2, 0}}));
  // Episode 2 (true class 0) goes to class 1, episode 7 (true class 1) too.
  EXPECT_EQ(test.episodeConfusion(0, 1), 1u);
  EXPECT_EQ(test.episodeConfusion(1, 1), 1u);
  EXPECT_EQ(test.episodeCorrectMultiple, 1u);
  EXPECT_EQ(test.episodeBars, (Bars{{1, 1}, {0, 0}, {0, 0}}));
  // The events of the first stretch still count at event level.
  EXPECT_EQ(test.totalEvents, 5u);
  EXPECT_EQ(test.multipleClassifications, 5u);
  EXPECT_EQ(test.correctMultiple, 4u);
}

// An event left out by ignore_events neither opens nor closes an episode.
TEST_F(OpalPTest, SkippedEventDoesNotSplitTheEpisode) {
  addRun("R", "[c=y]", {"[x=a]"});
  ::Test test;
  test.getIgnoreEvents() = b_.rules({"[x=d]"});
  EventSet e = events({"u, a, y", "u, d, y", "u, a, n"}, {1, 2, 1});
  EXPECT_EQ(runOpalP(test, e), "Episode1 \t1/2 (0.5) \t\n");
  EXPECT_EQ(test.episodeTotal, 1u);
  EXPECT_EQ(test.totalEvents, 2u);
  EXPECT_EQ(test.episodeCorrectMultiple, 1u);
}

// An event of weight 3 adds 3 wherever a weight goes; its episode counts
// once.
TEST_F(OpalPTest, WeightsAddUp) {
  addRun("R", "[c=y]", {"[x=a]"});
  addRun("S", "[c=y]", {"[m=u]"});  // the same class as R
  ::Test test;
  EventSet e = events({"u, a, y | 3", "v, a, n"}, {4, 4});
  EXPECT_EQ(runOpalP(test, e), "Episode4 \t6/7 (0.857143) \t\n");
  EXPECT_EQ(test.episodeTotal, 1u);
  EXPECT_EQ(test.totalEvents, 4u);
  EXPECT_EQ(test.multipleClassifications, 7u);  // R and S both match the first event
  EXPECT_EQ(test.correctMultiple, 6u);
  EXPECT_EQ(test.definiteDecisions, 6u);
}

TEST_F(OpalPTest, NoEventsChangeNothing) {
  addRun("R", "[c=y]", {"[x=a]"});
  ::Test test;
  test.totalEvents = 9;
  test.episodeTotal = 4;
  test.episodeBars = {{1, 2}};
  EventSet none;
  EXPECT_EQ(runOpalP(test, none), "");
  EXPECT_TRUE(test.getRuns().empty());
  EXPECT_EQ(test.totalEvents, 9u);
  EXPECT_EQ(test.episodeTotal, 4u);
  EXPECT_EQ(test.episodeBars, (Bars{{1, 2}}));
}

// Every event left out: no episode opens and no line is printed; every
// count and ratio is 0, none is NaN.
TEST_F(OpalPTest, EveryEventSkipped) {
  addRun("R", "[c=y]", {"[x=a]"});
  ::Test test;
  test.getIgnoreEvents() = b_.rules({"[c=y,n]"});
  test.totalEvents = 9;
  test.accuracyMultiple = 0.5;
  test.episodeAccuracyMultiple = 0.5;
  test.episodePredictionGain = 2.0;
  EventSet e = events({"u, a, y", "u, a, n"}, {1, 1});
  EXPECT_EQ(runOpalP(test, e), "");
  EXPECT_EQ(test.getRuns(), (std::vector<std::string>{"R"}));
  for (uint64_t count : {test.totalEvents, test.multipleClassifications, test.correctMultiple,
                         test.definiteDecisions}) {
    EXPECT_EQ(count, 0u);
  }
  for (uint32_t count : {test.episodeTotal, test.episodeSingleClassifications,
                         test.episodeMultipleClassifications, test.episodeCorrectSingle,
                         test.episodeCorrectMultiple, test.episodeDefiniteDecisions}) {
    EXPECT_EQ(count, 0u);
  }
  for (double v : ratios(test)) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(test.episodeBars, (Bars{{0, 0}, {0, 0}}));
}

// The event-level decision rate and prediction gain are not the method's:
// they keep what they held. The results of a second call are its own.
TEST_F(OpalPTest, EachCallStartsAfresh) {
  addRun("R", "[c=y]", {"[x=a]"});
  ::Test test;
  test.decisionRate = 0.25;
  test.predictionGain = 1.5;
  test.precisionSingle = 0.5;
  EventSet e = events({"u, a, y", "u, b, n", "v, a, y"}, {1, 2, 3});
  const std::string first = runOpalP(test, e);
  const ::Test once = test;
  EXPECT_EQ(runOpalP(test, e), first);
  EXPECT_EQ(test.decisionRate, 0.25);
  EXPECT_EQ(test.predictionGain, 1.5);
  EXPECT_EQ(test.precisionSingle, 0.0);
  EXPECT_EQ(test.episodeTotal, 3u);
  EXPECT_EQ(test.episodeConfusion.getData(), once.episodeConfusion.getData());
  EXPECT_EQ(test.episodeBars, once.episodeBars);
  EXPECT_EQ(test.classEpisodeTotals, once.classEpisodeTotals);
  EXPECT_EQ(test.classEpisodeCorrectMultiple, once.classEpisodeCorrectMultiple);
  EXPECT_EQ(test.classEpisodeCorrectSingle, once.classEpisodeCorrectSingle);
  EXPECT_EQ(test.episodeBars, (Bars{{2, 0}, {0, 1}}));
}

// The classes are the distinct models in run-name order; equal models make
// one class, and where models overlap the earlier class is the true class.
// Every run takes part, also when the test's runs list names only some;
// the list only gives the prediction gain's factor.
TEST_F(OpalPTest, ClassesAreTheDistinctModels) {
  addRun("a1", "[c=y]", {"[x=a]"}, "[m=u,v]");
  addRun("a2", "[c=n]", {"[x=b]"});   // no model: every event
  addRun("a3", "[c=y]", {"[x=d]"}, "[m=u,v]");  // a1's class
  addRun("a4", "[c=n]", {}, "[m=w]");  // no rules: never matches
  ::Test test;
  test.getRuns() = {"a4"};
  EventSet e = events({"v, a, y", "v, d, n",  // episode 1: class 0
                       "w, b, n", "w, a, y"},  // episode 2: class 1 (before class 2)
                      {1, 1, 2, 2});
  EXPECT_EQ(runOpalP(test, e),
            "Episode1 \t1/2 (0.5) \t0/0 (0) \t0/0 (0) \t\n"
            "Episode2 \t1/1 (1) \t1/1 (1) \t0/0 (0) \t\n");
  EXPECT_EQ(test.getRuns(), (std::vector<std::string>{"a4"}));
  EXPECT_EQ(test.episodeConfusion.getRows(), 4u);
  EXPECT_EQ(test.classEpisodeTotals.at(0), 1u);
  EXPECT_EQ(test.classEpisodeTotals.at(1), 1u);
  // Episode 2 ties classes 0 and 1, both first choices.
  EXPECT_EQ(test.episodeConfusion(1, 0), 1u);
  EXPECT_EQ(test.episodeConfusion(1, 1), 1u);
  EXPECT_EQ(test.episodeSingleClassifications, 3u);
  EXPECT_EQ(test.episodeCorrectSingle, 2u);
  EXPECT_DOUBLE_EQ(test.episodePredictionGain, 1.0);  // one name in the list
}

// A model read before the layout grew (an attribute added since, as
// discretization and attribute construction do) is tested on the events'
// layout, the added attribute unconstrained; so is the consequent.
TEST_F(OpalPTest, ModelsAndConsequentsTakeTheEventsLayout) {
  addRun("R", "[c=y]", {"[x=a]"}, "[m=v]");
  addRun("S", "[c=n]", {"[x=b]"}, "[m=u]");
  b_.nominal("extra", {"p", "q"});
  // The covers are on the grown layout, as learning leaves them.
  runs_["R"].cover_ = b_.rules({"[x=a]"});
  runs_["S"].cover_ = b_.rules({"[x=b]"});
  ::Test test;
  EventSet e = b_.events({"u, b, n, p", "u, a, y, q"});
  EXPECT_EQ(runOpalP(test, e), "Episode0 \t1/1 (1) \t1/1 (1) \t\n");
  // The true class is S's model, class 1, which the opening event lies in.
  EXPECT_EQ(test.classEpisodeTotals.at(1), 1u);
  EXPECT_EQ(test.episodeCorrectSingle, 1u);
  // The runs keep their own model and consequent.
  EXPECT_LT(runs_["R"].model_.getBits().getSize(), e.front().getBits().getSize());
  EXPECT_LT(runs_["R"].consequent_.getBits().getSize(), e.front().getBits().getSize());
}

// A model that equals no entry of the class list, not even its own (a NaN
// bound), has no class: each of the run's events prints the message and
// counts nowhere.
TEST_F(OpalPTest, ARunWithoutClassIsReported) {
  Attribute* z = b_.continuous("z");
  addRun("R", "[c=y]", {"[x=a]"});
  Complex model(b_.layout());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  model.getRanges()[b_.layout()->at(z).rangeIndex] = Range(nan, nan);
  runs_["R"].model_ = model;
  ::Test test;
  EventSet e = b_.events({"u, a, y, 1", "u, a, y, 2"});
  EXPECT_EQ(runOpalP(test, e),
            "UPS!!! something is wrong ...\n"
            "UPS!!! something is wrong ...\n"
            "Episode0 \t0/0 (0) \t\n");
  EXPECT_EQ(test.totalEvents, 2u);
  EXPECT_EQ(test.multipleClassifications, 0u);
  EXPECT_EQ(test.episodeTotal, 1u);
  for (double v : ratios(test)) EXPECT_FALSE(std::isnan(v));
}

// Degrees take the stream's current format.
TEST_F(OpalPTest, DegreesTakeTheStreamFormat) {
  addRun("R", "[c=y]", {"[x=a]"});
  ::Test test;
  EventSet e = events({"u, a, y", "u, a, y", "u, a, n"}, {1, 1, 1});
  EXPECT_EQ(runOpalP(test, e), "Episode1 \t2/3 (0.666667) \t\n");
  std::cout.precision(3);
  EXPECT_EQ(runOpalP(test, e), "Episode1 \t2/3 (0.667) \t\n");
}

}  // namespace
