#include "testing/TestMode.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

class TestModeTest : public ::testing::Test {
 protected:
  TestModeTest() {
    for (const char* name : {"a", "b", "c", "e"}) b_.nominal(name, {"0", "1", "2"});
    b_.continuous("x");
    run_.total_positive_weight_ = 8;
  }

  Rule rule(const char* complex, const char* exception = "", int p = -1) {
    Rule r(b_.complex<Complex>(complex));
    if (exception[0] != '\0') r.getException() = b_.complex<Complex>(exception);
    r.p = p;
    return r;
  }

  double degree(const TestMode& mode, const Rule& r, const char* event) {
    TestSelectorFlexible selector;
    return mode.degreeOfMatch(b_.event(event), r, &selector, run_);
  }

  ProblemBuilder b_;
  KyRun run_;
};

struct ModeCase {
  const char* complex;
  const char* exception;
  const char* event;  // a, b, c, e, x
  double expected;
};

TEST_F(TestModeTest, Strict) {
  const ModeCase cases[] = {
      {"[a=1][x=0..10]", "", "1, 0, 0, 0, 5", 1.0},
      {"[a=1][x=0..10]", "", "1, 0, 0, 0, 11", 0.0},
      {"[a=1]", "[b=2]", "1, 2, 0, 0, 5", 0.0},  // the exception excludes it
      {"[a=1]", "[b=2]", "1, 1, 0, 0, 5", 1.0},
      {"[a=1]", "", "?, 0, 0, 0, 5", 0.0},
      {"[a=1]", "", "*, 0, 0, 0, 5", 1.0},
      {"", "", "2, 2, 2, 2, 5", 1.0},
      {"", "[c=2]", "2, 2, 2, 2, 5", 0.0},
  };
  const TestModeStrict strict;
  for (const ModeCase& c : cases) {
    EXPECT_EQ(degree(strict, rule(c.complex, c.exception), c.event), c.expected)
        << c.complex << " " << c.exception << " / " << c.event;
  }
}

TEST_F(TestModeTest, CoverageRatio) {
  const TestModeCoverageRatio ratio;
  EXPECT_DOUBLE_EQ(degree(ratio, rule("[a=1]", "", 6), "1, 0, 0, 0, 5"), 0.75);
  EXPECT_DOUBLE_EQ(degree(ratio, rule("[a=1]", "", 6), "2, 0, 0, 0, 5"), 0.0);
  EXPECT_DOUBLE_EQ(degree(ratio, rule("[a=1]", "[b=0]", 6), "1, 0, 0, 0, 5"), 0.0);
  // p not computed: not clamped.
  EXPECT_DOUBLE_EQ(degree(ratio, rule("[a=1]", "", -1), "1, 0, 0, 0, 5"), -0.125);
  // P of 0 leaves the ratio undefined: 0, never infinite or NaN.
  run_.total_positive_weight_ = 0;
  EXPECT_EQ(degree(ratio, rule("[a=1]", "", 6), "1, 0, 0, 0, 5"), 0.0);
}

TEST_F(TestModeTest, SelectorsRatio) {
  const ModeCase cases[] = {
      // Three of four selectors satisfied.
      {"[a=1][b=1][c=1][e=1]", "", "1, 1, 1, 0, 5", 0.75},
      // Less an exception of two selectors of which one is satisfied.
      {"[a=1][b=1][c=1][e=1]", "[b=1][x=6..9]", "1, 1, 1, 0, 5", 0.25},
      // Every exception selector satisfied: never below 0.
      {"[a=1][b=1][c=1][e=1]", "[b=1][x=0..9]", "1, 1, 1, 0, 5", 0.0},
      {"[a=1][b=1]", "[c=0]", "1, 0, 0, 0, 5", 0.0},
      {"[a=1][b=1]", "[c=1]", "1, 1, 0, 0, 5", 1.0},
      // "?" counts as not satisfied, "*" as satisfied.
      {"[a=1][b=1][c=1][e=1]", "", "?, 1, *, 1, 5", 0.75},
      {"[a=1][x=0..4]", "", "1, 0, 0, 0, ?", 0.5},
      // No selector in the complex: 1 less the exception's share.
      {"", "", "0, 0, 0, 0, 5", 1.0},
      {"", "[a=0][b=1]", "0, 0, 0, 0, 5", 0.5},
  };
  const TestModeSelectorsRatio ratio;
  for (const ModeCase& c : cases) {
    EXPECT_DOUBLE_EQ(degree(ratio, rule(c.complex, c.exception), c.event), c.expected)
        << c.complex << " " << c.exception << " / " << c.event;
  }
}

TEST_F(TestModeTest, FlexibleIgnoresTheException) {
  const TestModeFlexible flexible;
  // Discrete and continuous attributes in the layout: a satisfied rule is 1.
  EXPECT_DOUBLE_EQ(degree(flexible, rule("[a=1][x=0..10]"), "1, 0, 0, 0, 5"), 1.0);
  EXPECT_DOUBLE_EQ(degree(flexible, rule("[a=1][x=0..10]", "[b=0]"), "1, 0, 0, 0, 5"), 1.0);
  EXPECT_LT(degree(flexible, rule("[a=1][x=0..10]"), "2, 0, 0, 0, 5"), 1.0);

  // A layout of discrete attributes only: a satisfied rule gets 0.5.
  ProblemBuilder discrete;
  discrete.nominal("a", {"0", "1"});
  const Rule r(discrete.complex<Complex>("[a=1]"));
  TestSelectorStrict selector;
  EXPECT_DOUBLE_EQ(flexible.degreeOfMatch(discrete.event("1"), r, &selector, run_), 0.5);
}

