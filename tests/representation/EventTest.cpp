/*
 * Checks Event, one row of attribute values over a layout of selector positions: bits for the
 * symbolic attributes and ranges for the numeric ones. The tests cover coverage by a complex under
 * the flags for unknown and irrelevant values, and setting and reading values by attribute, number
 * and name. They also cover the special values "?", "*" and "N/A", reset, matching, layouts that
 * grow, seeded randomizing and the two text forms. Row texts list values in layout order.
 */
#include "representation/Event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Numeric reads use this double: an unknown value reads as it and an irrelevant one as its
// negative.
const double kLargest = std::numeric_limits<double>::max();

// With the default empty separator a row prints ", " between its fields, as Rows shows.
std::string row(const Event& e, const std::string& separator = "") {
  std::ostringstream out;
  e.print(out, separator);
  return out.str();
}

// color (3 values), size (3 ordered values), x continuous.
class EventTest : public ::testing::Test {
 protected:
  // color comes first in the layout, so countBits(0, 3) below counts color's values alone.
  EventTest()
      : color_(b_.nominal("color", {"red", "green", "blue"})),
        size_(b_.linear("size", {"s", "m", "l"})),
        x_(b_.continuous("x")) {}

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
  Attribute* x_;
};

TEST_F(EventTest, NewEventsHoldNoValue) {
  const Event e(b_.layout());
  // With no bits set every attribute reads as not applicable, and the other fields start at number
  // 1, weight 1, significance 1 and episode 0, not given.
  EXPECT_TRUE(e.getBits().noneSet());
  EXPECT_EQ(e.getBits().countBits(), 0u);
  EXPECT_TRUE(e.isNotApplicable(color_));
  EXPECT_TRUE(e.isNotApplicable(x_));
  EXPECT_FALSE(e.hasMetaValues());
  EXPECT_EQ(e.getNumber(), 1);
  EXPECT_EQ(e.getWeight(), 1);
  EXPECT_EQ(e.getSignificance(), 1.0);
  EXPECT_EQ(e.getEpisode(), 0);
  EXPECT_FALSE(e.isEpisodeGiven());
  EXPECT_TRUE(Event().isEmpty());
}

TEST_F(EventTest, CoverageFlags) {
  const BasicComplex c = b_.complex("[color=red,green][x=0..10]");
  // Entry k of expected is for flags k: bit 0 covers unknown values and bit 1 irrelevant ones, so
  // "?" passes at 1 and 3 and "*" at 2 and 3.
  const struct {
    const char* event;
    bool expected[4];  // flags (false,false), (true,false), (false,true), (true,true)
  } cases[] = {
      {"red, s, 5", {true, true, true, true}},
      {"blue, s, 5", {false, false, false, false}},
      {"?, s, 5", {false, true, false, true}},
      {"*, s, 5", {false, false, true, true}},
      {"N/A, s, 5", {false, false, false, false}},
      {"red, s, ?", {false, true, false, true}},
      {"red, s, *", {false, false, true, true}},
      {"red, s, N/A", {true, true, true, true}},
      {"red, s, 11", {false, false, false, false}},
      // size is not constrained: every value passes.
      {"red, ?, 5", {true, true, true, true}},
      {"red, *, 5", {true, true, true, true}},
      {"red, N/A, 5", {true, true, true, true}},
  };
  for (const auto& c2 : cases) {
    const Event e = b_.event(c2.event);
    for (int flags = 0; flags < 4; ++flags) {
      // flags & 2 is 0 or 2, which converts to false or true.
      EXPECT_EQ(e.isCoveredBy(c, flags & 1, flags & 2), c2.expected[flags])
          << c2.event << " flags " << flags;
    }
  }
  // An empty complex constrains nothing, so even an event of three unknowns is covered with both
  // flags off.
  EXPECT_TRUE(b_.event("?, ?, ?").isCoveredBy(BasicComplex(), false, false));
}

TEST_F(EventTest, FastPathAgreesWithAttributeWalk) {
  const char* complexes[] = {"",
                             "[color=red]",
                             "[color=red,blue][size=m..l]",
                             "[x=2..3]",
                             "[x>=2.5][size=s]",
                             "[color=green][size=s..m][x<=4]"};
  const char* events[] = {"red, s, 2",   "red, m, 2.5", "blue, l, 3",  "green, s, 4",
                          "green, m, 5", "blue, m, 2",  "red, l, 3.5", "green, s, -1"};
  for (const char* text : complexes) {
    const BasicComplex c = b_.complex(text);
    for (const char* values : events) {
      const Event e = b_.event(values);
      // Without special values the event takes the fast path, which must agree with the AND over
      // every layout position for each pair of flags.
      ASSERT_FALSE(e.hasMetaValues());
      for (int flags = 0; flags < 4; ++flags) {
        bool walk = true;
        for (auto pos = b_.layout()->cbegin(); pos != b_.layout()->cend(); ++pos) {
          walk = walk && e.isCoveredAtPosition(c, pos, flags & 1, flags & 2);
        }
        EXPECT_EQ(e.isCoveredBy(c, flags & 1, flags & 2), walk) << text << " / " << values;
      }
    }
  }
}

