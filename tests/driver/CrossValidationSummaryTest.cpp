/*
 * Checks how per-fold results turn into the cross-validation summary. summarizeFolds takes the
 * global test table (for the test names), the fold count, and one test table plus one run group
 * per fold; printCrossValidationSummary then writes the block. The fold data is built by hand
 * through Folds rather than learnt, so every printed mean and deviation can be worked out from the
 * numbers set here. As the cases show, deviations divide by the number of folds, and values print
 * with two significant digits.
 */
#include "driver/CrossValidationSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProblemBuilder.h"

namespace {

// Fold results made by hand: per fold, one test table and one run group.
struct Folds {
  // Index j of tables and index j of groups describe the same fold, so the two vectors must always
  // grow together.
  std::vector<Tests> tables;
  std::vector<KyRuns> groups;

  // Appends a fold whose test `name` (running `runNames`) has the given
  // accuracy; the other results are 0.
  ::Test& add(const std::string& name, double pa, const std::vector<std::string>& runNames = {}) {
    // Both vectors grow here, so back() of each names the new fold.
    tables.emplace_back();
    groups.emplace_back();
    ::Test& test = tables.back()[name];
    // The run names let the summary find each run in the fold's group and add that run's rule
    // counts and times to the test's totals.
    test.getRuns() = runNames;
    // Accuracies are fractions that the summary prints times 100, so 0.85 reads as 85.
    test.accuracyMultiple = pa;
    // The other results start at 0, so a case shows only the values it sets itself.
    test.averagedAccuracyMultiple = 0.0;
    test.precisionMultiple = 0.0;
    test.cpuSeconds = 0;
    return test;
  }
};

// The names of the global test table.
Tests named(const std::vector<std::string>& names) {
  Tests tests;
  // operator[] inserts a default Test under each name; the summary needs only the keys.
  for (const std::string& name : names) tests[name];
  return tests;
}

// Folds is taken non-const because summarizeFolds may insert runs into the fold groups, as the
// "missing" run in WholeBlockWithRunTotals shows.
std::string printed(const Tests& tests, int32_t k, Folds& folds) {
  std::ostringstream out;
  printCrossValidationSummary(out, summarizeFolds(tests, k, folds.tables, folds.groups));
  return out.str();
}

// The printed line of `label` (e.g. " Avg PA ").
std::string lineOf(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return "";
  // When the label sits on the last line with no newline, find returns npos and substr runs to the
  // end of the text.
  return text.substr(at, text.find('\n', at) - at);
}

TEST(CrossValidationSummaryTest, AccuracyMeansAndDeviations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> pa;
    const char* line;
  } cases[] = {
      {{0.8, 0.9}, " Avg PA         = 85   \tSigma  = 5"},
      // 100 is written with two significant digits.
      {{1.0, 1.0}, " Avg PA         = 1e+02   \tSigma  = 0"},
      {{0.7}, " Avg PA         = 70   \tSigma  = 0"},
      {{0.0, 0.5, 1.0, 0.5}, " Avg PA         = 50   \tSigma  = 35"},
      {{0.8567}, " Avg PA         = 86   \tSigma  = 0"},
      // An undefined result counts 0, never "nan".
      {{0.6, nan}, " Avg PA         = 30   \tSigma  = 30"},
      {{nan}, " Avg PA         = 0   \tSigma  = 0"},
  };
  // Each case is one test "t" over as many folds as it has accuracies. For {0, 0.5, 1, 0.5} the
  // mean is 50, the squared deviations are 2500, 0, 2500 and 0, and the root of their mean 1250 is
  // 35.4, printed as 35.
  for (const Case& c : cases) {
    Folds folds;
    for (double pa : c.pa) folds.add("t", pa);
    const std::string text = printed(named({"t"}), static_cast<int32_t>(c.pa.size()), folds);
    EXPECT_EQ(lineOf(text, " Avg PA "), c.line) << c.pa.size() << " folds, " << c.pa[0];
    // An undefined accuracy must not leak into any line of the block.
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  }
}

