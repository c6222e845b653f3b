// The decision on one episode (decideEpisode) and how it is tallied.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "testing/EpisodeDecision.h"
#include "testing/TestStatistics.h"
#include "testing/Tests.h"

namespace {

// One row of the table. The degree list also fixes the number of classes n, and index n stands for
// no model, both as a true class and as a column.
struct DecisionCase {
  const char* what;
  std::vector<double> degrees;  // one per class; the number of classes
  double threshold;
  double limit;
  unsigned trueClass;
  std::vector<unsigned> assigned;  // columns of the confusion row
  unsigned single;
  unsigned correctSingle;
  unsigned correctMultiple;
  unsigned definite;
  // In the table, the bar is the number of assigned classes minus one, or n when the episode goes
  // to no model.
  unsigned bar;  // index of the bar
  bool correct;
};

TEST(EpisodeDecisionTest, DecisionsAndTallies) {
  // In the ties row, both classes reach the best degree 1, so each is a first choice and single is
  // 2; the true class 1 is one of them, so it counts as correct single.
  const DecisionCase cases[] = {
      // Best 1, limit max(0.5, 1 x 0.7): classes 0 and 2; the true class
      // is assigned but is not the first choice.
      {"worked decision", {0.75, 0.0, 1.0}, 0.5, 0.7, 0, {0, 2}, 1, 0, 1, 1, 1, true},
      {"ties are all first choices", {1.0, 1.0, 0.5}, 0.0, 1.0, 1, {0, 1}, 2, 1, 1, 1, 1, true},
      {"a best degree equal to the threshold decides", {0.5, 0.25}, 0.5, 0.5, 1, {0}, 1, 0, 0,
       1, 0, false},
      {"a best degree below the threshold gives no model", {0.49, 0.25}, 0.5, 0.5, 0, {2}, 1, 0,
       0, 0, 2, false},
      {"a best degree of 0 gives no model", {0.0, 0.0}, 0.0, 0.0, 2, {2}, 1, 1, 1, 0, 2, true},
      {"a limit at the threshold assigns every class reaching it", {0.9, 0.3, 0.2}, 0.25, 0.25,
       3, {0, 1}, 1, 0, 0, 1, 1, false},
      {"a threshold of 0 and a limit of 0 assign every class", {0.9, 0.0, 0.2}, 0.0, 0.0, 0,
       {0, 1, 2}, 1, 1, 1, 1, 2, true},
      {"no classes at all: no model, correct", {}, 0.0, 0.0, 0, {0}, 1, 1, 1, 0, 0, true},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned n = static_cast<unsigned>(c.degrees.size());
    ::Test test;
    ASSERT_TRUE(test.setThreshold(c.threshold));
    // Resetting sizes the confusion matrix and the bars for n classes plus no model before the
    // decision writes into them.
    resetEpisodeResults(test, n);
    // Starting from 0 gives the row without classes a best degree of 0.
    double best = 0.0;
    for (double d : c.degrees) best = std::max(best, d);
    EXPECT_EQ(decideEpisode(test, n, c.trueClass, c.degrees, best, c.limit), c.correct);
    // Only the true class's row is written; the loop reaches column n so that the no-model column
    // is checked too.
    for (unsigned j = 0; j <= n; ++j) {
      const bool expected =
          std::find(c.assigned.begin(), c.assigned.end(), j) != c.assigned.end();
      EXPECT_EQ(test.episodeConfusion(c.trueClass, j), expected ? 1u : 0u) << "column " << j;
    }
    EXPECT_EQ(test.episodeMultipleClassifications, c.assigned.size());
    EXPECT_EQ(test.episodeSingleClassifications, c.single);
    EXPECT_EQ(test.episodeCorrectSingle, c.correctSingle);
    EXPECT_EQ(test.episodeCorrectMultiple, c.correctMultiple);
    EXPECT_EQ(test.episodeDefiniteDecisions, c.definite);
    std::vector<std::pair<uint32_t, uint32_t>> bars(n + 1, std::make_pair(0u, 0u));
    (c.correct ? bars[c.bar].first : bars[c.bar].second) = 1;
    EXPECT_EQ(test.episodeBars, bars);
    // The per-class maps hold the true class's correct counts only.
    typedef std::map<uint32_t, uint32_t> Tally;
    // A map gets the true class's key only when that count is nonzero; otherwise it stays empty.
    const Tally mine = {{c.trueClass, 1}};
    EXPECT_EQ(test.classEpisodeCorrectMultiple, c.correctMultiple ? mine : Tally());
    EXPECT_EQ(test.classEpisodeCorrectSingle, c.correctSingle ? mine : Tally());
  }
}

TEST(EpisodeDecisionTest, ResetStartsTheEpisodeResultsAfresh) {
  ::Test test;
  test.episodeTotal = 3;
  test.episodeAccuracyMultiple = 0.5;
  test.episodeDecisionRate = 0.25;
  test.classEpisodeTotals[4] = 1;
  test.episodeBars = {{1, 1}};
  resetEpisodeResults(test, 2);
  EXPECT_EQ(test.episodeTotal, 0u);
  EXPECT_EQ(test.episodeAccuracyMultiple, 0.0);
  EXPECT_EQ(test.episodeDecisionRate, 0.25);  // computed afterwards, not reset
  EXPECT_TRUE(test.classEpisodeTotals.empty());
  // Two classes give a 3 by 3 matrix, the extra row and column being no model.
  EXPECT_EQ(test.episodeConfusion.getData(), std::vector<uint32_t>(9, 0));
  EXPECT_EQ(test.episodeBars, (std::vector<std::pair<uint32_t, uint32_t>>(3, {0, 0})));
}

}  // namespace