TEST_F(EventTest, ComplexOnAnotherLayoutNeverCovers) {
  // A complex laid out on a narrower layout: its storage is shorter than the
  // event's, so neither path may index it by the event's positions.
  ProblemBuilder narrow;
  narrow.nominal("color", {"red", "green", "blue"});
  const BasicComplex c = narrow.complex("[color=red]");
  // The special values in two of these events send them down the per-attribute path, so both paths
  // meet the shorter complex.
  for (const char* values : {"red, s, 5", "?, s, 5", "red, *, N/A"}) {
    EXPECT_FALSE(b_.event(values).isCoveredBy(c, true, true)) << values;
  }
}

TEST_F(EventTest, ClearedSelectorStopsOnlyOrdinaryEvents) {
  BasicComplex c = b_.complex("[x=0..10]");
  c.clearSelector(color_);
  EXPECT_FALSE(b_.event("red, s, 5").isCoveredBy(c, true, true));
  // With a special value elsewhere the event is tested per attribute, and an
  // attribute that admits nothing carries no selector.
  EXPECT_TRUE(b_.event("red, ?, 5").isCoveredBy(c, true, true));
  // Asked about color alone, the cleared selector lets the event pass.
  EXPECT_TRUE(b_.event("red, s, 5").isCoveredOnAttribute(c, color_, false, false));
  EXPECT_FALSE(b_.event("red, s, 11").isCoveredOnAttribute(c, x_, false, false));
}

TEST_F(EventTest, Setters) {
  Event e(b_.layout());
  // setValue replaces, so after green and then blue only one color bit remains; addValue below
  // keeps the old bit, which gives two.
  EXPECT_TRUE(e.setValue(color_, std::string("green")));
  EXPECT_TRUE(e.setValue(color_, std::string("blue")));
  std::string text;
  EXPECT_TRUE(e.getValue(color_, text));
  EXPECT_EQ(text, "blue");
  EXPECT_EQ(e.getBits().countBits(0, 3), 1u);
  EXPECT_FALSE(e.setValue(color_, std::string("purple")));
  EXPECT_FALSE(e.setValue(x_, std::string("blue")));
  // A numeric value is stored as a range from the value to itself.
  EXPECT_TRUE(e.setValue(x_, 2.5));
  EXPECT_EQ(e.getRanges()[0], Range(2.5, 2.5));
  EXPECT_TRUE(e.setValue(x_, 3));
  EXPECT_EQ(e.getRanges()[0], Range(3, 3));
  // An index at or above the domain size is refused, never written into the
  // unknown bit or the next block.
  EXPECT_TRUE(e.setValueIndex(size_, 2));
  EXPECT_FALSE(e.setValueIndex(size_, 3));
  EXPECT_FALSE(e.setValueIndex(size_, 4));
  EXPECT_FALSE(e.setValueIndex(x_, 0));
  // After these setters the bits equal those of "blue, l, 3", since size index 2 is "l".
  EXPECT_EQ(b_.event("blue, l, 3").getBits(), e.getBits());
  EXPECT_TRUE(e.addValue(color_, "red"));
  EXPECT_EQ(e.getBits().countBits(0, 3), 2u);
  EXPECT_FALSE(e.addValue(x_, "red"));
  EXPECT_FALSE(e.removeValue(x_, 3));
  Domain numbered(DOMAIN_NOMINAL, "numbered");
  numbered.setSize(4);
  Attribute* count = b_.attribute("count", &numbered);
  // count joined the layout after e was built, so the layout is set again before count can take
  // values; its domain of size 4 takes 3 but refuses 4.
  e.setSelectorPositions(b_.layout());
  EXPECT_TRUE(e.setValue(count, 3));
  EXPECT_FALSE(e.setValue(count, 4));
  // Removing the only value leaves count not applicable, which is not a special value.
  EXPECT_TRUE(e.removeValue(count, 3));
  EXPECT_TRUE(e.isNotApplicable(count));
  EXPECT_FALSE(e.hasMetaValues());

  Domain other(DOMAIN_NOMINAL, "other");
  Attribute stranger(&other, "stranger", 1, 0.5);
  // stranger is not in the layout, so every setter and getter on it returns false.
  EXPECT_FALSE(e.setValue(&stranger, 1));
  EXPECT_FALSE(e.setUnknown(&stranger));
  EXPECT_FALSE(e.isUnknown(&stranger));
  EXPECT_FALSE(e.getValue(&stranger, text));
}

