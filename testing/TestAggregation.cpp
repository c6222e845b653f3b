/*
 * Four disjunction strategies combine the per-rule degrees that `mode` returns for a run's cover,
 * and makeTestAggregation picks one of them by code. Each one passes `selector` and `run` on to
 * `mode` unchanged and reads the rules in rule-set order.
 */
#include "testing/TestAggregation.h"

double TestAggregationAverage::degreeOfMatch(const Event& event, const RuleSet& rules,
                                             TestSelector* selector, TestMode* mode,
                                             KyRun& run) const {
  // The early return keeps an empty set from dividing zero by zero below.
  if (rules.empty()) return 0.0;
  double sum = 0.0;
  // Rules of degree 0.0 still count in the divisor: degrees 1.0, 0.0 and 0.5 give 1.5 / 3 = 0.5.
  for (const Rule& rule : rules) sum += mode->degreeOfMatch(event, rule, selector, run);
  return sum / static_cast<double>(rules.size());
}

double TestAggregationProbSum::degreeOfMatch(const Event& event, const RuleSet& rules,
                                             TestSelector* selector, TestMode* mode,
                                             KyRun& run) const {
  double r = 0.0;
  for (const Rule& rule : rules) {
    const double d = mode->degreeOfMatch(event, rule, selector, run);
    // Degrees 0.5 and 0.5 give 0.5 + 0.5 - 0.25 = 0.75. Skipping degrees of 0.0 or less keeps
    // negative degrees, such as a coverage ratio from a p of -1, from pulling r down.
    if (d > 0.0) r = r + d - r * d;
  }
  return r;
}

double TestAggregationMax::degreeOfMatch(const Event& event, const RuleSet& rules,
                                         TestSelector* selector, TestMode* mode,
                                         KyRun& run) const {
  double r = 0.0;
  for (const Rule& rule : rules) {
    const double d = mode->degreeOfMatch(event, rule, selector, run);
    // Starting from 0.0 makes negative degrees and an empty set give 0.0; with `<=` a tie only
    // rewrites r with an equal value.
    if (r <= d) r = d;
  }
  return r;
}

double TestAggregationBestOnly::degreeOfMatch(const Event& event, const RuleSet& rules,
                                              TestSelector* selector, TestMode* mode,
                                              KyRun& run) const {
  if (rules.empty()) return 0.0;
  // Only the rule at the front counts, so the result depends on the order the rule set keeps.
  return mode->degreeOfMatch(event, rules.front(), selector, run);
}

std::unique_ptr<TestAggregation> makeTestAggregation(DisjunctionAggregation code) {
  switch (code) {
    case DISJUNCTION_PROB_SUM:
      return std::unique_ptr<TestAggregation>(new TestAggregationProbSum);
    case DISJUNCTION_MAX:
      return std::unique_ptr<TestAggregation>(new TestAggregationMax);
    case DISJUNCTION_BEST_ONLY:
      return std::unique_ptr<TestAggregation>(new TestAggregationBestOnly);
    default:
      return std::unique_ptr<TestAggregation>(new TestAggregationAverage);
  }
}
