#include "learner/RulePreparations.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "learner/ThreadCaches.h"
#include "representation/Complex.h"
#include "representation/Rule.h"
#include "tests/support/FailingAllocations.h"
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
// thread (through its caches): each answers for its new rule alone, also
// for events with "?", whose attribute tests the earlier rule had made.
TEST(RulePreparationsTest, StorageGivenUpServesNewRules) {
  ThreadCaches caches;
  const ThreadCachesInUse inUse(&caches);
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
  EXPECT_EQ(caches.coverageCount(), 50u);
  RulePreparations preparations;
  RulePreparations::Scope scope(preparations);
  for (const Rule& rule : second) {
    EXPECT_FALSE(preparations.of(rule).covers(lowA, false, false));
    EXPECT_FALSE(preparations.of(rule).covers(unknownA, true, true));
    EXPECT_TRUE(preparations.of(rule).covers(unknownC, false, true));
  }
}

// Each scope gives its preparations to the thread's caches, and the next
// scope takes them for its rules: scopes of different rules, one after
// the other, hold the preparations of one scope, not of every rule met.
TEST(RulePreparationsTest, EachScopeGivesItsPreparationsToTheNext) {
  ThreadCaches caches;
  const ThreadCachesInUse inUse(&caches);
  ProblemBuilder b;
  b.continuous("x");
  const Event low = b.event("1");
  RulePreparations preparations;
  for (int scopes = 0; scopes < 3; ++scopes) {
    std::vector<Rule> rules;
    for (int k = 0; k < 100; ++k) rules.emplace_back(b.complex<Complex>("[x=0..5]"));
    {
      RulePreparations::Scope scope(preparations);
      for (const Rule& rule : rules) EXPECT_TRUE(preparations.of(rule).covers(low, false, false));
      EXPECT_EQ(caches.coverageCount(), 0u);
    }
    EXPECT_EQ(caches.coverageCount(), 100u);
  }
}

// The end of a scope, and a table going, give the preparations' storage
// to the thread's caches where they have room and free the rest,
// allocating nothing: a star may end while memory has run out, as the
// covering it served unwinds.
TEST(RulePreparationsTest, StorageGoesBackWithoutAllocating) {
  ProblemBuilder b;
  b.continuous("x");
  std::vector<Rule> rules;
  for (int k = 0; k < 100; ++k) rules.emplace_back(b.complex<Complex>("[x=0..5]"));
  const struct {
    const char* name;
    bool caches;
    bool room;
    size_t kept;
  } cases[] = {
      {"caches with room", true, true, 100},
      {"caches that found no room", true, false, 0},
      {"no caches", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ThreadCaches::failReservationsForTesting(!c.room);
    ThreadCaches caches;
    ThreadCaches::failReservationsForTesting(false);
    const ThreadCachesInUse inUse(c.caches ? &caches : nullptr);
    auto preparations = std::make_unique<RulePreparations>();
    std::optional<RulePreparations::Scope> scope(std::in_place, *preparations);
    for (const Rule& rule : rules) preparations->of(rule);
    unsigned attempts;
    {
      const FailingAllocations noMemory;
      scope.reset();  // the preparations go at the end of the star
      preparations.reset();
      attempts = noMemory.attempts();
    }
    EXPECT_EQ(attempts, 0u);
    EXPECT_EQ(caches.coverageCount(), c.kept);
  }
}

}  // namespace
