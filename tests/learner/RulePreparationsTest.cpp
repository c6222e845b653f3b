#include "learner/RulePreparations.h"

#include <gtest/gtest.h>

#include <vector>

#include "representation/Complex.h"
#include "representation/Rule.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// A rule keeps its preparation within a scope while it keeps its id; made
// anew (a new id), or in a later scope, it is prepared again.
TEST(RulePreparationsTest, PreparedAgainWhenTheRuleOrTheScopeChanges) {
  ProblemBuilder b;
  b.continuous("x");
  const Event low = b.event("1");
  const Event high = b.event("8");
  Rule rule(b.complex<Complex>("[x=0..5]"));
  RulePreparations preparations;
  EXPECT_FALSE(preparations.active());
  {
    RulePreparations::Scope scope(preparations);
    EXPECT_TRUE(preparations.active());
    const PreparedCoverage& first = preparations.of(rule);
    EXPECT_TRUE(first.covers(low, false, false));
    EXPECT_FALSE(first.covers(high, false, false));
    EXPECT_EQ(&preparations.of(rule), &first);

    Complex other = b.complex<Complex>("[x=6..9]");
    rule.renew(other);
    const PreparedCoverage& again = preparations.of(rule);
    EXPECT_FALSE(again.covers(low, false, false));
    EXPECT_TRUE(again.covers(high, false, false));
  }
  EXPECT_FALSE(preparations.active());
  // A later scope prepares the rule again, even with the same id.
  rule.getComplex().getRanges()[0] = Range(0, 5);
  RulePreparations::Scope scope(preparations);
  EXPECT_TRUE(preparations.of(rule).covers(low, false, false));
  // Many rules: each keeps its own.
  std::vector<Rule> rules;
  for (int k = 0; k < 200; ++k) {
    rules.emplace_back(b.complex<Complex>(k % 2 == 1 ? "[x=0..5]" : "[x=6..9]"));
  }
  for (int k = 0; k < 200; ++k) {
    EXPECT_EQ(preparations.of(rules[k]).covers(low, false, false), k % 2 == 1) << k;
  }
}

// Preparations given up with their table serve the next table on the
// thread: each answers for its new rule alone, also for events with "?",
// whose attribute tests the earlier rule had made.
TEST(RulePreparationsTest, StorageGivenUpServesNewRules) {
  ProblemBuilder b;
  b.continuous("x");
  b.nominal("n", {"a", "b", "c"});
  const Event lowA = b.event("1, a");
  const Event unknownA = b.event("?, a");
  const Event unknownC = b.event("?, c");
  std::vector<Rule> first;
  std::vector<Rule> second;
  for (int k = 0; k < 50; ++k) {
    first.emplace_back(b.complex<Complex>("[x=0..5][n=a]"));
    second.emplace_back(b.complex<Complex>("[n=b,c]"));
  }
  {
    RulePreparations preparations;
    RulePreparations::Scope scope(preparations);
    for (const Rule& rule : first) {
      EXPECT_TRUE(preparations.of(rule).covers(lowA, false, false));
      EXPECT_TRUE(preparations.of(rule).covers(unknownA, true, true));
      EXPECT_FALSE(preparations.of(rule).covers(unknownA, false, true));
      EXPECT_FALSE(preparations.of(rule).covers(unknownC, true, true));
    }
  }
  RulePreparations preparations;
  RulePreparations::Scope scope(preparations);
  for (const Rule& rule : second) {
    EXPECT_FALSE(preparations.of(rule).covers(lowA, false, false));
    EXPECT_FALSE(preparations.of(rule).covers(unknownA, true, true));
    EXPECT_TRUE(preparations.of(rule).covers(unknownC, false, true));
  }
}

}  // namespace
