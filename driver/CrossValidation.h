// The cross-validation path: all events are joined, shuffled once and cut
// into k folds; each fold learns every run on the events outside it, tests
// on it and writes its report and test results to standard output; then
// every test's means and deviations over the folds are printed
// (CrossValidationSummary). The split ratio, the event percentages and -o
// have no effect on this path.
#ifndef KYRN_DRIVER_CROSSVALIDATION_H_
#define KYRN_DRIVER_CROSSVALIDATION_H_

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"
#include "testing/Tests.h"

// Whether the run group asks for this path: a cross_validation of 1 or
// more (0, the default, and negative values take the single-run path).
bool takesCrossValidationPath(const KyRuns& runs);

// The positions [start, end) of the joined events that one fold tests.
struct FoldRange {
  std::size_t start;
  std::size_t end;
};

// The positions fold `fold` (0 <= fold < k) of `k` >= 1 folds tests out of
// `n` events: m = n / k positions from fold * m. The last n mod k positions
// are tested by no fold; with n < k every fold tests nothing.
FoldRange foldRange(std::size_t n, int32_t k, int32_t fold);

// Fills `training` with the events of `all` outside `range` and `testing`
// with those inside it, both in the order of `all` (both are emptied first).
void cutFold(const EventSet& all, const FoldRange& range, EventSet& training,
             EventSet& testing);

// The results a run's learning leaves in it: the cover, the removed rules,
// the alternative covers, the counts and the times.
struct LearntRunResults {
  RuleSet cover;
  std::vector<RuleSet> alternativeCovers;
  RuleSet removedRules;
  uint32_t uncoveredPositiveWeight;
  uint32_t totalPositiveWeight;
  uint32_t totalNegativeWeight;
  int32_t numPositives;
  int32_t numNegatives;
  double averageStarSize;
  int32_t numStars;
  double cpuSeconds;
  double elapsedSeconds;
};

// The learnt results of every run of a group, by run name, as they stood
// when taken. A fold starts from a copy of the group that the first fold
// learnt; a run that the fold cannot learn (its training events lack a
// class, or the run only tests) must not keep what the first fold learnt
// from events that include this fold's testing events.
class RunResultsSnapshot {
 public:
  // Takes the results of every run of `runs`.
  explicit RunResultsSnapshot(const KyRuns& runs);

  // Puts the taken results back into the runs of `runs` that have them; a
  // run the snapshot lacks is left as it is.
  void restore(KyRuns& runs) const;

 private:
  std::map<std::string, LearntRunResults> results_;
};

// What the folds leave for the summary: one copy of each learnt fold's run
// group and test table (with its test results), element j of both from fold
// j. Both stay empty under -t.
struct FoldStores {
  std::vector<KyRuns> runGroups;
  std::vector<Tests> testTables;
};

// Learns and tests the `k` >= 1 folds of the global `events` in their
// current order (the joined, shuffled set). Fold 0 learns on the global
// `runs` itself, then applies the attribute construction of the group and
// of every run to its testing events and to all of `events`, and brings the
// tests' ignore_events rules from `savedLayout` (the problem's layout right
// after parsing) to the events' layout. Every later fold learns on a copy of
// the global `runs` without any attribute construction, whose runs hold
// their results as they were before fold 0 (`beforeFold0`). Each learnt
// fold writes its report and, unless -nt, its test results to standard
// output, and is appended to `stores`. Under -t nothing is learnt, written
// or stored.
//
// The runs are covered on up to learningThreads() threads: those of a fold
// while the next folds are prepared, at most as many folds under way as
// threads. A fold's report comes when the folds before it are reported,
// preceded by what its learning printed meanwhile, so that the output, the
// rule ids and the random state are those of one fold after another.
void runFolds(int32_t k, SelectorPositions& savedLayout, const RunResultsSnapshot& beforeFold0,
              FoldStores& stores);

// The whole path on the problem store: puts the testing events in front of
// the training events, shuffles them once (randomShuffle, so a given input
// gives the same folds on every invocation), runs the folds of the run
// group's cross_validation, writes "(#" and the summary, which ends with
// "#)". Returns 0. When -o names a report file, `reportName`, first writes
// "Warning: -o <name> is ignored under cross-validation: the report goes to
// standard output" on `err`, so that the missing file is not taken for
// success. When the folds' reports restate names that do not read back as
// themselves, one warning line for them all follows on `err`
// (ReportReadBack.h).
int runCrossValidationPath(SelectorPositions& savedLayout, const std::string& reportName,
                           std::ostream& err = std::cerr);

#endif  // KYRN_DRIVER_CROSSVALIDATION_H_
