/*
 * Checks the four disjunction strategies and the factory that picks one by code. Each strategy
 * combines a rule set into one degree by asking a conjunction strategy for each rule's degree. A
 * stub conjunction strategy returns preset per-rule degrees and counts how often it is asked, so
 * each expected result and call count follows from the degree list alone. The factory cases map
 * each named code, and also unnamed ones, to the type built.
 */
#include "testing/TestAggregation.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "learner/KyRun.h"

namespace {

// A conjunction strategy that reads each rule's degree from the rule's s
// statistic and counts its calls.
class PresetMode : public TestMode {
 public:
  // The event, selector and run are ignored, so a case's outcome depends only on the degree list
  // and the strategy under test.
  double degreeOfMatch(const Event&, const Rule& rule, TestSelector*, KyRun&) const override {
    ++calls;
    return rule.s;
  }
  // Mutable so the const override can count; a fresh PresetMode per case starts it at 0.
  mutable int calls = 0;
};

// Builds one default rule per degree, in order, so rule i carries degrees[i]; an empty list gives
// an empty RuleSet, the no-rule case in each strategy.
RuleSet rulesOfDegrees(const std::vector<double>& degrees) {
  RuleSet rules;
  for (double d : degrees) {
    rules.push_back(Rule());
    rules.back().s = d;
  }
  return rules;
}

TEST(TestAggregationTest, CombineRuleDegrees) {
  const TestAggregationAverage average;
  const TestAggregationProbSum probSum;
  const TestAggregationMax max;
  const TestAggregationBestOnly bestOnly;
  // calls is how many rules the strategy consulted: probSum on {0.5, 0.5} gives 0.5 + 0.5 - 0.5 *
  // 0.5 = 0.75 after 2 calls, while bestOnly stops after its first rule.
  const struct {
    const TestAggregation* strategy;
    std::vector<double> degrees;
    double expected;
    int calls;
  } cases[] = {
      {&probSum, {0.5, 0.5}, 0.75, 2},
      {&probSum, {0.3, 1.0, 0.2}, 1.0, 3},
      {&probSum, {-0.2, 0.5, 0.0}, 0.5, 3},  // degrees of 0 or less are skipped
      {&probSum, {}, 0.0, 0},
      {&average, {1.0, 0.0, 0.0}, 1.0 / 3.0, 3},
      {&average, {-1.0, 0.5}, -0.25, 2},  // every rule counts
      {&average, {}, 0.0, 0},             // no rule: 0, not 0 / 0
      {&max, {-0.2}, 0.0, 1},
      {&max, {0.2, 0.7, 0.4}, 0.7, 3},
      {&max, {}, 0.0, 0},
      {&bestOnly, {0.0, 1.0}, 0.0, 1},  // the first rule only, even when it fails
      {&bestOnly, {0.4, 1.0}, 0.4, 1},
      {&bestOnly, {}, 0.0, 0},
  };
  const Event event;
  KyRun run;
  TestSelectorStrict selector;
  for (const auto& c : cases) {
    // A new mode per case so one case's call count never carries into the next.
    PresetMode mode;
    const RuleSet rules = rulesOfDegrees(c.degrees);
    EXPECT_DOUBLE_EQ(c.strategy->degreeOfMatch(event, rules, &selector, &mode, run), c.expected)
        << typeid(*c.strategy).name() << " over " << c.degrees.size() << " rules";
    EXPECT_EQ(mode.calls, c.calls) << typeid(*c.strategy).name();
  }
}

TEST(TestAggregationFactoryTest, CodeSelectsStrategy) {
  const struct {
    DisjunctionAggregation code;
    const std::type_info& type;
  } cases[] = {
      {DISJUNCTION_AVERAGE, typeid(TestAggregationAverage)},
      {DISJUNCTION_PROB_SUM, typeid(TestAggregationProbSum)},
      {DISJUNCTION_MAX, typeid(TestAggregationMax)},
      {DISJUNCTION_BEST_ONLY, typeid(TestAggregationBestOnly)},
      {4, typeid(TestAggregationAverage)},
      {255, typeid(TestAggregationAverage)},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TestAggregation> strategy = makeTestAggregation(c.code);
    // Dereferenced first so typeid reports the dynamic type that was built, not the static
    // TestAggregation.
    const TestAggregation& made = *strategy;
    EXPECT_EQ(typeid(made), c.type) << int(c.code);
  }
}

}  // namespace
