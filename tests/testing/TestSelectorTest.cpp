#include "testing/TestSelector.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

class TestSelectorTest : public ::testing::Test {
 protected:
  TestSelectorTest() {
    b_.continuous("x");
    b_.discretized("d", {0, 10, 20, 30, 40}, false);
    b_.nominal("color", {"red", "green", "blue"});
    b_.integer("k", 0, 100);
    b_.discretized("w", {0, 10, 20, 30, 40, 50, 60, 70, 80}, false);
  }

  // The degree of the event's value of `attr` under the rule's complex.
  double degree(const TestSelector& s, const char* complex, const char* event,
                const char* attr) {
    const Rule rule(b_.complex<Complex>(complex));
    return s.degreeOfMatch(b_.event(event), rule, run_, b_.find(attr));
  }

  ProblemBuilder b_;
  KyRun run_;
};

TEST_F(TestSelectorTest, Flexible) {
  const struct {
    const char* complex;
    const char* event;  // x, d, color, k, w
    const char* attr;
    double expected;
  } cases[] = {
      // Continuous [10, 20]: linear fall to 0 at half the width beyond a bound.
      {"[x=10..20]", "15, 5, red, 1, 5", "x", 1.0},
      {"[x=10..20]", "8, 5, red, 1, 5", "x", 0.6},
      {"[x=10..20]", "24, 5, red, 1, 5", "x", 0.2},
      {"[x=10..20]", "25, 5, red, 1, 5", "x", 0.0},
      {"[x=10..20]", "1000, 5, red, 1, 5", "x", 0.0},
      {"[x=10..20]", "?, 5, red, 1, 5", "x", 0.0},
      {"[x=10..20]", "*, 5, red, 1, 5", "x", 1.0},
      // A single point: every other value 0.
      {"[x=10]", "10.5, 5, red, 1, 5", "x", 0.0},
      {"[x=10]", "10, 5, red, 1, 5", "x", 1.0},
      // A range open to the largest double: so wide that outside is still 1.
      {"[x>=10]", "5, 5, red, 1, 5", "x", 1.0},
      {"[x<=10]", "1e6, 5, red, 1, 5", "x", 1.0},
      // No selector on the attribute.
      {"[color=red]", "100, 5, blue, 1, 5", "x", 1.0},
      // Discretized ranges 0-10-20-30-40, rule on intervals 2-3: an event in
      // interval 1 (value 15) is 5 below a stretch of width 19.9999.
      {"[d=20..30]", "0, 15, red, 1, 5", "d", 0.49999749998749987},
      {"[d=20..30]", "0, 25, red, 1, 5", "d", 1.0},
      {"[d=20..30]", "0, 5, red, 1, 5", "d", 0.0},
      {"[d=20..30]", "0, ?, red, 1, 5", "d", 0.0},
      {"[d=20..30]", "0, N/A, red, 1, 5", "d", 0.0},
      {"[d=20..30]", "0, *, red, 1, 5", "d", 1.0},
      // Between two admitted stretches the better side wins.
      {"[w=0..30,50]", "0, 5, red, 1, 45", "w", 0.7499943749859372},
      {"[w=0,50..70]", "0, 5, red, 1, 45", "w", 0.6666655555518518},
      // Interval 0 has nothing below: rated by the stretch above only.
      {"[w=10]", "0, 5, red, 1, 5", "w", 0.0},
      {"[w=10..70]", "0, 5, red, 1, 5", "w", 1.0 - 2.0 * (10 - 5) / (79.9999 - 10)},
      // Nominal and integer attributes: no partial match.
      {"[color=red]", "0, 5, green, 1, 5", "color", 0.0},
      {"[color=red]", "0, 5, red, 1, 5", "color", 1.0},
      {"[k=10..20]", "0, 5, red, 21, 5", "k", 0.0},
      {"[k=10..20]", "0, 5, red, 15, 5", "k", 1.0},
  };
  const TestSelectorFlexible flexible;
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(degree(flexible, c.complex, c.event, c.attr), c.expected)
        << c.complex << " / " << c.event << " on " << c.attr;
  }
}

