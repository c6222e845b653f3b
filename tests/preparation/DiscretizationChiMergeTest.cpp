#include "preparation/DiscretizationChiMerge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// x continuous, cls {a, b, none}; runs a [cls=a] and b [cls=b]. Rows are
// "x, cls".
class ChiMergeTest : public ::testing::Test {
 protected:
  ChiMergeTest() {
    x_ = b_.continuous("x");
    b_.nominal("cls", {"a", "b", "none"});
    runs_["a"] = b_.run("[cls=a]", "a");
    runs_["b"] = b_.run("[cls=b]", "b");
  }

  std::vector<double> cuts(const std::vector<std::string>& rows, int maxIntervals,
                           const Attribute* attr = nullptr) {
    EventSet events = b_.events(rows);
    return DiscretizationChiMerge(attr != nullptr ? attr : x_, events, runs_, maxIntervals)
        .getCutPoints();
  }

  ProblemBuilder b_;
  Attribute* x_;
  KyRuns runs_;
};

typedef std::vector<double> Cuts;

const std::vector<std::string> kFourValues = {"1, a", "2, a", "3, b", "4, b"};

TEST_F(ChiMergeTest, CutPoints) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    int maxIntervals;
    Cuts expected;
  } cases[] = {
      // Statistics 0, 2, 0: 1-2 merges (leftmost); then 3, 0: 3-4 merges.
      {"two classes in two intervals", kFourValues, 2, {1, 2.5, 4}},
      {"one interval", kFourValues, 1, {1, 4}},
      {"as many intervals as values", kFourValues, 4, {1, 1.5, 2.5, 3.5, 4}},
      // Every statistic 0: the first interval absorbs its neighbours.
      {"one class everywhere", {"1, a", "2, a", "3, a", "4, a", "5, a"}, 3, {1, 3.5, 4.5, 5}},
      // "*" adds no value and no class weight, "?" and "N/A" neither.
      {"special values", {"1, a", "*, b", "2, a", "?, b", "3, b", "N/A, a", "4, b"}, 2,
       {1, 2.5, 4}},
      {"duplicates dropped, sorted", {"3, a", "1, a", "2, b", "1, b"}, 5, {1, 1.5, 2.5, 3}},
      {"values equal to the request", {"3, a", "1, a", "2, b"}, 3, {1, 1.5, 2.5, 3}},
      {"two values", {"7, a", "5, b"}, 2, {5, 6, 7}},
      {"one value", {"5, a", "5, b", "5, a"}, 2, {5}},
      {"no known value", {"?, a", "N/A, b", "*, a"}, 2, {}},
      {"no events", {}, 2, {}},
      // Statistics 0.75 and 0.75 with weight 1; 1.875 and 0.3125 when the
      // b event at 2 weighs 3.
      {"weights", {"1, a", "2, a", "2, b", "3, b"}, 2, {1, 2.5, 3}},
      {"weight 3", {"1, a", "2, a", "2, b | 3", "3, b"}, 2, {1, 1.5, 3}},
      // Values 1 and 2 hold no class weight: their pair has N = 0 and
      // statistic 0, and merges first.
      {"pair without class weight", {"1, none", "2, none", "3, a", "4, b"}, 2, {1, 3.5, 4}},
      // An event of class "*" counts in both classes: rows (1,0) (1,1)
      // (0,1) as in "weights".
      {"event in two classes", {"1, a", "2, *", "3, b"}, 2, {1, 2.5, 3}},
      // 0 and -0 are one value.
      {"negative and zero", {"-0.5, a", "0, a", "-0, b", "0.5, b"}, 2, {-0.5, 0.25, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cuts(c.rows, c.maxIntervals), c.expected);
  }
}

// Forty events of weight 2 000 000 000: single rows and merged ones weigh
// up to 2e10, far beyond 32 bits, and merge as their weight-1 twins do.
TEST_F(ChiMergeTest, HeavyWeightsAreSummedWithoutWrapping) {
  // Value: events of class a, events of class b.
  const int kRows[][3] = {{1, 10, 0}, {2, 8, 2}, {3, 2, 8}, {4, 0, 10}};
  std::vector<std::string> light;
  std::vector<std::string> heavy;
  for (const auto& row : kRows) {
    for (int c = 0; c < 2; ++c) {
      for (int e = 0; e < row[1 + c]; ++e) {
        const std::string event = std::to_string(row[0]) + (c == 0 ? ", a" : ", b");
        light.push_back(event);
        heavy.push_back(event + " | 2000000000");
      }
    }
  }
  ASSERT_EQ(heavy.size(), 40u);
  for (int maxIntervals : {2, 3}) {
    SCOPED_TRACE(maxIntervals);
    EXPECT_EQ(cuts(heavy, maxIntervals), cuts(light, maxIntervals));
  }
  EXPECT_EQ(cuts(heavy, 2), (Cuts{1, 2.5, 4}));
  EXPECT_EQ(cuts(heavy, 3), (Cuts{1, 2.5, 3.5, 4}));
}

// The midpoint of two neighbouring values stays finite next to the largest
// doubles, so the cut points ascend.
TEST_F(ChiMergeTest, HugeValuesGiveFiniteCutPoints) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    Cuts expected;
  } cases[] = {
      {"both large", {"1e308, a", "1.7e308, b", "-1.7e308, a", "-1e308, a", "0, a"},
       {-1.7e308, 1.35e308, 1.7e308}},
      {"both large negative", {"-1e308, a", "-1.7e308, b", "1.7e308, a", "1e308, a", "0, a"},
       {-1.7e308, -1.35e308, 1.7e308}},
      {"opposite signs", {"1.7e308, a", "-1.7e308, b"}, {-1.7e308, 0, 1.7e308}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cuts(c.rows, 2), c.expected);
  }
}