TEST(CrossValidationSummaryTest, WholeBlockWithRunTotals) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  b.continuous("x", 0, 10);
  // Per fold: the test lists run "a" twice and a run no group holds.
  Folds folds;
  const std::vector<std::string> runNames = {"a", "missing", "a"};
  // These are the rules of one copy of "a". Doubled, the folds total 2 and 6 rules: mean 4,
  // deviation 2.
  const int rules[] = {1, 3};
  // Doubled, the learn times are 1 and 3 seconds: mean 2, deviation 1. The test times 3 and 1 give
  // the same mean and deviation.
  const double learnTimes[] = {0.5, 1.5};
  const int testSeconds[] = {3, 1};
  double complexity[2];
  for (int j = 0; j < 2; ++j) {
    ::Test& test = folds.add("t", j == 0 ? 0.5 : 0.75, runNames);
    test.averagedAccuracyMultiple = 0.6;
    test.precisionMultiple = j == 0 ? 0.2 : 0.4;
    test.cpuSeconds = testSeconds[j];
    KyRun& run = folds.groups.back()["a"];
    run.cover_ = b.rules(j == 0 ? std::vector<std::string>{"[color=red][x<=4]"}
                                : std::vector<std::string>{"[color=red]", "[x>=2]",
                                                           "[color=green,blue][x=1..3]"});
    ASSERT_EQ(static_cast<int>(run.cover_.size()), rules[j]);
    run.cpu_seconds_ = learnTimes[j];
    // Complexity uses the run's own weights. With the doubling, fold totals are 2·c0 and 2·c1, so
    // the mean is c0 + c1 and the deviation is |c1 − c0|.
    complexity[j] = run.cover_.complexity(run.complexity_weights_.data());
  }
  // A second test, defined first: printed after "t" all the same, and
  // without run names its run totals are 0.
  for (int j = 0; j < 2; ++j) folds.tables[j]["s"].accuracyMultiple = 1.0;
  for (int j = 0; j < 2; ++j) folds.tables[j]["s"].cpuSeconds = 0;

  std::ostringstream cx;
  // Two significant digits, matching the summary's own printing.
  cx.precision(2);
  cx << complexity[0] + complexity[1] << "   \tSigma  = "
     << std::fabs(complexity[1] - complexity[0]);
  // PA of 0.5 and 0.75 gives a mean of 62.5 and a deviation of 12.5, printed as 62 and 12. The
  // block lists s before t, although named lists t first.
  const std::string text = printed(named({"t", "s"}), 2, folds);
  EXPECT_EQ(text,
            "Results for test s\n"
            " Avg PA         = 1e+02   \tSigma  = 0\n"
            " Avg PAw        = 0   \tSigma  = 0\n"
            " Avg Precision  = 0   \tSigma  = 0\n"
            " Avg Num Rules  = 0   \tSigma  = 0\n"
            " Avg Num Conds  = 0   \tSigma  = 0\n"
            " Avg Complexity = 0   \tSigma  = 0\n"
            " Avg Learn Time = 0   \tSigma  = 0\n"
            " Avg Test Time  = 0   \tSigma  = 0\n"
            "\n"
            "Results for test t\n"
            " Avg PA         = 62   \tSigma  = 12\n"
            " Avg PAw        = 60   \tSigma  = 0\n"
            " Avg Precision  = 30   \tSigma  = 10\n"
            // "a" counts twice: 2 and 6 rules, 4 and 8 selectors.
            " Avg Num Rules  = 4   \tSigma  = 2\n"
            " Avg Num Conds  = 6   \tSigma  = 2\n"
            " Avg Complexity = " + cx.str() + "\n"
            " Avg Learn Time = 2   \tSigma  = 1\n"
            " Avg Test Time  = 2   \tSigma  = 1\n"
            "\n"
            "#)\n");
  // The run a fold lacks was looked up, and so inserted, in its group.
  EXPECT_EQ(folds.groups[1].count("missing"), 1u);
  // The inserted run is default-built with an empty cover, so it adds no rules to the totals.
  EXPECT_TRUE(folds.groups[1].at("missing").cover_.empty());
}

TEST(CrossValidationSummaryTest, OneFoldHasNoDeviation) {
  ProblemBuilder b;
  b.continuous("x", 0, 10);
  Folds folds;
  ::Test& test = folds.add("t", 0.42, {"r"});
  test.averagedAccuracyMultiple = 0.3;
  test.precisionMultiple = 0.9;
  test.cpuSeconds = 7;
  KyRun& run = folds.groups.back()["r"];
  run.cover_ = b.rules({"[x<=4]", "[x>=6]"});
  run.cpu_seconds_ = 0.25;
  const std::string text = printed(named({"t"}), 1, folds);
  std::istringstream lines(text);
  std::string line;
  int values = 0;
  while (std::getline(lines, line)) {
    // Only value lines start with " Avg ". Each must end with a zero deviation, since a single
    // fold has nothing to deviate from.
    if (line.rfind(" Avg ", 0) != 0) continue;
    ++values;
    EXPECT_EQ(line.substr(line.size() - 11), "\tSigma  = 0") << line;
  }
  // Eight value lines per test, from PA through test time.
  EXPECT_EQ(values, 8);
  // Two rules, because "r" is listed only once.
  EXPECT_EQ(lineOf(text, " Avg Num Rules"), " Avg Num Rules  = 2   \tSigma  = 0");
  EXPECT_EQ(lineOf(text, " Avg Learn Time"), " Avg Learn Time = 0.25   \tSigma  = 0");
  EXPECT_EQ(lineOf(text, " Avg Test Time"), " Avg Test Time  = 7   \tSigma  = 0");
}

TEST(CrossValidationSummaryTest, NoStoredFoldLeavesOnlyTheEnd) {
  Folds folds;
  // k is 3, but no fold table was stored, so no test gets a mean or a variance.
  CrossValidationSummary summary = summarizeFolds(named({"t"}), 3, folds.tables, folds.groups);
  EXPECT_TRUE(summary.testMeans.empty());
  EXPECT_TRUE(summary.testVariances.empty());
  std::ostringstream out;
  // This precision differs from the summary's two digits, which shows that the printer puts the
  // caller's value back.
  out.precision(6);
  printCrossValidationSummary(out, summary);
  EXPECT_EQ(out.str(), "#)\n");
  // The stream's precision is the caller's again.
  EXPECT_EQ(out.precision(), 6);
}

}  // namespace