TEST_F(EventTest, IntegerAndDiscretizedNumbers) {
  ProblemBuilder b;
  Attribute* k = b.integer("k");
  Attribute* age = b.discretized("age", {1, 2, 4}, false);
  Event e(b.layout());
  const struct {
    double in;
    double stored;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {1e300, 1e300}};
  for (const auto& c : cases) {
    // Integers drop their fraction toward zero: 2.9 stores 2, -2.9 stores -2, and 1e300 is kept.
    EXPECT_TRUE(e.setValue(k, c.in));
    EXPECT_EQ(e.getRanges()[0], Range(c.stored, c.stored)) << c.in;
  }
  // With cut points 1, 2 and 4 taken as ranges, 4.0 falls in the last interval, index 1, whose
  // value reads back as its middle, 3.
  EXPECT_TRUE(e.setValue(age, 4.0));
  int index;
  EXPECT_TRUE(e.getValueIndexByName("age", index));
  EXPECT_EQ(index, 1);
  double value;
  EXPECT_TRUE(e.getValue(age, value));
  EXPECT_DOUBLE_EQ(value, 3.0);
  EXPECT_FALSE(e.setValue(age, std::string("1")));
  // 3.5 lies in that same interval, so removing it leaves age with no value.
  EXPECT_TRUE(e.removeValue(age, 3.5));
  EXPECT_TRUE(e.isNotApplicable(age));
  EXPECT_FALSE(e.getValue(age, value));
  e.setUnknown(age);
  EXPECT_TRUE(e.getValue(age, value));
  EXPECT_EQ(value, kLargest);
}

TEST_F(EventTest, StructuredValuesAreLeaves) {
  ProblemBuilder b;
  Attribute* shape = b.structured("shape", {"shape", "polygon", "circle"},
                                  {{"shape", "polygon"}, {"shape", "circle"}});
  Event e(b.layout());
  // Only leaves take values: the root "shape" is refused by name, by index 0 and by addValue,
  // while circle and polygon are both set.
  EXPECT_FALSE(e.setValue(shape, std::string("shape")));
  EXPECT_FALSE(e.setValue(shape, 0));
  EXPECT_FALSE(e.addValue(shape, "shape"));
  EXPECT_TRUE(e.setValue(shape, std::string("circle")));
  EXPECT_TRUE(e.addValue(shape, "polygon"));
  EXPECT_EQ(e.getBits().countBits(0, 2), 2u);
}

TEST_F(EventTest, SpecialValues) {
  Event e = b_.event("red, s, 1");
  EXPECT_TRUE(e.setUnknown(color_));
  EXPECT_TRUE(e.hasMetaValues());
  EXPECT_TRUE(e.getBits().getBit(0));  // the value bit stays
  std::string text;
  EXPECT_TRUE(e.getValue(color_, text));
  EXPECT_EQ(text, "?");
  EXPECT_TRUE(e.isUnknown(color_));
  EXPECT_FALSE(e.isNotApplicable(color_));
  // Setting not applicable ends the unknown state.
  EXPECT_TRUE(e.setNotApplicable(color_));
  EXPECT_TRUE(e.isNotApplicable(color_));
  EXPECT_FALSE(e.isUnknown(color_));
  EXPECT_TRUE(e.setIrrelevant(size_));
  EXPECT_TRUE(e.isIrrelevant(size_));
  EXPECT_TRUE(e.setIrrelevant(x_));
  EXPECT_TRUE(e.isIrrelevant(x_));
  const struct {
    unsigned n;
    const char* text;
    int index;
  } cases[] = {{0, "N/A", -2}, {1, "*", -3}};
  for (const auto& c : cases) {
    // Values are counted in layout order from 0: color is N/A with index -2 and size is * with
    // index -3, and an unknown value below gives -1.
    EXPECT_TRUE(e.getValueByNumber(c.n, text));
    EXPECT_EQ(text, c.text);
    int index;
    EXPECT_TRUE(e.getValueIndexByNumber(c.n, index));
    EXPECT_EQ(index, c.index);
  }
  e.setUnknown(size_);
  int index;
  EXPECT_TRUE(e.getValueIndexByName("size", index));
  EXPECT_EQ(index, -1);
  double value;
  EXPECT_TRUE(e.getValueByName("x", value));
  // The irrelevant x reads as -kLargest; once unknown, x reads as kLargest.
  EXPECT_EQ(value, -kLargest);
  e.setUnknown(x_);
  EXPECT_TRUE(e.getValueByNumber(2, value));
  EXPECT_EQ(value, kLargest);
  EXPECT_FALSE(e.getValueByNumber(2, text));  // numeric values have no text
  text = "old";
  // A number past the layout clears the text and fails, and so does a name in another case, since
  // lookup by name is exact.
  EXPECT_FALSE(e.getValueByNumber(3, text));
  EXPECT_EQ(text, "");
  text = "old";
  EXPECT_FALSE(e.getValueByName("X", text));
  EXPECT_EQ(text, "");
  // Asking for an index by name fails on the continuous x.
  EXPECT_FALSE(e.getValueIndexByName("x", index));

  // In a domain of one value an ordinary value reads as "*".
  ProblemBuilder b;
  Attribute* single = b.nominal("single", {"only"});
  Event one = b.event("only");
  EXPECT_TRUE(one.isIrrelevant(single));
  EXPECT_TRUE(one.getValue(single, text));
  EXPECT_EQ(text, "*");
}