TEST_F(ChiMergeTest, OnlyContinuousAttributesAreDiscretized) {
  Attribute* i = b_.integer("i");
  Attribute* n = b_.nominal("n", {"p", "q", "r"});
  Attribute* d = b_.discretized("d", {0, 1, 2, 3});
  const std::vector<std::string> rows = {"1, a, 1, p, 0", "2, a, 2, q, 1", "3, b, 3, r, 2"};
  for (const Attribute* attr : {static_cast<const Attribute*>(i), static_cast<const Attribute*>(n),
                                static_cast<const Attribute*>(d)}) {
    SCOPED_TRACE(attr->getName());
    EXPECT_TRUE(cuts(rows, 2, attr).empty());
  }
}

TEST_F(ChiMergeTest, ClassesAreTheRunsWithAConsequent) {
  // A run without consequent is no class, and a class's own condition on
  // the attribute does not restrict its weights.
  runs_["c"] = KyRun();
  const std::vector<std::string> rows = {"1, a", "2, b", "3, a", "4, a"};
  EXPECT_EQ(cuts(rows, 3), (Cuts{1, 1.5, 2.5, 4}));
  runs_["a"] = b_.run("[cls=a][x>=3]", "a");
  EXPECT_EQ(cuts(rows, 3), (Cuts{1, 1.5, 2.5, 4}));
  // Without classes every statistic is 0.
  runs_.clear();
  EXPECT_EQ(cuts(rows, 3), (Cuts{1, 2.5, 3.5, 4}));
}

TEST_F(ChiMergeTest, ChiSquares) {
  EventSet none;
  const DiscretizationChiMerge two(x_, none, runs_, 2);
  EXPECT_EQ(two.chiSquares({{1, 0}, {1, 0}, {0, 1}, {0, 1}}), (std::vector<double>{0, 2, 0}));
  EXPECT_EQ(two.chiSquares({{2, 0}, {0, 1}, {0, 1}}), (std::vector<double>{3, 0}));
  // N = 0, and cells of expected weight 0, add nothing.
  EXPECT_EQ(two.chiSquares({{0, 0}, {0, 0}, {1, 0}}), (std::vector<double>{0, 0}));
  EXPECT_EQ(two.chiSquares({{3, 0}}), std::vector<double>());
  runs_.clear();
  const DiscretizationChiMerge noClasses(x_, none, runs_, 2);
  EXPECT_EQ(noClasses.chiSquares({{}, {}}), (std::vector<double>{0}));
}

// ChiMerge as first stated: every statistic recomputed after each merge,
// the leftmost smallest pair merged, with the class weights counted per
// event.
Cuts referenceChiMerge(const DiscretizationChiMerge& chi, const std::vector<double>& values,
                       const std::vector<int>& classes, int numClasses, int maxIntervals) {
  std::vector<double> distinct = values;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<std::pair<double, double>> intervals;
  std::vector<std::vector<int64_t>> weights;
  for (double v : distinct) {
    intervals.emplace_back(v, v);
    std::vector<int64_t> row(numClasses, 0);
    for (size_t e = 0; e < values.size(); ++e) {
      if (values[e] == v && classes[e] < numClasses) ++row[classes[e]];
    }
    weights.push_back(row);
  }
  while (static_cast<int>(intervals.size()) > maxIntervals) {
    const std::vector<double> statistics = chi.chiSquares(weights);
    size_t best = 0;
    for (size_t i = 1; i < statistics.size(); ++i) {
      if (statistics[i] < statistics[best]) best = i;
    }
    intervals[best].second = intervals[best + 1].second;
    for (int j = 0; j < numClasses; ++j) weights[best][j] += weights[best + 1][j];
    intervals.erase(intervals.begin() + best + 1);
    weights.erase(weights.begin() + best + 1);
  }
  Cuts cuts{intervals.front().first};
  for (size_t i = 0; i + 1 < intervals.size(); ++i) {
    cuts.push_back((intervals[i].second + intervals[i + 1].first) * 0.5);
  }
  cuts.push_back(intervals.back().second);
  return cuts;
}

TEST_F(ChiMergeTest, MergesAsRecomputingEveryStatisticWould) {
  // Few values and classes, so that ties are frequent.
  const char* const kClassNames[] = {"a", "b", "none"};
  std::srand(4711);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const int count = 20 + trial * 5;
    std::vector<double> values;
    std::vector<int> classes;
    std::vector<std::string> rows;
    for (int e = 0; e < count; ++e) {
      values.push_back((std::rand() % (10 + trial)) * 0.5);
      classes.push_back(std::rand() % 3);  // 2 is "none"
      rows.push_back(std::to_string(values.back()) + ", " + kClassNames[classes.back()]);
    }
    EventSet events = b_.events(rows);
    for (int maxIntervals : {1, 2, 3, 6}) {
      const DiscretizationChiMerge chi(x_, events, runs_, maxIntervals);
      EXPECT_EQ(chi.getCutPoints(), referenceChiMerge(chi, values, classes, 2, maxIntervals));
    }
  }
}

}  // namespace
