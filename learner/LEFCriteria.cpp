// The fifteen criteria: their names and how each fills its statistic.
#include "learner/KyRun.h"
#include "learner/LEFCriterion.h"

namespace {

// A Q value counts as computed once it is above -10.
bool qUnknown(double q) { return q <= -10.0; }

}  // namespace

LEFCriterionMinNumSelectors::LEFCriterionMinNumSelectors(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MIN_NUM_SELECTORS, "MinNumSelectors", tolerance) {}

// Nothing is stored for this criterion: its ordering value is the complex's selector count, which
// trim, sort and best read directly, so evaluation leaves the rule untouched and reports success.
bool LEFCriterionMinNumSelectors::evaluateRule(Rule&, const EventSet&, const EventSet&, KyRun&,
                                               const EventSetPtr*, bool, bool, bool, bool) {
  return true;
}

LEFCriterionMaxNumSelectors::LEFCriterionMaxNumSelectors(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_NUM_SELECTORS, "MaxNumSelectors", tolerance) {}

// As with MinNumSelectors, the value comes straight from conditionSelectors at ranking time, so
// there is nothing to compute here; only the direction of the ranking differs.
bool LEFCriterionMaxNumSelectors::evaluateRule(Rule&, const EventSet&, const EventSet&, KyRun&,
                                               const EventSetPtr*, bool, bool, bool, bool) {
  return true;
}

LEFCriterionMinCost::LEFCriterionMinCost(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MIN_COST, "MinCost", tolerance) {}

// A c below 1 is treated as not yet computed, and once set it is kept. A rule whose mean attribute
// cost is itself below 1 is therefore recomputed on every call. trim and partition cut by this
// stored c, while sorting and best use the live conditionAverageCost, so an unevaluated rule's c
// decides its place in the band.
bool LEFCriterionMinCost::evaluateRule(Rule& rule, const EventSet&, const EventSet&, KyRun&,
                                       const EventSetPtr*, bool, bool, bool, bool) {
  if (rule.c < 1.0) rule.c = rule.conditionAverageCost();
  return true;
}

LEFCriterionMaxPositives::LEFCriterionMaxPositives(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_POSITIVES, "MaxPositives", tolerance) {}

// Passes significance as false, so p, coveredPositives, s and the exception's positive count are
// refilled only when p < 0, when keepPositives finds the list empty, or when force is set. With
// estimate, p and n are copied from ep and en instead.
bool LEFCriterionMaxPositives::evaluateRule(Rule& rule, const EventSet& positives,
                                            const EventSet& negatives, KyRun& run,
                                            const EventSetPtr* uncoveredPositives,
                                            bool keepPositives, bool keepNegatives,
                                            bool estimate, bool force) {
  return countPositives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                        keepNegatives, estimate, force, false);
}

LEFCriterionMinNegatives::LEFCriterionMinNegatives(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MIN_NEGATIVES, "MinNegatives", tolerance) {}

// n is counted leniently, so events with "?" or "*" on a constrained attribute count as covered.
// With estimate, both p and n are taken from ep and en.
bool LEFCriterionMinNegatives::evaluateRule(Rule& rule, const EventSet& positives,
                                            const EventSet& negatives, KyRun& run,
                                            const EventSetPtr* uncoveredPositives,
                                            bool keepPositives, bool keepNegatives,
                                            bool estimate, bool force) {
  return countNegatives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                        keepNegatives, estimate, force);
}

LEFCriterionMaxNewPositives::LEFCriterionMaxNewPositives(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_NEW_POSITIVES, "MaxNewPositives", tolerance) {}

// np is counted over the uncovered list. With estimate off and a null list, the call returns false
// and leaves np as it was.
bool LEFCriterionMaxNewPositives::evaluateRule(Rule& rule, const EventSet& positives,
                                               const EventSet& negatives, KyRun& run,
                                               const EventSetPtr* uncoveredPositives,
                                               bool keepPositives, bool keepNegatives,
                                               bool estimate, bool force) {
  return countNewPositives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                           keepNegatives, estimate, force);
}

LEFCriterionMaxQ::LEFCriterionMaxQ(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_Q, "MaxQ", tolerance) {}

