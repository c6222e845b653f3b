#include "driver/CrossValidation.h"

#include <deque>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "driver/CrossValidationSummary.h"
#include "driver/HeldOutput.h"
#include "driver/IgnoreEventsLayout.h"
#include "driver/ReportReadBack.h"
#include "driver/ReportWriter.h"
#include "driver/StreamFormat.h"
#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "learner/LearningDriver.h"
#include "learner/LearningThreads.h"
#include "learner/RunWorkers.h"
#include "representation/Assert.h"
#include "representation/Random.h"
#include "representation/RuleIds.h"

namespace {

// Fold 0, after learning on the global run group: the attribute
// construction of the group and then of every run (in name order) reaches
// the fold's testing events and all joined events, so every later fold,
// which constructs nothing, is cut from events that carry the constructed
// attributes. The tests' ignore_events rules are brought to that layout.
void constructForLaterFolds(EventSet& testing, SelectorPositions& savedLayout) {
  runs.ci_.apply(testing);
  runs.ci_.apply(events);
  for (auto& entry : runs) {
    entry.second.ci_.apply(testing);
    entry.second.ci_.apply(events);
  }
  if (!events.empty()) {
    bringIgnoreEventsToLayout(tests, &savedLayout, events.front().getSelectorPositions());
  }
}

// Removes the attribute construction of the group and of every run.
void clearConstruction(KyRuns& group) {
  group.ci_.clear();
  for (auto& entry : group) entry.second.ci_.clear();
}

}  // namespace

bool takesCrossValidationPath(const KyRuns& runs) { return runs.cross_validation_ >= 1; }

FoldRange foldRange(std::size_t n, int32_t k, int32_t fold) {
  const std::size_t m = n / static_cast<std::size_t>(k);
  const std::size_t start = static_cast<std::size_t>(fold) * m;
  return {start, start + m};
}

void cutFold(const EventSet& all, const FoldRange& range, EventSet& training,
             EventSet& testing) {
  const auto start = all.begin() + static_cast<std::ptrdiff_t>(range.start);
  const auto end = all.begin() + static_cast<std::ptrdiff_t>(range.end);
  training.clear();
  training.reserve(all.size() - (range.end - range.start));
  training.insert(training.end(), all.begin(), start);
  training.insert(training.end(), end, all.end());
  testing.assign(start, end);
}

RunResultsSnapshot::RunResultsSnapshot(const KyRuns& runs) {
  for (const auto& entry : runs) {
    const KyRun& run = entry.second;
    results_[entry.first] = LearntRunResults{run.cover_,
                                             run.alternative_covers_,
                                             run.removed_rules_,
                                             run.uncovered_positive_weight_,
                                             run.total_positive_weight_,
                                             run.total_negative_weight_,
                                             run.num_positives_,
                                             run.num_negatives_,
                                             run.average_star_size_,
                                             run.num_stars_,
                                             run.cpu_seconds_,
                                             run.elapsed_seconds_};
  }
}

void RunResultsSnapshot::restore(KyRuns& runs) const {
  for (auto& entry : runs) {
    const auto saved = results_.find(entry.first);
    if (saved == results_.end()) continue;
    const LearntRunResults& r = saved->second;
    KyRun& run = entry.second;
    run.cover_ = r.cover;
    run.alternative_covers_ = r.alternativeCovers;
    run.removed_rules_ = r.removedRules;
    run.uncovered_positive_weight_ = r.uncoveredPositiveWeight;
    run.total_positive_weight_ = r.totalPositiveWeight;
    run.total_negative_weight_ = r.totalNegativeWeight;
    run.num_positives_ = r.numPositives;
    run.num_negatives_ = r.numNegatives;
    run.average_star_size_ = r.averageStarSize;
    run.num_stars_ = r.numStars;
    run.cpu_seconds_ = r.cpuSeconds;
    run.elapsed_seconds_ = r.elapsedSeconds;
  }
}

namespace {

// A fold after fold 0 on its way: its events and run group, its learning,
// and what it printed while earlier folds were still to be reported.
struct LaterFold {
  LaterFold(int32_t number, const KyRuns& group) : fold(number), runs(group) {}