// A condition open towards one end reaches the largest double, learnt or
// read back from a report. Outside a condition the degree falls over its
// width within the declared bounds: an open side counts up to the bound, a
// closed side as it is; a condition that reaches no width within the bounds
// takes the declared domain's width. A domain without declared bounds
// leaves the open width in place.
TEST(TestSelectorFlexibleBoundsTest, WidthWithinDeclaredBounds) {
  ProblemBuilder b;
  b.continuous("rain", 0, 100);
  b.continuous("x");
  b.continuous("w", 0, 10);
  const double M = Range::kMax;
  const struct {
    const char* attr;
    double low;
    double high;
    const char* event;  // rain, x, w
    double expected;
  } cases[] = {
      // [rain<=30]: 30 wide.
      {"rain", -M, 30, "20, 0, 0", 1.0},
      {"rain", -M, 30, "37.5, 0, 0", 0.5},
      {"rain", -M, 30, "45, 0, 0", 0.0},
      {"rain", -M, 30, "90, 0, 0", 0.0},
      {"rain", -M, 30, "?, 0, 0", 0.0},
      {"rain", -M, 30, "*, 0, 0", 1.0},
      // [rain=0..30], closed at the bound: 30 wide as well.
      {"rain", 0, 30, "37.5, 0, 0", 0.5},
      // [rain>=60]: 40 wide.
      {"rain", 60, M, "50, 0, 0", 0.5},
      {"rain", 60, M, "45, 0, 0", 0.25},
      {"rain", 60, 100, "45, 0, 0", 0.25},
      // Values beyond the declared bounds are rated the same way.
      {"rain", -M, 30, "110, 0, 0", 0.0},
      {"rain", 60, M, "-10, 0, 0", 0.0},
      // A closed side counts as it is, beyond the bounds too: [50, 120] is
      // 70 wide, [15, 35] on w 20 wide.
      {"rain", 50, 120, "40, 0, 0", 1.0 - 20.0 / 70.0},
      {"rain", 10, 20, "24, 0, 0", 0.2},
      {"w", 15, 35, "0, 0, 12", 0.7},
      // Wholly beyond a bound, or open from the bound itself: the declared
      // domain's width, 10.
      {"w", 20, M, "0, 0, 18", 0.6},
      {"w", 20, M, "0, 0, 12", 0.0},
      {"w", -M, -5, "0, 0, -3", 0.6},
      {"w", 10, M, "0, 0, 9", 0.8},
      {"w", -M, 0, "0, 0, 1", 0.8},
      // No declared bounds: an open condition is as wide as numbers go, so
      // every value of ordinary size outside it gets 1.0; the degree falls
      // to 0.0 only half the largest double away.
      {"x", -M, 30, "0, 90, 0", 1.0},
      {"x", 60, M, "0, -1e6, 0", 1.0},
      {"x", 2.5, M, "0, -1e307, 0", 1.0 - 2.0 * (1e307 + 2.5) / M},
      {"x", 2.5, M, "0, -1e308, 0", 0.0},
      // A width or distance past the largest double counts as it is: [x =
      // -1e308..1e308] is 2e308 wide, [x >= -1e308] reaches past M.
      {"x", -1e308, 1e308, "0, 1.5e308, 0", 0.5},
      {"x", -1e308, M, "0, -1.5e308, 0", 1.0 - 2.0 * 0.25e308 / (0.5e308 + M / 2)},
      {"x", 1e308, M, "0, -1e308, 0", 0.0},
  };
  const TestSelectorFlexible flexible;
  KyRun run;
  for (const auto& c : cases) {
    const Attribute* attr = b.find(c.attr);
    Complex complex = b.complex<Complex>("");
    complex.getRanges()[b.layout()->find(attr)->second.rangeIndex] = Range(c.low, c.high);
    const Rule rule(complex);
    EXPECT_DOUBLE_EQ(flexible.degreeOfMatch(b.event(c.event), rule, run, attr), c.expected)
        << c.attr << " [" << c.low << ", " << c.high << "] / " << c.event;
  }
}

// Discretized intervals that span past the largest double: the stretch
// [-1e308, 1e308) is 2e308 wide, and 1.2e308, taken at the middle of its
// interval (1.25e308), lies 0.25e308 above it.
TEST(TestSelectorFlexibleBoundsTest, StretchesPastTheLargestDouble) {
  ProblemBuilder b;
  b.discretized("h", {-1.5e308, -1e308, 1e308, 1.5e308}, false);
  KyRun run;
  const Rule rule(b.complex<Complex>("[h=-1e308]"));
  const TestSelectorFlexible flexible;
  EXPECT_DOUBLE_EQ(flexible.degreeOfMatch(b.event("1.2e308"), rule, run, b.find("h")), 0.75);
}

TEST_F(TestSelectorTest, Strict) {
  const struct {
    const char* complex;
    const char* event;
    const char* attr;
    double expected;
  } cases[] = {
      {"[x=10..20]", "15, 5, red, 1, 5", "x", 1.0},
      {"[x=10..20]", "20.5, 5, red, 1, 5", "x", 0.0},
      {"[x=10..20]", "?, 5, red, 1, 5", "x", 0.0},
      {"[x=10..20]", "*, 5, red, 1, 5", "x", 1.0},
      {"[d=20..30]", "0, 15, red, 1, 5", "d", 0.0},
      {"[color=red,blue]", "0, 5, blue, 1, 5", "color", 1.0},
      {"[color=red,blue]", "0, 5, green, 1, 5", "color", 0.0},
      {"[color=red,blue]", "0, 5, green, 1, 5", "x", 1.0},
      {"", "0, 5, green, 1, 5", "color", 1.0},
  };
  const TestSelectorStrict strict;
  for (const auto& c : cases) {
    EXPECT_EQ(degree(strict, c.complex, c.event, c.attr), c.expected)
        << c.complex << " / " << c.event << " on " << c.attr;
  }
}

TEST(TestSelectorFactoryTest, CodeSelectsStrategy) {
  const struct {
    uint8_t code;
    const std::type_info& type;
  } cases[] = {{SELECTOR_STRICT, typeid(TestSelectorStrict)},
               {SELECTOR_FLEXIBLE, typeid(TestSelectorFlexible)},
               {7, typeid(TestSelectorFlexible)}};
  for (const auto& c : cases) {
    const auto selector = makeTestSelector(c.code);
    const TestSelector& made = *selector;
    EXPECT_EQ(typeid(made), c.type) << int(c.code);
  }
}

}  // namespace
