/*
 * Tests Range, an interval of doubles in which certain bound pairs act as markers: the default
 * full range (-M, M) reads as irrelevant, (M, -M) as not applicable, and setUnknown gives the
 * unknown marker. The tests cover validity, containment under the two coverage flags, the match
 * degree and its linear falloff, intersection and hull. Ranges applies the same operations element
 * by element.
 */
#include "representation/Range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// With -M and M the markers below are built, as the Markers test shows.
const double M = Range::kMax;

Range full() { return Range(); }
Range empty() {
  Range r;
  r.setEmpty();
  return r;
}
Range unknown() {
  Range r;
  r.setUnknown();
  return r;
}

// No marker is valid. A valid range needs upper >= lower, so the point (3,3) is valid and (5,1) is
// not.
TEST(RangeTest, Markers) {
  EXPECT_TRUE(full().isIrrelevant());
  EXPECT_FALSE(full().isValid());
  EXPECT_TRUE(empty().isNotApplicable());
  EXPECT_FALSE(empty().isValid());
  EXPECT_TRUE(unknown().isUnknown());
  EXPECT_FALSE(unknown().isValid());
  EXPECT_TRUE(Range(3, 3).isValid());
  EXPECT_FALSE(Range(5, 1).isValid());
  Range r(1, 2);
  // setFull and setNotApplicable store their markers as plain bound pairs, so they compare equal
  // to Range(-M, M) and Range(M, -M).
  r.setFull();
  EXPECT_EQ(r, Range(-M, M));
  r.setNotApplicable();
  EXPECT_EQ(r, Range(M, -M));
  EXPECT_EQ(Range(1, 2).getLower(), 1);
  EXPECT_EQ(Range(1, 2).getUpper(), 2);
}

TEST(RangeTest, IsWithin) {
  struct Case {
    Range value, condition;
    bool unknownCovered, irrelevantCovered, expected;
  };
  // A marker or inverted condition accepts any value. An unknown value counts only with
  // unknownCovered, an irrelevant one only with irrelevantCovered, and a not-applicable value is
  // accepted with both flags off. (11,11) lies outside (0,10) whatever the flags.
  const Case cases[] = {
      {Range(1, 5), Range(0, 10), false, false, true},
      {Range(0, 10), Range(1, 5), false, false, false},
      {Range(1, 5), Range(1, 5), false, false, true},
      {Range(1, 5), full(), false, false, true},
      {Range(1, 5), empty(), false, false, true},
      {Range(1, 5), unknown(), false, false, true},
      {Range(1, 5), Range(5, 1), false, false, true},
      {unknown(), Range(0, 10), true, false, true},
      {unknown(), Range(0, 10), false, true, false},
      {full(), Range(0, 10), false, true, true},
      {full(), Range(0, 10), true, false, false},
      {empty(), Range(0, 10), false, false, true},
      {Range(11, 11), Range(0, 10), true, true, false},
      // No condition is tested before the value's markers.
      {unknown(), full(), false, false, true},
      {full(), empty(), false, false, true},
      {unknown(), Range(5, 1), false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.isWithin(c.condition, c.unknownCovered, c.irrelevantCovered), c.expected)
        << "[" << c.value.getLower() << "," << c.value.getUpper() << "] in ["
        << c.condition.getLower() << "," << c.condition.getUpper() << "]";
  }
}