TEST_F(EventTest, ResetKeepsTheMetaFlagAndKey) {
  Event e = b_.event("?, s, 1");
  e.setKey("k1");
  e.setNumber(5);
  e.setWeight(3);
  e.setSignificance(0.5);
  e.setEpisode(2);
  // reset clears the layout, bits, number, weight, significance and episode, but the meta flag and
  // the key survive.
  e.reset();
  EXPECT_EQ(e.getSelectorPositions(), nullptr);
  EXPECT_TRUE(e.hasMetaValues());
  EXPECT_EQ(e.getKey(), "k1");
  EXPECT_EQ(e.getNumber(), 1);
  EXPECT_EQ(e.getWeight(), 1);
  EXPECT_EQ(e.getSignificance(), 1.0);
  EXPECT_FALSE(e.isEpisodeGiven());
  EXPECT_TRUE(e.getBits().noneSet());
  // Still on the per-attribute path, which without a layout passes.
  EXPECT_TRUE(e.isCoveredBy(b_.complex("[color=red]"), false, false));
}

TEST_F(EventTest, Matches) {
  const struct {
    const char* a;
    const char* b;
    bool match;
  } cases[] = {
      {"red, s, 1", "red, s, 1", true},
      {"red, s, 1", "red, s, 2", false},
      {"red, s, 1", "green, s, 1", false},
      {"red, s, 1", "*, s, 1", true},
      {"red, s, 1", "red, ?, 1", true},
      {"red, s, N/A", "red, s, 1", true},
      {"red, ?, 1", "blue, ?, 1", false},
      {"red, ?, 1", "red, m, 2", false},
  };
  for (const auto& c : cases) {
    // "*" and "?" match a value on either side, and N/A matches one too, but a differing ordinary
    // value, in color or in x here, ends the match.
    EXPECT_EQ(b_.event(c.a).matches(b_.event(c.b)), c.match) << c.a << " ~ " << c.b;
  }
  // Events laid out differently do not match.
  Event moved = b_.event("red, s, 1");
  SelectorPositions copy = *b_.layout();
  // The copy has equal contents and the match still fails, so only the same layout object counts.
  moved.setSelectorPositions(&copy);
  EXPECT_FALSE(moved.matches(b_.event("red, s, 1")));
}

TEST_F(EventTest, GrowingLayoutsLeaveNewAttributesWithoutValue) {
  Event e = b_.event("red, s, 1");
  Attribute* late = b_.nominal("late", {"p", "q"});
  Attribute* y = b_.continuous("y");
  // late and y were added after e was built; once the layout is set again they read as not
  // applicable, while color keeps red.
  e.setSelectorPositions(b_.layout());
  EXPECT_TRUE(e.isNotApplicable(late));
  EXPECT_TRUE(e.isNotApplicable(y));
  EXPECT_TRUE(e.isUnknown(late) == false);
  std::string text;
  EXPECT_TRUE(e.getValue(color_, text));
  EXPECT_EQ(text, "red");
}

