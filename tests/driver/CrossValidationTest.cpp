/*
 * Tests the cross-validation driver at three depths. The first is the fold arithmetic in foldRange
 * and cutFold. The second is the whole program run on problem files through runProgram, with
 * standard output captured. The third is the fold loop runFolds on a parsed problem, with each
 * fold's run group and test table kept in FoldStores. The program and loop tests work on
 * process-wide state: the parsed runs, tests and events, the shuffle generator, and option globals
 * such as testOnly and noTest. Each fixture therefore resets that state around its test. A fold
 * tests one contiguous block of the event order and trains on every event outside it.
 */
#include "driver/CrossValidation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Program.h"
#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "representation/Random.h"
#include "tests/support/InputText.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/ReportText.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CrossValidationTest, FoldRanges) {
  struct Case {
    size_t n;
    int32_t k;
    std::vector<FoldRange> folds;
  } cases[] = {
      // The last n mod k positions are tested by no fold.
      {10, 3, {{0, 3}, {3, 6}, {6, 9}}},
      {9, 3, {{0, 3}, {3, 6}, {6, 9}}},
      {10, 10, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}},
      {7, 1, {{0, 7}}},
      // Fewer events than folds: every fold tests nothing.
      {2, 3, {{0, 0}, {0, 0}, {0, 0}}},
      {0, 2, {{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    for (int32_t i = 0; i < c.k; ++i) {
      // Each fold spans n / k positions starting at i * (n / k), in integer division. For n 10 and
      // k 3 the size is 3, so fold 2 spans 6 to 9. For n 2 the size is 0, so every fold is empty.
      const FoldRange range = foldRange(c.n, c.k, i);
      EXPECT_EQ(range.start, c.folds[i].start) << c.n << "/" << c.k << " fold " << i;
      EXPECT_EQ(range.end, c.folds[i].end) << c.n << "/" << c.k << " fold " << i;
    }
  }
}

// The x values of the events, in order.
std::string values(const EventSet& set) {
  std::string text;
  // Each event's first range lower bound, cut to an int, gives one digit per event, since x runs
  // from 0 to 9.
  for (const Event& e : set) text += std::to_string(static_cast<int>(e.getRanges()[0].getLower()));
  return text;
}

TEST(CrossValidationTest, CuttingKeepsTheOrder) {
  ProblemBuilder b;
  b.continuous("x", 0, 10);
  const EventSet all = b.events({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  struct Case {
    FoldRange range;
    const char* training;
    const char* testing;
  } cases[] = {
      {{0, 3}, "3456789", "012"},
      {{3, 6}, "0126789", "345"},
      // Position 9 trains in every fold of 3.
      {{6, 9}, "0123459", "678"},
      {{0, 0}, "0123456789", ""},
      {{0, 10}, "", "0123456789"},
  };
  // Both sets start with a stray event "5", and the same two sets are reused for every case.
  // Matching results therefore show that cutFold replaces the contents rather than appending to
  // them.
  EventSet training = b.events({"5"});
  EventSet testing = b.events({"5"});
  for (const Case& c : cases) {
    cutFold(all, c.range, training, testing);
    EXPECT_EQ(values(training), c.training) << c.range.start;
    EXPECT_EQ(values(testing), c.testing) << c.range.start;
  }
}

// Two classes over one attribute; three folds.
const char kProblem[] =
    "attributes {\n"
    "  x nominal { a, b, c, d }\n"
    "  class nominal { yes, no }\n"
    "}\n"
    "runs {\n"
    "  output = class\n"
    "  random_seed = 7\n"
    "  cross_validation = 3\n"
    "  split_events = 0.5\n"
    "  events_percentage = 0.5\n"
    "  r_no { consequent = [class = no] }\n"
    "  r_yes { consequent = [class = yes] }\n"
    "}\n"
    "tests { t { runs = r_yes, r_no } }\n"
    "events {\n"
    "  a, yes\n"
    "  b, no\n"
    "  c, yes\n"
    "  d, no\n"
    "}\n"
    "tevents {\n"
    "  a, yes\n"
    "  d, no\n"
    "}\n";

// Runs the program on "kyrn" and args from a fresh store and a fresh
// shuffle generator (as a new process starts), standard output captured
// into `out`.
int runKyrn(const std::vector<std::string>& args, std::string& out) {
  // Clearing the store and resetting the shuffle makes each call start as a new process would.
  // SameInputGivesTheSameOutput relies on this.
  resetInputState();
  resetShuffleGenerator();
  std::vector<const char*> argv{"kyrn"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream captured;
  // The console buffer is put back before returning. Otherwise later output would go to the buffer
  // of a stream that no longer exists.
  std::streambuf* console = std::cout.rdbuf(captured.rdbuf());
  const int code = runProgram(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(console);
  out = captured.str();
  return code;
}

// The output without what depends on the clock or on the process: the
// values of timing lines and rule ids.
std::string masked(const std::string& text) {
  // The values after these labels come from the clock, so only the label is kept, followed by
  // "<time>".
  static const char* const labels[] = {"System (CPU) time  = ", "User (Total) time  = ",
                                       "Avg Learn Time = ", "Avg Test Time  = "};
  static const char* const testTimes[] = {" of System (CPU) time ", " of User (Total) time "};
  std::istringstream lines(maskRuleIds(text));
  std::string result;
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* label : labels) {
      const size_t at = line.find(label);
      if (at != std::string::npos) line = line.substr(0, at + std::string(label).size()) + "<time>";
    }
    for (const char* tail : testTimes) {
      // A line holding a test-time tail keeps only "<time>" and the tail; anything else on that
      // line, before or after, is dropped.
      if (line.size() > std::string(tail).size() && line.find(tail) != std::string::npos) {
        line = std::string("<time>") + tail;
      }
    }
    result += line + '\n';
  }
  return result;
}

// Occurrences of `what` in `text`.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  // Searching again from at + 1 counts overlapping occurrences as well.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CrossValidationPathTest : public ::testing::Test {
 protected:
  // The program leaves its parsed state in globals. Clearing it here keeps that state from
  // reaching the next test.
  ~CrossValidationPathTest() override { resetInputState(); }
  TempDir dir_;
};

TEST_F(CrossValidationPathTest, EveryFoldReportsAndTestsThenTheSummary) {
  const std::string file = dir_.write("p.kyrn", kProblem);
  std::string out;
  // kProblem sets a split ratio and a subsample share; the counts below show that neither is
  // applied on the cross-validation path.
  ASSERT_EQ(runKyrn({file}, out), 0);
  EXPECT_EQ(out.rfind("# -- Opening file " + file + "\n# -- Done Parsing\n# -- Output Generated", 0),
            0u);
  // No split, subsampling, count lines or report file on this path.
  EXPECT_EQ(count(out, "# -- Output Generated by KYRN\n"), 3);
  EXPECT_EQ(count(out, "# -- Number of Events"), 0);
  EXPECT_EQ(count(out, "# Creating file"), 0);
  // The 6 events joined, 2 tested per fold.
  EXPECT_EQ(count(out, "Total Events                           = 2\n"), 3);
  EXPECT_EQ(events.size(), 6u);
  // The summary block opens with "(#" directly after a closing "#)".
  const size_t summary = out.find("#)\n(#\nResults for test t\n Avg PA         = ");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 5), "\n\n#)\n");
  // The global tests hold no results of the folds.
  EXPECT_EQ(tests.at("t").totalEvents, 0u);
}

