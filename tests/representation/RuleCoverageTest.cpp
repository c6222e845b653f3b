/*
 * Checks that a rule covers what its complex covers minus what its exception covers, for events
 * and for complexes, and that a rule set covers what any one of its rules covers. The fixture
 * defines nominal a and z and continuous x, and rule() builds each rule from bracketed condition
 * text.
 */
#include <gtest/gtest.h>

#include "representation/RuleSet.h"
#include "tests/support/ProblemBuilder.h"

namespace {

class RuleCoverageTest : public ::testing::Test {
 protected:
  RuleCoverageTest() {
    b_.nominal("a", {"0", "1", "2"});
    b_.nominal("z", {"p", "q", "r"});
    b_.continuous("x");
  }

  Rule rule(const char* complex, const char* exception) {
    Rule r(b_.complex<Complex>(complex));
    // A null exception leaves the exception Rule's constructor gave.
    if (exception != nullptr) r.getException() = b_.complex<Complex>(exception);
    return r;
  }

  ProblemBuilder b_;
};

TEST_F(RuleCoverageTest, ComplexLessException) {
  const struct {
    const char* complex;
    const char* exception;
    const char* event;
    bool unknownCovered;
    bool covered;
  } cases[] = {
      {"[a=1]", nullptr, "1, p, 5", false, true},
      {"[a=1]", nullptr, "2, p, 5", false, false},
      {"[a=1]", "[z=p]", "1, p, 5", false, false},
      {"[a=1]", "[z=p]", "1, q, 5", false, true},
      {"", nullptr, "2, r, 9", false, true},
      {"", "[x>=5]", "2, r, 9", false, false},
      {"", "[x>=5]", "2, r, 1", false, true},
      // "?" on an attribute only the exception constrains.
      {"[a=1]", "[z=p][x<=6]", "1, ?, 5", true, false},
      {"[a=1]", "[z=p][x<=6]", "1, ?, 5", false, true},
  };
  for (const auto& c : cases) {
    const Rule r = rule(c.complex, c.exception);
    const Event e = b_.event(c.event);
    EXPECT_EQ(e.isCoveredByRule(r, c.unknownCovered, true), c.covered)
        << c.complex << " " << (c.exception ? c.exception : "") << " / " << c.event;
    // The same event through a BasicComplex reference must answer alike.
    const BasicComplex& asComplex = e;
    EXPECT_EQ(asComplex.isCoveredByRule(r, c.unknownCovered, true), c.covered);
  }
  // A complex (not an event) is tested the same way.
  const Complex inside = b_.complex<Complex>("[a=1][z=q]");
  // z=q avoids the exception [z=p], but the exception [z=q,r] contains it.
  EXPECT_TRUE(inside.isCoveredByRule(rule("[a=1]", "[z=p]"), false, false));
  EXPECT_FALSE(inside.isCoveredByRule(rule("[a=1]", "[z=q,r]"), false, false));
}

TEST_F(RuleCoverageTest, AnyRuleOfASet) {
  const Event e = b_.event("1, q, 5");
  // An empty set covers nothing, even with both flags on.
  EXPECT_FALSE(e.isCoveredByAnyRule(RuleSet(), true, true));
  RuleSet rules;
  rules.push_back(rule("[a=2]", nullptr));
  EXPECT_FALSE(e.isCoveredByAnyRule(rules, true, true));
  rules.push_back(rule("[z=q]", nullptr));
  EXPECT_TRUE(e.isCoveredByAnyRule(rules, true, true));
  // A complex is covered through the second rule, [z=q], even with both flags off.
  EXPECT_TRUE(b_.complex<Complex>("[z=q][a=0]").isCoveredByAnyRule(rules, false, false));
}

}  // namespace
