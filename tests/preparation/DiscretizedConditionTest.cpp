/*
 * Checks discretizeCondition, which turns a complex's condition on the continuous attribute x into
 * the xd intervals that condition meets and leaves x without a condition. Each test builds a
 * complex with the fixture's builder, sets or lists ranges on x, calls
 * discretizeCondition(complex, x_, xd_) and reads the blocks back as text through selectorText.
 * The first test covers single ranges, including markers and inverted bounds, and also samples
 * values to confirm that each admitted value stays covered. The second covers the earlier ranges
 * listed for x, which are consumed while another attribute's are kept. The third checks that an
 * existing xd block is replaced.
 */
#include "preparation/DiscretizedCondition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "representation/Range.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/SelectorText.h"

namespace {

// x continuous, m {u, v}, and xd, x's intervals over the cut points 1, 2.5,
// 4 and 6: interval 0 holds the values below 2.5, interval 1 those from 2.5
// up to 4 (not included), interval 2 those from 4 on.
class DiscretizedConditionTest : public ::testing::Test {
 protected:
  DiscretizedConditionTest() {
    x_ = b_.continuous("x");
    m_ = b_.nominal("m", {"u", "v"});
    xd_ = b_.discretized("xd", {1, 2.5, 4, 6}, false);
  }

  ProblemBuilder b_;
  Attribute* x_;
  Attribute* m_;
  Attribute* xd_;
};

const double kMax = Range::kMax;

TEST_F(DiscretizedConditionTest, KeepsTheIntervalsTheConditionMeets) {
  // Guards the marker rows of the table: if these bounds did not read as not applicable and
  // unknown, those rows would only test ordinary ranges.
  ASSERT_TRUE(Range(kMax, -kMax).isNotApplicable() && Range(kMax, kMax).isUnknown());
  const struct {
    const char* name;
    Range condition;
    const char* intervals;  // xd afterwards: the admitted intervals, "|?"
  } cases[] = {
      {"at least, inside an interval", Range(3, kMax), "1,2|?"},
      {"at least, at a cut point", Range(2.5, kMax), "1,2|?"},
      {"at least, just below a cut point", Range(2.4999, kMax), "0,1,2|?"},
      {"at least the last cut point", Range(6, kMax), "2|?"},
      {"at least, beyond the cut points", Range(9, kMax), "2|?"},
      {"at least, below the cut points", Range(-3, kMax), "0,1,2|?"},
      {"at most, at a cut point", Range(-kMax, 2.5), "0,1|?"},
      {"at most, just below a cut point", Range(-kMax, 2.4999), "0|?"},
      {"at most the first cut point", Range(-kMax, 1), "0|?"},
      {"at most, below the cut points", Range(-kMax, 0), "0|?"},
      {"at most, beyond the cut points", Range(-kMax, 9), "0,1,2|?"},
      {"point inside an interval", Range(3, 3), "1|?"},
      {"point at a cut point", Range(2.5, 2.5), "1|?"},
      {"point at the last cut point", Range(6, 6), "2|?"},
      {"point below the cut points", Range(0.5, 0.5), "0|?"},
      {"point beyond the cut points", Range(100, 100), "2|?"},
      {"range within an interval", Range(2.5, 3.9), "1|?"},
      {"range over a cut point", Range(2.6, 4), "1,2|?"},
      {"range below the cut points", Range(-5, -1), "0|?"},
      {"range beyond the cut points", Range(7, 9), "2|?"},
      {"range over every cut point", Range(1, 6), "0,1,2|?"},
      {"bounds of the domain", Range(-kMax + 1, kMax - 1e300), "0,1,2|?"},
      // No condition on the continuous attribute stays none: the markers
      // and inverted bounds.
      {"inverted bounds", Range(5, 3), "0,1,2|?"},
      {"full", Range(), "0,1,2|?"},
      {"not applicable", Range(kMax, -kMax), "0,1,2|?"},
      {"unknown", Range(kMax, kMax), "0,1,2|?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The selector [m=v] gives another attribute a block that must come through untouched; range
    // slot 0 carries the condition on x.
    Complex complex = b_.complex<Complex>("[m=v]");
    complex.getRanges()[0] = c.condition;

    discretizeCondition(complex, x_, xd_);

    EXPECT_EQ(selectorText(complex, xd_), c.intervals);
    // Whatever the condition was, x ends with the full range.
    EXPECT_EQ(selectorText(complex, x_), "[-max,max]");
    EXPECT_EQ(selectorText(complex, m_), "1|?");

    // Every value the condition admits lies in an admitted interval.
    for (double v = -1.0; v <= 8.0; v += 0.25) {
      // Steps of 0.25 are exact in binary, so 2.5 and 4 are sampled exactly. For Range(2.5, kMax),
      // 2.5 lands in interval 1, which is admitted. Invalid conditions are skipped because they
      // admit every interval anyway.
      if (!Range(v, v).isWithin(c.condition, false, true) || !c.condition.isValid()) continue;
      const std::string value = std::to_string(v);
      // The event gives x and xd the same number and m the value v, so [m=v] holds and only the xd
      // block can reject it.
      EXPECT_TRUE(b_.event(value + ", v, " + value).isCoveredBy(complex, false, true)) << v;
    }
  }
}

// A selector that listed several ranges keeps every interval one of them
// meets; the earlier ranges are taken.
TEST_F(DiscretizedConditionTest, KeepsTheIntervalsAnyListedRangeMeets) {
  const struct {
    const char* name;
    std::vector<Range> earlier;
    Range last;
    const char* intervals;
  } cases[] = {
      {"two ranges, one interval apart", {Range(1, 1.4999)}, Range(4.5, 5), "0,2|?"},
      {"two ranges, neighbouring intervals", {Range(1, 1.4999)}, Range(2.5, 3.4999), "0,1|?"},
      {"two ranges in one interval", {Range(2.6, 2.7)}, Range(3, 3.5), "1|?"},
      {"a point and a range", {Range(0.5, 0.5)}, Range(7, 9), "0,2|?"},
      {"three ranges, every interval", {Range(0, 1), Range(3, 3)}, Range(5, 5), "0,1,2|?"},
      {"a proper range, then inverted bounds", {Range(3, 3)}, Range(5, 3), "1|?"},
      {"inverted bounds, then a proper range", {Range(5, 3)}, Range(7, 7), "2|?"},
      {"no proper range", {Range(5, 3)}, Range(kMax, -kMax), "0,1,2|?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Complex complex = b_.complex<Complex>("[m=v]");
    for (const Range& range : c.earlier) complex.addEarlierRange(x_, range);
    // Earlier ranges listed for m must survive, which is checked below by the one range left for
    // m.
    complex.addEarlierRange(m_, Range(0, 0));  // another attribute's are kept
    complex.getRanges()[0] = c.last;

    discretizeCondition(complex, x_, xd_);

    EXPECT_EQ(selectorText(complex, xd_), c.intervals);
    EXPECT_EQ(selectorText(complex, x_), "[-max,max]");
    // The earlier ranges of x were consumed into the xd block, so none are left to take.
    EXPECT_TRUE(complex.takeEarlierRanges(x_).empty());
    EXPECT_EQ(complex.takeEarlierRanges(m_).size(), 1u);
  }
}

// Whatever the block of xd held is replaced.
TEST_F(DiscretizedConditionTest, ReplacesTheDiscretizedSelector) {
  Complex complex = b_.complex<Complex>("[xd=5][x>=3]");
  discretizeCondition(complex, x_, xd_);
  // The old xd block holding 5 is dropped; only [x>=3] decides, giving intervals 1 and 2.
  EXPECT_EQ(selectorText(complex, xd_), "1,2|?");

  complex = b_.complex<Complex>("[xd=5]");
  discretizeCondition(complex, x_, xd_);
  EXPECT_EQ(selectorText(complex, xd_), "0,1,2|?");
  // With no condition on x, xd admits every interval, and the complex then counts as having no
  // selector.
  EXPECT_FALSE(complex.hasAnySelector());
}

}  // namespace