TEST_F(CrossValidationPathTest, SameInputGivesTheSameOutput) {
  const std::string file = dir_.write("p.kyrn", kProblem);
  std::string first;
  std::string second;
  // Running twice with "-events" compares whatever that option adds to the output. runKyrn resets
  // the shuffle generator each time, so the masked texts must match line for line.
  ASSERT_EQ(runKyrn({"-events", file}, first), 0);
  ASSERT_EQ(runKyrn({"-events", file}, second), 0);
  EXPECT_EQ(masked(first), masked(second));
  EXPECT_NE(masked(first).find(" Avg Learn Time = <time>\n"), std::string::npos);
}

TEST_F(CrossValidationPathTest, TestOnlyGivesAnEmptySummary) {
  const std::string file = dir_.write("p.kyrn", kProblem);
  std::string out;
  ASSERT_EQ(runKyrn({"-t", file}, out), 0);
  // With -t no fold output appears at all, only the opening lines and an empty summary.
  EXPECT_EQ(out, "# -- Opening file " + file + "\n# -- Done Parsing\n(#\n#)\n");
}

TEST_F(CrossValidationPathTest, NoTestsGiveAnEmptySummary) {
  std::string problem = kProblem;
  const std::string testsSection = "tests { t { runs = r_yes, r_no } }\n";
  // Without a tests section, each fold still writes its output, but there is nothing to summarize.
  problem.replace(problem.find(testsSection), testsSection.size(), "");
  const std::string file = dir_.write("p.kyrn", problem);
  std::string out;
  ASSERT_EQ(runKyrn({file}, out), 0);
  EXPECT_EQ(count(out, "# -- Output Generated by KYRN\n"), 3);
  EXPECT_EQ(out.substr(out.size() - 10), "\n}\n\n(#\n#)\n");
}