// A range that no attribute of the layout holds any more (a continuous
// attribute that ChiMerge replaced) is no condition: the rule is rated as
// on a layout of discrete attributes only, as when the problem declares
// the attribute discretized.
TEST_F(TestModeTest, FlexibleCountsOnlyTheRangesOfTheLayout) {
  ProblemBuilder b;
  b.nominal("a", {"0", "1"});
  Attribute* x = b.continuous("x");
  const Event event = b.event("1, 5");
  const Rule r(b.complex<Complex>("[a=1]"));
  const TestModeFlexible flexible;
  TestSelectorFlexible selector;
  EXPECT_DOUBLE_EQ(flexible.degreeOfMatch(event, r, &selector, run_), 1.0);
  b.layout()->erase(x);
  EXPECT_DOUBLE_EQ(flexible.degreeOfMatch(event, r, &selector, run_), 0.5);
}

// Rule-level flexible matching measures a value outside a numeric condition
// against the condition's width within the declared bounds, as selector
// matching does: an open side counts up to the bound, a closed side as it
// is. The layout holds three numeric attributes and nothing else, so the
// rule's degree is half the mean of its three ranges' degrees: that of the
// condition (`range` below) and 1.0 for each unconstrained one.
TEST(TestModeFlexibleBoundsTest, WidthWithinDeclaredBounds) {
  ProblemBuilder b;
  b.continuous("rain", 0, 100);
  b.continuous("w", 0, 10);
  b.continuous("x");
  const double M = Range::kMax;
  const struct {
    const char* attr;
    double low;
    double high;
    const char* event;  // rain, w, x
    double range;
  } cases[] = {
      // [rain<=45] and [rain>=45], learnt or read back: 45 and 55 wide.
      {"rain", -M, 45, "40, 0, 0", 1.0},
      {"rain", -M, 45, "50, 0, 0", 1.0 - 5.0 / 45.0},
      {"rain", -M, 45, "95, 0, 0", 0.0},
      {"rain", 45, M, "5, 0, 0", 1.0 - 40.0 / 55.0},
      // Closed sides as they are; wholly beyond a bound the domain's width.
      {"w", 15, 35, "0, 12, 0", 1.0 - 3.0 / 20.0},
      {"w", 20, M, "0, 18, 0", 1.0 - 2.0 / 10.0},
      {"w", 20, M, "0, 5, 0", 0.0},
      // No declared bounds: as wide as numbers go.
      {"x", 2.5, M, "0, 0, -1e6", 1.0},
      {"x", 2.5, M, "0, 0, -1e308", 1.0 - (1e308 + 2.5) / M},
  };
  const TestModeFlexible flexible;
  TestSelectorFlexible selector;
  KyRun run;
  for (const auto& c : cases) {
    const Attribute* attr = b.find(c.attr);
    Complex complex = b.complex<Complex>("");
    complex.getRanges()[b.layout()->find(attr)->second.rangeIndex] = Range(c.low, c.high);
    const Rule rule(complex);
    EXPECT_DOUBLE_EQ(flexible.degreeOfMatch(b.event(c.event), rule, &selector, run),
                     0.5 * (c.range + 2.0) / 3.0)
        << c.attr << " [" << c.low << ", " << c.high << "] / " << c.event;
  }
}

TEST_F(TestModeTest, MinOverConstrainedOrdinaryValues) {
  const ModeCase cases[] = {
      {"[a=1][x=10..20]", "", "1, 0, 0, 0, 8", 0.6},
      {"[a=1][x=10..20]", "", "0, 0, 0, 0, 8", 0.0},
      {"[a=1][x=10..20]", "", "1, 0, 0, 0, 15", 1.0},
      // Special values on every constrained attribute: nothing rated.
      {"[a=1][x=10..20]", "", "?, 0, 0, 0, *", 1.0},
      {"[a=1][b=1]", "", "N/A, *, 0, 0, 8", 1.0},
      {"", "", "0, 0, 0, 0, 8", 1.0},
      // The exception part is not consulted.
      {"[a=1]", "[a=1]", "1, 0, 0, 0, 8", 1.0},
  };
  const TestModeMin min;
  for (const ModeCase& c : cases) {
    EXPECT_DOUBLE_EQ(degree(min, rule(c.complex, c.exception), c.event), c.expected)
        << c.complex << " " << c.exception << " / " << c.event;
  }
  // The selector strategy decides each selector's degree.
  TestSelectorStrict strict;
  EXPECT_EQ(min.degreeOfMatch(b_.event("1, 0, 0, 0, 8"), rule("[a=1][x=10..20]"), &strict, run_),
            0.0);
}

TEST(TestModeFactoryTest, CodeSelectsStrategy) {
  const struct {
    ConjunctionEvaluation code;
    const std::type_info& type;
  } cases[] = {
      {CONJUNCTION_STRICT, typeid(TestModeStrict)},
      {CONJUNCTION_COVERAGE_RATIO, typeid(TestModeCoverageRatio)},
      {CONJUNCTION_SELECTORS_RATIO, typeid(TestModeSelectorsRatio)},
      {CONJUNCTION_FLEXIBLE, typeid(TestModeFlexible)},
      {CONJUNCTION_MIN, typeid(TestModeMin)},
      {CONJUNCTION_MIN_W, typeid(TestModeStrict)},
      {CONJUNCTION_PROD, typeid(TestModeStrict)},
      {CONJUNCTION_AVG, typeid(TestModeStrict)},
      {CONJUNCTION_AVG_W, typeid(TestModeStrict)},
      {9, typeid(TestModeStrict)},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TestMode> mode = makeTestMode(c.code);
    const TestMode& made = *mode;
    EXPECT_EQ(typeid(made), c.type) << int(c.code);
  }
}

}  // namespace