TEST(RangeTest, MatchDegreeStaysInUnitInterval) {
  struct Case {
    Range condition, value;
    bool unknownCovered;
    double expected;
  };
  // A point condition compares magnitudes, so 2 vs 4 gives 2/4 = 0.5, and mixed signs give 0.0. A
  // ranged condition falls off linearly over its width: (10,20) has width 10, so 8 at distance 2
  // gives 1 - 2/10 = 0.8 and 24 at distance 4 gives 0.6. With bounds ±1e308 the width 2e308
  // overflows, so halves are used: half distance 0.25e308 over half width 1e308 gives 0.75.
  const Case cases[] = {
      {Range(2, 2), Range(4, 4), false, 0.5},
      {Range(4, 4), Range(2, 2), false, 0.5},
      {Range(0, 0), Range(0, 0), false, 1.0},
      {Range(0, 0), Range(3, 3), false, 0.0},
      {Range(-2, -2), Range(-4, -4), false, 0.5},  // magnitudes, not raw quotients
      {Range(-4, -4), Range(-2, -2), false, 0.5},
      {Range(2, 2), Range(-4, -4), false, 0.0},    // mixed signs
      {Range(1, 5), Range(5, 5), false, 1.0},
      {full(), Range(7, 7), false, 1.0},
      {Range(1, 5), Range(2, 3), false, 0.0},
      {Range(1, 5), full(), false, 1.0},
      {Range(10, 20), Range(8, 8), false, 0.8},
      {Range(10, 20), Range(24, 24), false, 0.6},
      {Range(10, 20), Range(40, 40), false, 0.0},
      {Range(10, 20), Range(-100, -100), false, 0.0},
      {Range(10, 20), unknown(), true, 1.0},
      {Range(10, 20), unknown(), false, 0.0},
      {empty(), Range(3, 3), false, 1.0},        // no condition
      {full(), unknown(), false, 1.0},           // no condition, whatever the value
      {empty(), unknown(), false, 1.0},
      {unknown(), unknown(), false, 1.0},
      {Range(5, 1), Range(3, 3), false, 1.0},    // inverted: no condition
      {Range(0, 1), Range(-M, -M), false, 0.0},
      // Open towards one end of the number line: as wide as numbers go, so
      // a point of ordinary size outside rates 1.0; a width or distance
      // past the largest double counts as it is (in halves).
      {Range(-M, 5), Range(10, 10), false, 1.0},
      {Range(-M, 1e308), Range(1.5e308, 1.5e308), false, 1 - 0.25e308 / (0.5e308 + M / 2)},
      {Range(-1e308, 1e308), Range(1.5e308, 1.5e308), false, 0.75},
      {Range(-1e308, 1e308), Range(-1.7e308, -1.7e308), false, 0.65},
      {Range(1e308, 1.5e308), Range(-1e308, -1e308), false, 0.0},
  };
  for (const Case& c : cases) {
    // The third argument is fixed at true in every case.
    const double d = c.condition.matchDegree(c.value, c.unknownCovered, true);
    EXPECT_NEAR(d, c.expected, 1e-12) << "[" << c.condition.getLower() << ","
                                      << c.condition.getUpper() << "] vs "
                                      << c.value.getLower();
    // The unit-interval bounds are checked apart from the expected value, so a wrong formula
    // cannot leave [0, 1].
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, 1.0);
  }
}

// From half a distance d and half a width w, a reach of a whole width and
// of half a width give, to the last bit, the degrees 1 - d / w and
// 1 - 2 * d / w held at 0.0 from below, up to the overflow of both.
TEST(RangeTest, LinearFalloffOverWholeAndHalfWidth) {
  const double inf = std::numeric_limits<double>::infinity();
  // Negative, zero, subnormal, largest and infinite widths exercise every branch, including the
  // overflow to infinity.
  const double widths[] = {-1.0, 0.0, 1e-310, 0.3, 1.0, 20.0, 1e308, M, inf};
  const double distances[] = {0.0, 1e-310, 0.1, 0.15, 7.0, 10.0, 1e308, M, inf};
  // memcmp compares bit patterns, so -0.0 and 0.0 count as different, which the exact comparisons
  // need.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (double w : widths) {
    for (double d : distances) {
      SCOPED_TRACE(::testing::Message() << "d " << d << " w " << w);
      // Where d and w are both infinite, d / w is NaN. std::max(0.0, NaN) returns its first
      // argument, 0.0, and NaN > 0.0 is false, so both references give 0.0.
      const double whole = w > 0 ? std::max(0.0, 1.0 - d / w) : 0.0;
      // Computed for every width but used only when w > 0.
      const double halfDegree = 1.0 - 2.0 * d / w;
      const double half = w > 0 && halfDegree > 0.0 ? halfDegree : 0.0;
      EXPECT_TRUE(same(linearFalloff(d, w, 1.0), whole));
      EXPECT_TRUE(same(linearFalloff(d, w, 0.5), half));
    }
  }
  // Worked values: 1 - 5/20 = 0.75 over the whole width, 1 - 2*5/20 = 0.5 over half, and 1 -
  // 2*10/20 = 0, held at 0.0.
  EXPECT_EQ(linearFalloff(5.0, 20.0, 1.0), 0.75);
  EXPECT_EQ(linearFalloff(5.0, 20.0, 0.5), 0.5);
  EXPECT_EQ(linearFalloff(10.0, 20.0, 0.5), 0.0);
  EXPECT_EQ(linearFalloff(1.0, 0.0, 1.0), 0.0);  // a condition without width
}