TEST_F(EventTest, RandomizeGivesFiniteOrdinaryValues) {
  ProblemBuilder b;
  Attribute* a = b.nominal("a", {"p", "q", "r"});
  Attribute* open = b.continuous("open");
  Attribute* low = b.continuous("low", 5, std::numeric_limits<double>::max());
  Attribute* k = b.integer("k", -3, 3);
  Attribute* wide = b.integer("wide");
  Event e(b.layout());
  setRandomSeed(7);
  // Over 50 seeded rounds a gets exactly one value and every number is finite: open stays in [0,
  // 1], low in [5, 10], k is whole within [-3, 3], and wide is whole.
  for (int round = 0; round < 50; ++round) {
    e.randomize();
    EXPECT_EQ(e.getBits().countBits(0, 2), 1u);
    EXPECT_FALSE(e.isUnknown(a));
    double v;
    for (const Attribute* attr : {open, low, k, wide}) {
      ASSERT_TRUE(e.getValue(attr, v));
      EXPECT_TRUE(std::isfinite(v)) << attr->getName();
    }
    e.getValue(open, v);
    EXPECT_TRUE(v >= 0 && v <= 1);
    e.getValue(low, v);
    EXPECT_TRUE(v >= 5 && v <= 10) << v;
    e.getValue(k, v);
    EXPECT_TRUE(v >= -3 && v <= 3 && v == std::floor(v)) << v;
    e.getValue(wide, v);
    EXPECT_EQ(v, std::floor(v));
  }
  Event first(b.layout());
  Event second(b.layout());
  setRandomSeed(11);
  first.randomize();
  setRandomSeed(11);
  second.randomize();
  // The same seed gives the same bits and the same ranges.
  EXPECT_EQ(first.getBits(), second.getBits());
  EXPECT_EQ(first.getRanges(), second.getRanges());
  Event none;
  // An event with no layout stays empty after randomize.
  none.randomize();
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(EventTest, Rows) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green"});
  b.continuous("x");
  b.nominal("answer", {"yes", "no"});
  Event e = b.event("red, 2.5, yes");
  e.setNumber(7);
  // After the values come weight, significance and number, with the weight padded after a gap;
  // episode and key follow once they are set.
  EXPECT_EQ(row(e), "red, 2.5, yes,     1, 1, 7");
  e.setEpisode(3);
  e.setKey("k1");
  EXPECT_EQ(row(e), "red, 2.5, yes,     1, 1, 7, 3, k1");
  // The separator replaces every ", ", including the one before the weight.
  EXPECT_EQ(row(e, " | "), "red | 2.5 | yes |     1 | 1 | 7 | 3 | k1");
  Event f = b.event("green, 3.14159, ?");
  f.setWeight(0);
  f.setSignificance(0.5);
  f.setNumber(-2);
  // 3.14159 prints as 3.142, and a row with a special value ends in the marker and a newline.
  EXPECT_EQ(row(f), "green, 3.142, ?,     0, 0.5, -2 # meta-values are present\n");
  f.setValue(b.find("answer"), std::string("no"));
  // With "?" replaced by a value, the recomputed flag is false and the marker is gone.
  EXPECT_FALSE(f.updateHasMetaValues());
  EXPECT_EQ(row(f), "green, 3.142, no,     0, 0.5, -2");
  EXPECT_EQ(row(b.event("N/A, *, *")), "N/A, *, *,     1, 1, 1 # meta-values are present\n");
  EXPECT_EQ(row(Event()), "");
  std::ostringstream viaOperator;
  viaOperator << e;
  EXPECT_EQ(viaOperator.str(), row(e));
}

TEST_F(EventTest, MergeKeys) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green"});
  b.continuous("x");
  Event e = b.event("red, 2.5");
  e.setEpisode(2);
  // Numbers print ten characters wide with five decimals. The first flag puts the episode first
  // only when one was given, and the second appends the significance.
  EXPECT_EQ(e.toString(true, true), "2,red,   2.50000,1.000000");
  EXPECT_EQ(e.toString(false, false), "red,   2.50000");
  EXPECT_EQ(b.event("green, -12.5").toString(true, true), "green, -12.50000,1.000000");
  EXPECT_EQ(b.event("?, *").toString(true, false), "?,*");
  EXPECT_EQ(b.event("N/A, 3").toString(true, false), "N/A,   3.00000");
  EXPECT_EQ(Event().toString(true, true), "");

  Event a = b.event("red, 1");
  Event c = b.event("red, 1");
  a.setWeight(1);
  a.setNumber(4);
  a.setKey("k1");
  c.setWeight(3);
  c.setNumber(9);
  c.setKey("k2");
  // Weight, number and key are left out of the text, so a and c agree until their significance
  // differs.
  EXPECT_EQ(a.toString(true, true), c.toString(true, true));
  c.setSignificance(0.5);
  EXPECT_NE(a.toString(true, true), c.toString(true, true));
}

}  // namespace
