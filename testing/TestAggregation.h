// Degree of match of a class's rule set (a disjunction of rules) to an
// event: the rules' degrees, each from the conjunction strategy, combined.
//
// Strategies hold no data; one object serves any number of calls. Callers
// pass a rule set with at least one rule; an empty one gives 0.0.
#ifndef KYRN_TESTING_TESTAGGREGATION_H_
#define KYRN_TESTING_TESTAGGREGATION_H_

#include <memory>

#include "representation/Event.h"
#include "representation/RuleSet.h"
#include "representation/Types.h"
#include "testing/TestMode.h"
#include "testing/TestSelector.h"

class KyRun;

class TestAggregation {
 public:
  virtual ~TestAggregation() = default;
  // The degree of match of `event` to `rules` (the cover of `run`), asking
  // `mode` for each rule's degree in rule-set order. Arguments are only read.
  virtual double degreeOfMatch(const Event& event, const RuleSet& rules, TestSelector* selector,
                               TestMode* mode, KyRun& run) const = 0;
};

// The mean of the rule degrees over all rules, whatever their degree.
class TestAggregationAverage : public TestAggregation {
 public:
  double degreeOfMatch(const Event& event, const RuleSet& rules, TestSelector* selector,
                       TestMode* mode, KyRun& run) const override;
};

// The probabilistic sum r + d - r * d over the positive rule degrees.
class TestAggregationProbSum : public TestAggregation {
 public:
  double degreeOfMatch(const Event& event, const RuleSet& rules, TestSelector* selector,
                       TestMode* mode, KyRun& run) const override;
};

// The largest rule degree; never below 0.0.
class TestAggregationMax : public TestAggregation {
 public:
  double degreeOfMatch(const Event& event, const RuleSet& rules, TestSelector* selector,
                       TestMode* mode, KyRun& run) const override;
};

// The first rule's degree; the other rules are not evaluated.
class TestAggregationBestOnly : public TestAggregation {
 public:
  double degreeOfMatch(const Event& event, const RuleSet& rules, TestSelector* selector,
                       TestMode* mode, KyRun& run) const override;
};

// The strategy of a test's disjunction aggregation code: prob_sum, max and
// best_only have their own; average serves average and every other code.
std::unique_ptr<TestAggregation> makeTestAggregation(DisjunctionAggregation code);

#endif  // KYRN_TESTING_TESTAGGREGATION_H_