TEST_F(CrossValidationPathTest, OutputFileIsIgnored) {
  const std::string file = dir_.write("p.kyrn", kProblem);
  std::string out;
  ASSERT_EQ(runKyrn({"-o", dir_.file("report.out"), file}, out), 0);
  // On this path the -o name is read, but no report file is created.
  EXPECT_FALSE(std::ifstream(dir_.file("report.out")).good());
  EXPECT_EQ(count(out, "# -- Output Generated by KYRN\n"), 3);
  EXPECT_EQ(count(out, "Results for test t\n"), 1);
  EXPECT_EQ(count(out, "# Creating file"), 0);
}

TEST_F(CrossValidationPathTest, FewerEventsThanFoldsTestOnTheTrainingEvents) {
  std::string problem = kProblem;
  // Everything from the first "events {" on, test events included, is replaced by two events. Two
  // positions over three folds give every fold an empty range, so each fold reports its 2 training
  // events.
  problem = problem.substr(0, problem.find("events {")) + "events {\n  a, yes\n  b, no\n}\n";
  const std::string file = dir_.write("p.kyrn", problem);
  std::string out;
  ASSERT_EQ(runKyrn({file}, out), 0);
  EXPECT_EQ(count(out, "Total Events                           = 2\n"), 3);
}

TEST_F(CrossValidationPathTest, TenFoldsOverAThousandRows) {
  // The example data set: 1000 bare rows, ten folds of 100 events.
  std::string out;
  // The paths are relative, so the test must run from a directory next to the one holding
  // examples.
  ASSERT_EQ(runKyrn({"../examples/machines.kyrn", "../examples/machines.data"}, out), 0);
  EXPECT_EQ(count(out, "# -- Output Generated by KYRN\n"), 10);
  EXPECT_EQ(count(out, "Total Events                           = 100\n"), 10);
  const size_t summary = out.find("#)\n(#\nResults for test inspection\n");
  ASSERT_NE(summary, std::string::npos);
  std::istringstream lines(out.substr(summary));
  std::string line;
  int values = 0;
  while (std::getline(lines, line)) {
    if (line.rfind(" Avg ", 0) == 0 && line.find("   \tSigma  = ") != std::string::npos) ++values;
  }
  EXPECT_EQ(values, 8);
  // No undefined number anywhere ("maintenance" holds the letters).
  EXPECT_FALSE(std::regex_search(out, std::regex("[^a-z]-?nan"))) << out.substr(summary);
  EXPECT_EQ(out.substr(out.size() - 5), "\n\n#)\n");
}

// The fold loop on events in a known order: a (yes), b (no), c (yes), with
// one event per fold.
class FoldLoopTest : public ::testing::Test {
 protected:
  // Parses the problem with its output thrown away, then sets the option globals the fold loop
  // reads: test-only mode off, noTest on, events not shown.
  FoldLoopTest() {
    const std::string problem =
        "attributes { x nominal { a, b, c }  w continuous 0, 9  class nominal { yes, no } }\n"
        "runs {\n"
        "  output = class\n"
        "  define twice = w * 2\n"
        "  r_no { consequent = [class = no] }\n"
        "  r_yes { consequent = [class = yes] }\n"
        "}\n"
        "events { a, 1, yes\n b, 2, no\n c, 3, yes }\n";
    std::ostringstream ignored;
    std::streambuf* console = std::cout.rdbuf(ignored.rdbuf());
    const bool accepted = parseResult({problem}) == "accepted";
    std::cout.rdbuf(console);
    EXPECT_TRUE(accepted);
    testOnly = false;
    noTest = true;
    showEvents = false;
  }
  ~FoldLoopTest() override {
    noTest = false;
    resetInputState();
  }

  // Runs the three folds with standard output dropped.
  void runThreeFolds() {
    // Both the layout and the snapshot are taken from the parsed state before any fold runs. The
    // snapshot is what fold 1 falls back to below.
    savedLayout_ = selectorPositions;
    const RunResultsSnapshot beforeFold0(runs);
    std::ostringstream ignored;
    std::streambuf* console = std::cout.rdbuf(ignored.rdbuf());
    runFolds(3, savedLayout_, beforeFold0, stores_);
    std::cout.rdbuf(console);
  }

  SelectorPositions savedLayout_;
  FoldStores stores_;
};