  int32_t fold;
  EventSet training;
  EventSet testing;
  KyRuns runs;
  GroupLearning learning;
  std::string heldOut;
  std::string heldErr;
  RuleIdPart reportPart = 0;  // with concurrent workers
};

// Cuts fold `fold` of `k` out of the `n` joined events and starts learning
// it on a copy of the global run group without attribute construction,
// whose runs hold their results as they were before fold 0. What the
// learning prints is held when `hold`.
std::unique_ptr<LaterFold> startFold(std::size_t n, int32_t k, int32_t fold,
                                     const RunResultsSnapshot& beforeFold0, RunWorkers& workers,
                                     bool hold) {
  std::unique_ptr<LaterFold> later(new LaterFold(fold, runs));
  cutFold(events, foldRange(n, k, fold), later->training, later->testing);
  clearConstruction(later->runs);
  beforeFold0.restore(later->runs);
  const HeldOutput held(hold, later->heldOut, later->heldErr);
  useStartingFormat(std::cout);
  later->learning.start(later->training, later->runs, true, workers);
  return later;
}

// Writes a learnt fold's report and, unless -nt, its test results, and
// appends the fold to `stores`.
void reportFold(EventSet& training, EventSet& testing, KyRuns& foldRuns, FoldStores& stores) {
  writeOutput(std::cout, training, testing, foldRuns, showEvents);
  Tests foldTests(tests);
  writeTestResults(std::cout, training, testing, foldTests, foldRuns, noTest);
  stores.runGroups.push_back(foldRuns);
  stores.testTables.push_back(std::move(foldTests));
}

// Finishes a later fold once its runs are covered, then reports it.
void finishFold(LaterFold& later, RunWorkers& workers, FoldStores& stores) {
  later.learning.waitCovered();
  // Everything before the fold's report in the sequential order is done.
  const bool finalIds = !workers.concurrent() || enterRuleIdPart(later.reportPart);
  KY_ASSERT(finalIds);
  std::cout << later.heldOut;
  std::cerr << later.heldErr;
  // What the fold prints as its learning ends takes the format its own
  // learning began with, not the one the fold reported before it left.
  useStartingFormat(std::cout);
  later.learning.finish();
  reportFold(later.training, later.testing, later.runs, stores);
  if (workers.concurrent()) leaveRuleIdPart();
}

}  // namespace

void runFolds(int32_t k, SelectorPositions& savedLayout, const RunResultsSnapshot& beforeFold0,
              FoldStores& stores) {
  // Under -t nothing is learnt, written or stored for any fold.
  if (testOnly) return;
  const std::size_t n = events.size();
  const size_t learnt = learntRunCount(runs);
  RunWorkers workers(learnt * static_cast<size_t>(k) > 1 ? learningThreads() : 1);

  // Fold 0 learns on the global run group, which keeps the construction and
  // settings it was copied with before learning.
  {
    EventSet training;
    EventSet testing;
    cutFold(events, foldRange(n, k, 0), training, testing);
    KyRuns foldRuns(runs);
    useStartingFormat(std::cout);
    learnGroup(training, runs, true, workers);
    constructForLaterFolds(testing, savedLayout);
    foldRuns = runs;
    reportFold(training, testing, foldRuns, stores);
  }

  // The later folds learn while those before them are reported: each one
  // is prepared while the runs of the earlier ones are covered, and is
  // reported, with what it printed meanwhile, once the earlier ones are.
  // So the output and the rule ids are those of one fold after another.
  // At most as many folds as threads are under way.
  std::deque<std::unique_ptr<LaterFold>> underWay;
  const auto finishFirst = [&] {
    LaterFold& first = *underWay.front();
    finishFold(first, workers, stores);
    // The random state that learning the folds one after another leaves.
    if (first.fold == k - 1) first.learning.leaveRandomState();
    underWay.pop_front();
  };
  for (int32_t fold = 1; fold < k; ++fold) {
    if (workers.concurrent()) enterRuleIdPart(openRuleIdPart());
    underWay.push_back(startFold(n, k, fold, beforeFold0, workers, !underWay.empty()));
    if (workers.concurrent()) underWay.back()->reportPart = openRuleIdPart();
    while (!underWay.empty() &&
           (underWay.front()->learning.covered() || underWay.size() > workers.threads())) {
      finishFirst();
    }
  }
  while (!underWay.empty()) finishFirst();
}

int runCrossValidationPath(SelectorPositions& savedLayout, const std::string& reportName,
                           std::ostream& err) {
  if (!reportName.empty()) {
    err << "Warning: -o " << reportName
        << " is ignored under cross-validation: the report goes to standard output" << '\n';
  }
  // Events read as testing events are trained and tested like the others.
  events.insert(events.begin(), tevents.begin(), tevents.end());
  randomShuffle(events.begin(), events.end());
  const int32_t k = runs.cross_validation_;
  const RunResultsSnapshot beforeFold0(runs);
  FoldStores stores;
  runFolds(k, savedLayout, beforeFold0, stores);
  // Every fold restates the same names: one line says it for all of them.
  if (!testOnly) warnNotReadBack(err, runs);
  useStartingFormat(std::cout);
  std::cout << "(#" << std::endl;
  CrossValidationSummary summary =
      summarizeFolds(tests, k, stores.testTables, stores.runGroups);
  printCrossValidationSummary(std::cout, summary);
  return 0;
}
