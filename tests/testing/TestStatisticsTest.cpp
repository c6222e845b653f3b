#include "testing/TestStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "testing/ClassAssignment.h"

namespace {

struct PrecisionCase {
  unsigned n;
  uint32_t total;
  uint32_t classifications;
  double expected;
};

TEST(TestStatisticsTest, Precision) {
  const PrecisionCase cases[] = {
      {3, 10, 12, 0.75},  // (30 - 12) / (12 x 2)
      {3, 10, 10, 1.0},   // one class each
      {3, 10, 30, 0.0},   // every run class each
      {1, 10, 10, 1.0},   // one run: T / S
      {0, 4, 4, 1.0},
      {3, 0, 0, 0.0},     // nothing classified
      {1, 5, 0, 0.0},
      // "Other" assigned with every run class in an episode: more
      // classifications than n x total, never below 0.
      {2, 1, 3, 0.0},
  };
  for (const PrecisionCase& c : cases) {
    const double p = classificationPrecision(c.n, c.total, c.classifications);
    EXPECT_DOUBLE_EQ(p, c.expected) << c.n << " " << c.total << " " << c.classifications;
  }
}

TEST(TestStatisticsTest, PredictionGainDividesByTheChanceAccuracy) {
  const struct {
    double accuracy;
    unsigned n;
    const char* printed;  // with three significant digits
  } cases[] = {
      {0.5, 4, "2"},
      // 17/24 / (1/3) lies just above 2.125; 17/24 x 3 is 2.125 and would
      // print 2.12.
      {17.0 / 24, 3, "2.13"},
      {0.0, 0, "0"},
      {1.0, 1, "1"},
  };
  for (const auto& c : cases) {
    const double gain = predictionGain(c.accuracy, c.n);
    EXPECT_EQ(gain, c.accuracy / (1.0 / c.n)) << c.accuracy << " " << c.n;
    std::ostringstream out;
    out << std::setprecision(3) << gain;
    EXPECT_EQ(out.str(), c.printed) << c.accuracy << " " << c.n;
  }
}

// A test whose runs list has n entries and whose counters are set as given.
::Test testWithRuns(unsigned n) {
  ::Test test;
  for (unsigned i = 0; i < n; ++i) test.getRuns().push_back("r" + std::to_string(i));
  return test;
}

TEST(TestStatisticsTest, EventStatistics) {
  ::Test test = testWithRuns(4);
  test.totalEvents = 10;
  test.correctSingle = 4;
  test.correctMultiple = 5;
  test.singleClassifications = 12;
  test.multipleClassifications = 16;
  test.definiteDecisions = 8;
  // Classes 0 and 2 occur; 1, 3 and Other do not and are left out of the
  // averages.
  test.classTotals = {6, 0, 4, 0, 0};
  test.classCorrectSingle = {3, 0, 1, 0, 0};
  test.classCorrectMultiple = {3, 0, 2, 0, 0};
  computeEventStatistics(test);
  EXPECT_DOUBLE_EQ(test.accuracySingle, 0.4);
  EXPECT_DOUBLE_EQ(test.accuracyMultiple, 0.5);
  EXPECT_DOUBLE_EQ(test.averagedAccuracySingle, (0.5 + 0.25) / 2);
  EXPECT_DOUBLE_EQ(test.averagedAccuracyMultiple, (0.5 + 0.5) / 2);
  EXPECT_DOUBLE_EQ(test.precisionSingle, (40.0 - 12) / (12 * 3));
  EXPECT_DOUBLE_EQ(test.precisionMultiple, (40.0 - 16) / (16 * 3));
  EXPECT_DOUBLE_EQ(test.decisionRate, 0.8);
  EXPECT_DOUBLE_EQ(test.predictionGain, 2.0);  // accuracy 0.5 x 4 runs
}

TEST(TestStatisticsTest, OneClassAveragesToThePlainAccuracy) {
  ::Test test = testWithRuns(2);
  test.totalEvents = 8;
  test.correctSingle = 6;
  test.correctMultiple = 6;
  test.classTotals = {0, 8, 0};
  test.classCorrectSingle = {0, 6, 0};
  test.classCorrectMultiple = {0, 6, 0};
  computeEventStatistics(test);
  EXPECT_DOUBLE_EQ(test.averagedAccuracySingle, test.accuracySingle);
  EXPECT_DOUBLE_EQ(test.averagedAccuracyMultiple, test.accuracyMultiple);
}

TEST(TestStatisticsTest, NoEventsGiveZerosNotNaN) {
  ::Test test = testWithRuns(0);
  test.classTotals = {0};
  test.classCorrectSingle = {0};
  test.classCorrectMultiple = {0};
  test.accuracySingle = 0.3;  // an earlier run's value
  computeEventStatistics(test);
  for (double v : {test.accuracySingle, test.accuracyMultiple, test.averagedAccuracySingle,
                   test.averagedAccuracyMultiple, test.precisionSingle, test.precisionMultiple,
                   test.decisionRate, test.predictionGain}) {
    EXPECT_EQ(v, 0.0);
  }
}

TEST(TestStatisticsTest, EpisodeStatistics) {
  ::Test test = testWithRuns(2);
  test.episodeTotal = 4;
  test.episodeCorrectSingle = 2;
  test.episodeCorrectMultiple = 3;
  test.episodeSingleClassifications = 4;
  test.episodeMultipleClassifications = 6;
  test.episodeDefiniteDecisions = 3;
  test.classEpisodeTotals[0] = 3;
  test.classEpisodeCorrectSingle[0] = 2;
  test.classEpisodeCorrectMultiple[0] = 2;
  test.classEpisodeTotals[2] = 1;
  test.classEpisodeCorrectMultiple[2] = 1;
  computeEpisodeStatistics(test);
  EXPECT_DOUBLE_EQ(test.episodeAccuracySingle, 0.5);
  EXPECT_DOUBLE_EQ(test.episodeAccuracyMultiple, 0.75);
  EXPECT_DOUBLE_EQ(test.episodeAveragedAccuracySingle, (2.0 / 3 + 0.0) / 2);
  EXPECT_DOUBLE_EQ(test.episodeAveragedAccuracyMultiple, (2.0 / 3 + 1.0) / 2);
  EXPECT_DOUBLE_EQ(test.episodePrecisionSingle, 1.0);
  EXPECT_DOUBLE_EQ(test.episodePrecisionMultiple, (8.0 - 6) / 6);
  EXPECT_DOUBLE_EQ(test.episodeDecisionRate, 0.75);
  EXPECT_DOUBLE_EQ(test.episodePredictionGain, 1.5);
  // Every class has a total afterwards; the correct maps gain entries for
  // the classes with episodes.
  EXPECT_EQ(test.classEpisodeTotals.size(), 3u);
  EXPECT_EQ(test.classEpisodeTotals.at(1), 0u);
  EXPECT_EQ(test.classEpisodeCorrectSingle.count(2), 1u);
  EXPECT_EQ(test.classEpisodeCorrectSingle.count(1), 0u);
}

// Two runs, one episode, tolerance 1.0: every class, "Other" included, is
// assigned to the episode, so it has more classifications than
// n x episodes. The precision stays a finite number, at least 0.
TEST(TestStatisticsTest, EpisodePrecisionWithOtherAssignedStaysFinite) {
  ::Test test = testWithRuns(2);
  test.setMethod(TEST_OPAL);
  ASSERT_TRUE(test.setTolerance(1.0));
  ClassAssignment pass(test, 2);
  ASSERT_TRUE(pass.enterEpisode(1));
  pass.beginEvent(1, 1);
  ASSERT_TRUE(pass.joinClass(0));
  pass.setDegree(0, 0.9);
  pass.recordEvent();
  pass.decideEvent();
  pass.classifyEpisodes();
  computeEpisodeStatistics(test);
  EXPECT_EQ(test.episodeMultipleClassifications, 3u);
  EXPECT_TRUE(std::isfinite(test.episodePrecisionMultiple));
  EXPECT_EQ(test.episodePrecisionMultiple, 0.0);
  EXPECT_EQ(test.episodePrecisionSingle, 1.0);
}

}  // namespace