bool LEFCriterionMaxQ::evaluateRule(Rule& rule, const EventSet& positives,
                                    const EventSet& negatives, KyRun& run,
                                    const EventSetPtr* uncoveredPositives, bool keepPositives,
                                    bool keepNegatives, bool estimate, bool force) {
  // The stored q stands unless it is still unknown (at most -10) or a keep flag or force asks
  // again. In that case false tells the caller that nothing changed.
  if (!(qUnknown(rule.q) || keepPositives || keepNegatives || force)) return false;
  // Each count still applies its own guard. When q is unknown but p and n are already known, no
  // event is visited and q is only recomputed from the stored pair.
  countNegatives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                 keepNegatives, estimate, force);
  countPositives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                 keepNegatives, estimate, force, false);
  // Negative counts are read as 0. For example, with P = 10, N = 10, p = 5, n = 0 and w = 0.5: cov
  // = 0.5, cons = (1 - 0.5) * 2 = 1, so q = 0.5.
  rule.q = qualityOf(run, rule.p, rule.n);
  return true;
}

LEFCriterionMaxNewPositivesQ::LEFCriterionMaxNewPositivesQ(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_NEW_POSITIVES_Q, "MaxNewPositivesQ", tolerance) {}

bool LEFCriterionMaxNewPositivesQ::evaluateRule(Rule& rule, const EventSet& positives,
                                                const EventSet& negatives, KyRun& run,
                                                const EventSetPtr* uncoveredPositives,
                                                bool keepPositives, bool keepNegatives,
                                                bool estimate, bool force) {
  // The same guard as MaxQ, on npq. The new-positive count replaces p in the quality, so a rule
  // can score high here while covering positives already covered by other rules.
  if (!(qUnknown(rule.npq) || keepPositives || keepNegatives || force)) return false;
  countNegatives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                 keepNegatives, estimate, force);
  countNewPositives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                    keepNegatives, estimate, force);
  // With np = 0 (no uncovered positive covered), computeQ returns -1 whatever n is.
  rule.npq = qualityOf(run, rule.np, rule.n);
  return true;
}

LEFCriterionMaxEstimatedPositives::LEFCriterionMaxEstimatedPositives(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_ESTIMATED_POSITIVES, "MaxEstimatedPositives",
                         tolerance) {}

bool LEFCriterionMaxEstimatedPositives::evaluateRule(Rule& rule, const EventSet&,
                                                     const EventSet&, KyRun& run,
                                                     const EventSetPtr*, bool, bool, bool,
                                                     bool) {
  // Reads only the run's full value tables and ignores the events and flags. ep is re-estimated
  // only while it is below 1, so an estimate of 0 is redone on every call; the result is always
  // true.
  return estimatePositives(rule, run);
}

LEFCriterionMaxEstimatedNewPositives::LEFCriterionMaxEstimatedNewPositives(
    const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_ESTIMATED_NEW_POSITIVES, "MaxEstimatedNewPositives",
                         tolerance) {}

bool LEFCriterionMaxEstimatedNewPositives::evaluateRule(Rule& rule, const EventSet&,
                                                        const EventSet&, KyRun& run,
                                                        const EventSetPtr*, bool, bool, bool,
                                                        bool) {
  // Re-estimates while enp is below 1 and overwrites en from the uncovered tables as well. An en
  // left by an earlier full-table estimate is therefore replaced.
  return estimateNewPositives(rule, run);
}

LEFCriterionMinEstimatedNegatives::LEFCriterionMinEstimatedNegatives(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MIN_ESTIMATED_NEGATIVES, "MinEstimatedNegatives",
                         tolerance) {}

bool LEFCriterionMinEstimatedNegatives::evaluateRule(Rule& rule, const EventSet&,
                                                     const EventSet&, KyRun& run,
                                                     const EventSetPtr*, bool, bool, bool,
                                                     bool) {
  // Writes both ep and en from the full tables, re-estimating while en is below 1. A rule
  // estimated to cover no negative is estimated again on each call.
  return estimateNegatives(rule, run);
}

