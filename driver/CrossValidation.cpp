#include "driver/CrossValidation.h"

#include <iostream>
#include <iterator>
#include <utility>

#include "driver/CrossValidationSummary.h"
#include "driver/IgnoreEventsLayout.h"
#include "driver/ReportWriter.h"
#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "learner/KyLearner.h"
#include "representation/Random.h"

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

void runFolds(int32_t k, SelectorPositions& savedLayout, const RunResultsSnapshot& beforeFold0,
              FoldStores& stores) {
  const std::size_t n = events.size();
  for (int32_t fold = 0; fold < k; ++fold) {
    // Under -t nothing is learnt, written or stored for any fold.
    if (testOnly) continue;
    EventSet training;
    EventSet testing;
    cutFold(events, foldRange(n, k, fold), training, testing);
    KyRuns foldRuns(runs);
    if (fold == 0) {
      KyLearner().learn(training, runs, true);
      constructForLaterFolds(testing, savedLayout);
      // The learnt runs; the group keeps the construction and settings it
      // was copied with before learning.
      foldRuns = runs;
    } else {
      clearConstruction(foldRuns);
      beforeFold0.restore(foldRuns);
      KyLearner().learn(training, foldRuns, true);
    }
    writeOutput(std::cout, training, testing, foldRuns, showEvents);
    Tests foldTests(tests);
    writeTestResults(std::cout, training, testing, foldTests, foldRuns, noTest);
    stores.runGroups.push_back(foldRuns);
    stores.testTables.push_back(std::move(foldTests));
  }
}

int runCrossValidationPath(SelectorPositions& savedLayout) {
  // Events read as testing events are trained and tested like the others.
  events.insert(events.begin(), tevents.begin(), tevents.end());
  randomShuffle(events.begin(), events.end());
  const int32_t k = runs.cross_validation_;
  const RunResultsSnapshot beforeFold0(runs);
  FoldStores stores;
  runFolds(k, savedLayout, beforeFold0, stores);
  std::cout << "(#" << std::endl;
  CrossValidationSummary summary =
      summarizeFolds(tests, k, stores.testTables, stores.runGroups);
  printCrossValidationSummary(std::cout, summary);
  return 0;
}