// Every pair of bounds from the markers' values, ordinary numbers and NaN:
// a range is proper exactly when it is no marker and its upper bound is at
// least its lower one, and an intersection with "N/A" or "?" is empty.
TEST(RangeTest, ProperRangesAndMarkersOverEveryPairOfBounds) {
  // NaN among the bounds makes the comparisons below false, so a NaN bound is never valid.
  const double bounds[] = {-M, -2.0, 0.0, 3.5, M, std::numeric_limits<double>::quiet_NaN()};
  // The same double, NaN included.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (double lower : bounds) {
    for (double upper : bounds) {
      const Range r(lower, upper);
      SCOPED_TRACE(::testing::Message() << lower << " " << upper);
      EXPECT_EQ(r.isValid(), upper >= lower && !r.isIrrelevant() && !r.isUnknown());
      for (double otherLower : bounds) {
        for (double otherUpper : bounds) {
          const Range other(otherLower, otherUpper);
          const Range both = r.intersect(other);
          // Disjoint bounds or a not-applicable or unknown operand give the empty marker.
          // Otherwise the result is the larger lower and the smaller upper bound, so the full
          // range acts as the identity through the same max and min.
          const bool emptied = upper < otherLower || lower > otherUpper ||
                               r.isNotApplicable() || r.isUnknown() ||
                               other.isNotApplicable() || other.isUnknown();
          if (emptied) {
            EXPECT_TRUE(both.isNotApplicable());
          } else {
            // The bitwise comparison lets a NaN bound match the NaN std::max or std::min returns.
            EXPECT_TRUE(same(both.getLower(), std::max(lower, otherLower)));
            EXPECT_TRUE(same(both.getUpper(), std::min(upper, otherUpper)));
          }
        }
      }
    }
  }
}

TEST(RangeTest, Intersection) {
  EXPECT_EQ(full().intersect(Range(1, 2)), Range(1, 2));
  EXPECT_EQ(Range(1, 3).intersect(Range(3, 6)), Range(3, 3));
  EXPECT_TRUE(Range(1, 2).intersect(Range(3, 4)).isNotApplicable());
  EXPECT_TRUE(Range(1, 2).intersect(empty()).isNotApplicable());
  EXPECT_TRUE(unknown().intersect(Range(1, 2)).isNotApplicable());

  struct Case {
    Range a, b, expected;
  };
  // intersectWith must agree with intersect. An inverted operand, like a disjoint pair, gives the
  // empty marker.
  const Case inPlace[] = {
      {full(), Range(1, 2), Range(1, 2)},   // the full range is the identity
      {Range(1, 2), full(), Range(1, 2)},
      {full(), full(), full()},
      {Range(1, 3), Range(3, 6), Range(3, 3)},
      {Range(0, 10), Range(2, 4), Range(2, 4)},
      {Range(1, 2), Range(3, 4), empty()},  // disjoint
      {Range(1, 2), empty(), empty()},
      {empty(), Range(1, 2), empty()},
      {unknown(), Range(1, 2), empty()},
      {Range(5, 1), Range(0, 10), empty()},  // inverted
  };
  for (const Case& c : inPlace) {
    Range r = c.a;
    r.intersectWith(c.b);
    EXPECT_EQ(r, c.expected) << "[" << c.a.getLower() << "," << c.a.getUpper() << "] & ["
                             << c.b.getLower() << "," << c.b.getUpper() << "]";
  }
}

