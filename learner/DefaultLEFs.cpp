// The default LEFs of each learning mode.
#include <initializer_list>
#include <utility>

#include "learner/GroupValueTotals.h"
#include "learner/KyLearner.h"
#include "learner/kyfunction.h"

namespace {

// Each pair is a criterion name and the value passed with it to LEF::addCriterion.
typedef std::initializer_list<std::pair<const char*, double>> CriterionList;

// Adds the criteria in list order, so the order in each list is the order in the LEF; an empty
// list leaves the LEF unchanged.
void install(LEF& lef, CriterionList criteria) {
  for (const auto& criterion : criteria) lef.addCriterion(criterion.first, criterion.second);
}

const CriterionList kPartialStarPd = {{"MaxNewPositivesQ", 0.0}, {"MaxNewPositives", 0.0},
                                      {"MinNumSelectors", 0.0},  {"MinComplexity", 0.0},
                                      {"MinCost", 0.0}};
const CriterionList kPartialStar = {{"MaxNewPositives", 0.0}, {"MinNumSelectors", 0.0},
                                    {"MinComplexity", 0.0}, {"MinCost", 0.0}};
const CriterionList kStarQ = {{"MaxQ", 0.3}, {"MaxNewPositives", 0.3}, {"MinNumSelectors", 0.3},
                              {"MinComplexity", 0.3}, {"MinCost", 0.3}};
const CriterionList kStarTf = {{"MaxNewPositives", 0.3}, {"MinNumSelectors", 0.3},
                               {"MinComplexity", 0.3}, {"MinCost", 0.3}};
const CriterionList kSortQ = {{"MaxQ", 0.0}};
const CriterionList kSortTf = {{"MaxPositives", 0.0}};
const CriterionList kNone = {};

}  // namespace

bool KyLearner::setDefaultLEFs(const EventSet& positives, const EventSet& negatives,
                               KyRun& run, bool withTables,
                               const GroupValueTotals* groupTotals) {
  // A run with exceptions_ set learns in MODE_PD instead of MODE_TF; the mode is changed before it
  // is read, so every choice below sees the new mode.
  if (run.exceptions_ && run.mode_ == MODE_TF) run.mode_ = MODE_PD;
  // A zero probe becomes 1; any other value is kept.
  if (run.rule_improvement_np_coverage_probe_ == 0) run.rule_improvement_np_coverage_probe_ = 1;
  const LearningMode mode = run.mode_;

  // A LEF the caller already filled is kept, and only an empty one gets defaults: kPartialStarPd
  // in MODE_PD, kPartialStar in MODE_ATF or MODE_TF, and nothing in other modes.
  if (run.LEF_partial_star_.empty()) {
    install(run.LEF_partial_star_, mode == MODE_PD   ? kPartialStarPd
                                   : mode == MODE_ATF || mode == MODE_TF ? kPartialStar
                                                                          : kNone);
  } else if (mode == MODE_PD && !run.LEF_partial_star_.usesQ()) {
    // In MODE_PD, a given LEF that does not use Q gets MaxNewPositivesQ appended with 1.0.
    run.LEF_partial_star_.addCriterion("MaxNewPositivesQ", 1.0);
  }

  // Set in every mode, whether or not the LEFs were given.
  run.optimize_ranges_on_new_positives_ = true;

  // kStarQ goes to MODE_PD and MODE_ATF, kStarTf to MODE_TF, and nothing to other modes.
  if (run.LEF_star_.empty()) {
    install(run.LEF_star_, mode == MODE_PD || mode == MODE_ATF ? kStarQ
                           : mode == MODE_TF                   ? kStarTf
                                                               : kNone);
  } else if (!run.LEF_star_.usesNewPositives()) {
    // In any mode, a given star LEF without a new-positives criterion gets MaxNewPositives
    // appended with 1.0.
    run.LEF_star_.addCriterion("MaxNewPositives", 1.0);
  }

  // Every mode except MODE_TF sorts by MaxQ, so an empty sort LEF is always filled.
  if (run.LEF_sort_.empty()) install(run.LEF_sort_, mode == MODE_TF ? kSortTf : kSortQ);

  // Without tables the run's distributions and weights stay untouched; every path returns true.
  if (!withTables) return true;
  if (groupTotals != nullptr) {
    computeValueDistributions(positives, negatives, *groupTotals, run.value_distribution_,
                              run.numeric_value_distribution_, run.total_positive_weight_,
                              run.total_negative_weight_);
  } else {
    computeValueDistributions(positives, negatives, run.value_distribution_,
                              run.numeric_value_distribution_, run.total_positive_weight_,
                              run.total_negative_weight_);
  }
  // The uncovered tables start as copies of the full ones.
  run.uncovered_value_distribution_ = run.value_distribution_;
  copyNumericTables(run.numeric_value_distribution_, run.uncovered_numeric_value_distribution_);
  return true;
}