LEFCriterionMaxEstimatedNewPositivesQ::LEFCriterionMaxEstimatedNewPositivesQ(
    const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_ESTIMATED_NEW_POSITIVES_Q, "MaxEstimatedNewPositivesQ",
                         tolerance) {}

bool LEFCriterionMaxEstimatedNewPositivesQ::evaluateRule(Rule& rule, const EventSet&,
                                                         const EventSet&, KyRun& run,
                                                         const EventSetPtr*, bool keepPositives,
                                                         bool keepNegatives, bool, bool) {
  // A forced evaluation alone does not recompute a known value.
  if (!(qUnknown(rule.enpq) || keepPositives || keepNegatives)) return false;
  // Once the guard passes, the uncovered tables are consulted even when enp is already set. This
  // differs from estimateNewPositives, which skips rules whose enp is at least 1.
  const std::pair<unsigned, unsigned> estimate =
      estimateCoverage(rule, run.uncovered_value_distribution_,
                       run.uncovered_numeric_value_distribution_, run.total_positive_weight_,
                       run.total_negative_weight_, run);
  // The unsigned estimates are stored as int, the type of the rule's count fields.
  rule.enp = static_cast<int>(estimate.first);
  rule.en = static_cast<int>(estimate.second);
  rule.enpq = qualityOf(run, rule.enp, rule.en);
  return true;
}

LEFCriterionMaxEstimatedQ::LEFCriterionMaxEstimatedQ(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_ESTIMATED_Q, "MaxEstimatedQ", tolerance) {}

bool LEFCriterionMaxEstimatedQ::evaluateRule(Rule& rule, const EventSet&, const EventSet&,
                                             KyRun& run, const EventSetPtr*, bool keepPositives,
                                             bool keepNegatives, bool, bool) {
  // The same guard as MaxEstimatedNewPositivesQ: force alone does not recompute a known eq.
  if (!(qUnknown(rule.eq) || keepPositives || keepNegatives)) return false;
  // Uses the full tables, like estimatePositives, but without its ep < 1 check, so ep and en are
  // always refreshed here.
  const std::pair<unsigned, unsigned> estimate =
      estimateCoverage(rule, run.value_distribution_, run.numeric_value_distribution_,
                       run.total_positive_weight_, run.total_negative_weight_, run);
  rule.ep = static_cast<int>(estimate.first);
  rule.en = static_cast<int>(estimate.second);
  // en is shared with the other estimated criteria. Whichever estimate ran last decides the n used
  // for eq.
  rule.eq = qualityOf(run, rule.ep, rule.en);
  return true;
}

LEFCriterionMinComplexity::LEFCriterionMinComplexity(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MIN_COMPLEXITY, "MinComplexity", tolerance),
      weights_{{4, 10, 2, 2, 1, 1, 2}} {}

bool LEFCriterionMinComplexity::evaluateRule(Rule& rule, const EventSet&, const EventSet&,
                                             KyRun& run, const EventSetPtr*, bool, bool, bool,
                                             bool) {
  // Copies the run's weights into the member so that later const orderValue calls rank by the same
  // weights. run.complexity_weights_ must hold at least seven entries.
  for (size_t i = 0; i < weights_.size(); ++i) weights_[i] = run.complexity_weights_[i];
  // The weights go in as a pointer to the member's array, which stays valid for as long as the
  // criterion does.
  rule.complexity(weights_.data());
  return true;
}

LEFCriterionMaxSignificance::LEFCriterionMaxSignificance(const double& tolerance)
    : LEFCriterionRanked(CRITERION_MAX_SIGNIFICANCE, "MaxSignificance", tolerance) {}

bool LEFCriterionMaxSignificance::evaluateRule(Rule& rule, const EventSet& positives,
                                               const EventSet& negatives, KyRun& run,
                                               const EventSetPtr* uncoveredPositives,
                                               bool keepPositives, bool keepNegatives,
                                               bool estimate, bool force) {
  // Passes significance as false, so s is reset and summed only when p itself is recounted. With
  // estimate, s keeps its old value, because the estimate path sets only p and n.
  return countPositives(rule, positives, negatives, run, uncoveredPositives, keepPositives,
                        keepNegatives, estimate, force, false);
}