TEST(RangeTest, Hull) {
  // Not-applicable and unknown operands leave the other side unchanged, and the full range absorbs
  // any range.
  EXPECT_EQ(empty().hull(Range(1, 2)), Range(1, 2));
  EXPECT_EQ(Range(1, 2).hull(unknown()), Range(1, 2));
  EXPECT_EQ(Range(1, 2).hull(Range(4, 5)), Range(1, 5));
  EXPECT_EQ(Range(1, 2).hull(full()), full());
  Range r(1, 2);
  // extend is the in-place hull and ignores markers the same way.
  r.extend(unknown());
  EXPECT_EQ(r, Range(1, 2));
  r.extend(Range(-1, 0));
  EXPECT_EQ(r, Range(-1, 2));
}

TEST(RangesTest, ResizeAndValidity) {
  Ranges r;
  EXPECT_TRUE(r.noneValid());
  // resize fills only new elements, full for true and empty for false, so r[0] stays irrelevant
  // after the second call.
  r.resize(1, true);
  r.resize(3, false);
  EXPECT_TRUE(r[0].isIrrelevant());
  EXPECT_TRUE(r[1].isNotApplicable());
  EXPECT_TRUE(r[2].isNotApplicable());
  Ranges k;
  k.resize(1, true);
  k.resize(3, true);
  EXPECT_TRUE(k[2].isIrrelevant());
  EXPECT_TRUE(k.noneValid());
  k[1] = Range(1, 2);
  EXPECT_TRUE(k.anyValid());
  k.setAllEmpty();
  EXPECT_TRUE(k[1].isNotApplicable());
  k.setAllFull();
  EXPECT_TRUE(k[1].isIrrelevant());
  // resize also shrinks.
  k.resize(1, false);
  EXPECT_EQ(k.size(), 1u);
}

TEST(RangesTest, ComparisonAndCoverage) {
  Ranges a, b;
  a.resize(2, true);
  b.resize(3, true);
  // Ranges of different sizes are unequal, and cutting b to a's size makes them equal.
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a == b);
  b.resize(2, true);
  EXPECT_TRUE(a == b);

  Ranges value, condition;
  value.push_back(Range(3, 3));
  value.push_back(Range(7, 7));
  condition.push_back(Range(0, 5));
  condition.push_back(full());
  // Each value must lie in its own condition: the full condition accepts 7, and (0,5) rejects it.
  // An empty condition list accepts the whole value.
  EXPECT_TRUE(value.isWithin(condition, false, false));
  condition[1] = Range(0, 5);
  EXPECT_FALSE(value.isWithin(condition, false, false));
  EXPECT_TRUE(value.isWithin(Ranges(), false, false));

  // A mean over no elements is 0.0.
  EXPECT_EQ(Ranges().meanMatchDegree(Ranges(), false), 0.0);
  Ranges cond;
  cond.push_back(Range(0, 5));
  cond.push_back(Range(2, 2));
  Ranges val;
  val.push_back(Range(1, 1));
  val.push_back(Range(-3, -3));
  // The mean of 1.0 (1 lies in [0,5]) and 0.0 (point 2 against -3, mixed signs).
  EXPECT_DOUBLE_EQ(cond.meanMatchDegree(val, false), 0.5);

  // The hull is taken element by element, (2,2) and (-3,-3) giving (-3,2). Intersecting those two
  // disjoint points gives the not-applicable marker.
  Ranges h = cond.hull(val);
  EXPECT_EQ(h[0], Range(0, 5));
  EXPECT_EQ(h[1], Range(-3, 2));
  Ranges i = cond.intersect(val);
  EXPECT_EQ(i[0], Range(1, 1));
  EXPECT_TRUE(i[1].isNotApplicable());
  Ranges w = cond;
  w.intersectWith(val);
  EXPECT_EQ(w, i);
  Ranges e = cond;
  e.extend(val);
  EXPECT_EQ(e, h);
}

}  // namespace