TEST_F(FoldLoopTest, AFoldThatCannotLearnARunKeepsNothingOfTheFirstFold) {
  runThreeFolds();
  // One run group and one test table per fold.
  ASSERT_EQ(stores_.runGroups.size(), 3u);
  ASSERT_EQ(stores_.testTables.size(), 3u);
  // Folds 0 and 2 train on a yes and a no event and learn both runs.
  for (int fold : {0, 2}) {
    // With one event per fold, fold 0 trains on b and c, fold 1 on a and c, and fold 2 on a and b.
    // For r_no the single "no" event is the one positive, and the "yes" event is the one negative.
    const KyRun& run = stores_.runGroups[fold].at("r_no");
    EXPECT_FALSE(run.cover_.empty()) << fold;
    EXPECT_EQ(run.num_positives_, 1) << fold;
    EXPECT_EQ(run.num_negatives_, 1) << fold;
    EXPECT_EQ(run.total_positive_weight_, 1u) << fold;
  }
  // Fold 1 trains on the two yes events: neither run can be learnt, and
  // both hold what they held before fold 0, not fold 0's results.
  for (const char* name : {"r_no", "r_yes"}) {
    const KyRun& run = stores_.runGroups[1].at(name);
    // A default-built KyRun holds the same results as the parsed, unlearnt runs that the snapshot
    // took before fold 0.
    const KyRun parsed;
    EXPECT_TRUE(run.cover_.empty()) << name;
    EXPECT_TRUE(run.removed_rules_.empty()) << name;
    EXPECT_TRUE(run.alternative_covers_.empty()) << name;
    EXPECT_EQ(run.num_positives_, parsed.num_positives_) << name;
    EXPECT_EQ(run.num_negatives_, parsed.num_negatives_) << name;
    EXPECT_EQ(run.total_positive_weight_, parsed.total_positive_weight_) << name;
    EXPECT_EQ(run.total_negative_weight_, parsed.total_negative_weight_) << name;
    EXPECT_EQ(run.uncovered_positive_weight_, parsed.uncovered_positive_weight_) << name;
    EXPECT_EQ(run.num_stars_, parsed.num_stars_) << name;
    EXPECT_EQ(run.average_star_size_, parsed.average_star_size_) << name;
    EXPECT_EQ(run.cpu_seconds_, parsed.cpu_seconds_) << name;
    EXPECT_EQ(run.elapsed_seconds_, parsed.elapsed_seconds_) << name;
  }
  // Fold 0 learnt on the global group itself.
  EXPECT_FALSE(runs.at("r_no").cover_.empty());
}

TEST_F(FoldLoopTest, OnlyTheFirstFoldConstructs) {
  // The parsed group starts with a non-empty ci_, so any emptiness seen afterwards comes from the
  // loop.
  ASSERT_FALSE(runs.ci_.empty());
  runThreeFolds();
  // Fold 0's group keeps the construction it was copied with; the later
  // folds construct nothing.
  EXPECT_FALSE(stores_.runGroups[0].ci_.empty());
  EXPECT_TRUE(stores_.runGroups[1].ci_.empty());
  EXPECT_TRUE(stores_.runGroups[2].ci_.empty());
  EXPECT_FALSE(runs.ci_.empty());
}

TEST_F(FoldLoopTest, TestOnlyStoresNothing) {
  // testOnly is reset right after the loop, because the fixture's destructor restores noTest but
  // not testOnly.
  testOnly = true;
  runThreeFolds();
  testOnly = false;
  EXPECT_TRUE(stores_.runGroups.empty());
  EXPECT_TRUE(stores_.testTables.empty());
  EXPECT_TRUE(runs.at("r_no").cover_.empty());
}

TEST(RunResultsSnapshotTest, PutsBackTheResultsOfTheRunsItTook) {
  ProblemBuilder b;
  b.nominal("x", {"a", "b"});
  KyRuns group;
  KyRun& kept = group["kept"];
  kept.cover_ = b.rules({"[x=a]"});
  kept.removed_rules_ = b.rules({"[x=b]"});
  kept.alternative_covers_.push_back(b.rules({"[x=b]"}));
  kept.num_positives_ = 4;
  kept.cpu_seconds_ = 1.5;
  // The snapshot is taken after these results are set, so restore must bring back exactly these
  // values.
  const RunResultsSnapshot snapshot(group);

  kept.cover_ = b.rules({"[x=b]", "[x=a]"});
  kept.removed_rules_.clear();
  kept.alternative_covers_.clear();
  kept.num_positives_ = 9;
  kept.num_negatives_ = 3;
  kept.cpu_seconds_ = 0.25;
  // maxstar_ also changes after the snapshot; restore leaves it as it is.
  kept.maxstar_ = 7;
  group["new"].num_positives_ = 5;
  snapshot.restore(group);

  EXPECT_EQ(kept.cover_.size(), 1u);
  EXPECT_EQ(kept.removed_rules_.size(), 1u);
  EXPECT_EQ(kept.alternative_covers_.size(), 1u);
  EXPECT_EQ(kept.num_positives_, 4);
  // num_negatives_ returns to 0, its value when the snapshot was taken, not the 3 set afterwards.
  EXPECT_EQ(kept.num_negatives_, 0);
  EXPECT_EQ(kept.cpu_seconds_, 1.5);
  // Settings are not results; a run the snapshot lacks stays as it is.
  EXPECT_EQ(kept.maxstar_, 7);
  EXPECT_EQ(group["new"].num_positives_, 5);
}

}  // namespace
