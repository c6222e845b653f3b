/*
 * Tests BasicComplex, a rule condition that keeps nominal, linear and structured selectors as
 * blocks of a bit vector and continuous and integer selectors as a vector of ranges. Both are
 * placed by a SelectorPositions layout that ProblemBuilder grows as attributes are added and that
 * each complex points to. In the fixture, color and size each take five value bits plus one more
 * bit, 12 in all, and x and k take the two ranges. Complexes are built from selector text and
 * checked for editing, coverage, intersection and union, event matching, complexity and cost,
 * value combinations, and layouts that grow or lose attributes.
 */
#include "representation/BasicComplex.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Complexity weights indexed by kind; with these, getComplexity adds 4 per selector on top of its
// selector complexity, as the sums in the Complexity test show.
const int kDefaultWeights[7] = {4, 10, 2, 2, 1, 1, 2};

// Names v0 to v(n-1), for domains of any size.
std::vector<std::string> valueNames(unsigned n) {
  std::vector<std::string> names;
  for (unsigned i = 0; i < n; ++i) names.push_back("v" + std::to_string(i));
  return names;
}

// color (5 values), size (5 ordered values), x continuous, k integer.
class BasicComplexTest : public ::testing::Test {
 protected:
  BasicComplexTest()
      : color_(b_.nominal("color", {"red", "green", "blue", "black", "white"})),
        size_(b_.linear("size", {"xs", "s", "m", "l", "xl"})),
        x_(b_.continuous("x")),
        k_(b_.integer("k")) {}

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
  Attribute* x_;
  Attribute* k_;
};

TEST_F(BasicComplexTest, LayoutMakesEverythingUnconstrained) {
  // A complex from empty text has storage but constrains nothing; a default-constructed one has no
  // storage at all and counts as empty.
  const BasicComplex c = b_.complex("");
  EXPECT_FALSE(c.isEmpty());
  EXPECT_EQ(c.getBits().getSize(), 12u);
  EXPECT_EQ(c.getBits().countBits(), 16u);  // spare bits set too
  EXPECT_EQ(c.getRanges().size(), 2u);
  EXPECT_FALSE(c.hasAnySelector());
  EXPECT_EQ(c.getNumSelectors(), 0u);
  EXPECT_EQ(c.getComplexity(kDefaultWeights), 0);
  EXPECT_TRUE(BasicComplex().isEmpty());
  EXPECT_FALSE(BasicComplex().hasAnySelector());
  EXPECT_EQ(BasicComplex().getNumSelectors(), 0u);
}

TEST_F(BasicComplexTest, SelectorsAndEditing) {
  BasicComplex c = b_.complex("[color=red,blue][x=1..2]");
  EXPECT_TRUE(c.hasSelector(color_));
  EXPECT_FALSE(c.hasSelector(size_));
  EXPECT_TRUE(c.hasSelector(x_));
  EXPECT_FALSE(c.hasSelector(k_));
  EXPECT_EQ(c.getNumSelectors(), 2u);

  // Negation flips only color's five value bits: red and blue become green, black and white, three
  // bits, while bit 5 stays set; negating again restores the original.
  EXPECT_TRUE(c.negateSelector(color_));
  EXPECT_EQ(c.getBits().countBits(0, 4), 3u);
  EXPECT_TRUE(c.getBits().getBit(5));  // unknown bit untouched
  EXPECT_TRUE(c.negateSelector(color_));
  EXPECT_EQ(c, b_.complex("[color=red,blue][x=1..2]"));
  // A continuous attribute cannot be negated, so false is returned.
  EXPECT_FALSE(c.negateSelector(x_));

  EXPECT_TRUE(c.clearSelector(color_));
  EXPECT_TRUE(c.getBits().noneSet(0, 4));
  EXPECT_TRUE(c.getBits().getBit(5));
  EXPECT_FALSE(c.hasSelector(color_));  // admits nothing: no selector
  // Clearing a range makes it not applicable, while setSelectorAny below makes it irrelevant, the
  // unconstrained state.
  EXPECT_TRUE(c.clearSelector(x_));
  EXPECT_TRUE(c.getRanges()[0].isNotApplicable());
  // Bit 5 is cleared first so that the following check shows setSelectorAny sets it again along
  // with the value bits.
  c.getBits().clearBit(5);
  EXPECT_TRUE(c.setSelectorAny(color_));
  EXPECT_TRUE(c.getBits().allSet(0, 5));
  EXPECT_TRUE(c.setSelectorAny(x_));
  EXPECT_TRUE(c.getRanges()[0].isIrrelevant());

  Domain other(DOMAIN_NOMINAL, "other");
  Attribute stranger(&other, "stranger", 1, 0.5);
  // An attribute outside the layout is refused by every editing and query call and leaves the
  // complex unchanged.
  const BasicComplex before = c;
  EXPECT_FALSE(c.clearSelector(&stranger));
  EXPECT_FALSE(c.setSelectorAny(&stranger));
  EXPECT_FALSE(c.negateSelector(&stranger));
  EXPECT_FALSE(c.hasSelector(&stranger));
  EXPECT_EQ(c, before);
}

TEST_F(BasicComplexTest, CoverageOfComplexes) {
  const BasicComplex general = b_.complex("[color=red,blue,green][x=0..10]");
  const BasicComplex special = b_.complex("[color=red][x=2..3]");
  // Red lies within red, green and blue, and 2..3 lies within 0..10, so special is covered; the
  // reverse fails.
  EXPECT_TRUE(special.isCoveredBy(general, false, false));
  EXPECT_FALSE(general.isCoveredBy(special, true, true));
  // A complex without layout content covers everything.
  EXPECT_TRUE(general.isCoveredBy(BasicComplex(), false, false));
  // A full range passes a constraining range only as "irrelevant".
  const BasicComplex free = b_.complex("[color=red]");
  EXPECT_FALSE(free.isCoveredBy(general, true, false));
  EXPECT_TRUE(free.isCoveredBy(general, false, true));
  // The empty range passes every proper range.
  BasicComplex empty = special;
  empty.clearSelector(x_);
  EXPECT_TRUE(empty.isCoveredBy(general, false, false));
  // Vectors of different sizes never cover each other bitwise.
  BasicComplex shorter = special;
  shorter.getBits().resize(8, true);
  EXPECT_FALSE(shorter.isCoveredBy(general, true, true));
  EXPECT_FALSE(general.isCoveredBy(shorter, true, true));

  EXPECT_TRUE(special.isCoveredOnAttribute(general, color_, false, false));
  EXPECT_FALSE(general.isCoveredOnAttribute(special, color_, false, false));
  // Neither complex constrains size, so coverage on size holds in this direction too.
  EXPECT_TRUE(general.isCoveredOnAttribute(special, size_, false, false));
  Domain other(DOMAIN_NOMINAL, "other");
  Attribute stranger(&other, "stranger", 1, 0.5);
  EXPECT_FALSE(special.isCoveredOnAttribute(general, &stranger, true, true));
}

TEST_F(BasicComplexTest, IntersectionAndUnion) {
  const struct {
    const char* a;
    const char* b;
    bool admits;
    const char* expected;
  } cases[] = {
      {"[color=red,blue]", "[color=blue,green]", true, "[color=blue]"},
      {"[color=red,blue]", "[x=1..5]", true, "[color=red,blue][x=1..5]"},
      {"[x=1..4]", "[x=3..6]", true, "[x=3..4]"},
      // Nothing is admitted on an attribute both constrain: the result is
      // empty although other bits stay set.
      {"[x=1..2]", "[x=3..4]", false, nullptr},
      {"[color=red]", "[color=blue]", false, nullptr},
      {"[size=xs..s][color=red]", "[size=l..xl]", false, nullptr},
  };
  // The three intersection forms must agree on whether anything is admitted; into always receives
  // the layout, and with and into hold the same bits even when the result is empty.
  for (const auto& c : cases) {
    const BasicComplex a = b_.complex(c.a);
    const BasicComplex other = b_.complex(c.b);
    BasicComplex into;
    EXPECT_EQ(a.intersectInto(other, into), c.admits) << c.a << " & " << c.b;
    BasicComplex with = a;
    EXPECT_EQ(with.intersectWith(other), c.admits) << c.a << " & " << c.b;
    BasicComplex inPlace = a;
    EXPECT_EQ(inPlace.intersectInPlace(other), c.admits) << c.a << " & " << c.b;
    EXPECT_EQ(into.getSelectorPositions(), b_.layout());
    EXPECT_EQ(with.getBits(), into.getBits());
    if (c.expected != nullptr) {
      EXPECT_EQ(into, b_.complex(c.expected)) << c.a << " & " << c.b;
      EXPECT_EQ(with, into);
    }
  }

  // Union joins the value bits and takes the smallest range spanning both: 1..2 and 5..6 give
  // 1..6, with 3..4 included although neither admitted it.
  const BasicComplex red = b_.complex("[color=red][x=1..2]");
  const BasicComplex blue = b_.complex("[color=blue][x=5..6]");
  BasicComplex joined;
  EXPECT_TRUE(red.unionInto(blue, joined));
  EXPECT_EQ(joined, b_.complex("[color=red,blue][x=1..6]"));
  BasicComplex with = red;
  EXPECT_TRUE(with.unionWith(blue));
  EXPECT_EQ(with, joined);
  BasicComplex inPlace = red;
  EXPECT_TRUE(inPlace.unionInPlace(blue));
  EXPECT_EQ(inPlace, joined);
}

// The intersection's test for an attribute left without values visits every
// position of the layout, a value block across two 64-bit words included,
// and none that the layout no longer holds.
TEST(BasicComplexIntersectionTest, EveryPositionOfTheLayoutAndNoOther) {
  // Seventy values put wide's block across the first 64-bit word boundary, so v66 and v67 lie in
  // the second word.
  ProblemBuilder b;
  Attribute* wide = b.nominal("wide", valueNames(70));
  Attribute* color = b.nominal("color", {"red", "green", "blue"});
  Attribute* x = b.continuous("x");
  // v1,v66 and v2,v67 share no value, while sharing v66 keeps the result non-empty.
  EXPECT_FALSE(b.complex("[wide=v1,v66]").intersectWith(b.complex("[wide=v2,v67]")));
  EXPECT_TRUE(b.complex("[wide=v1,v66]").intersectWith(b.complex("[wide=v2,v66]")));
  EXPECT_FALSE(b.complex("[color=red]").intersectWith(b.complex("[color=blue]")));
  EXPECT_FALSE(b.complex("[x=1..2]").intersectWith(b.complex("[x=3..4]")));
  BasicComplex red = b.complex("[color=red][x=1..2]");
  const BasicComplex blue = b.complex("[color=blue][x=3..4]");
  // With color and x erased, their disjoint bits and ranges no longer count, so red and blue now
  // intersect; wide, unconstrained in both, is the only attribute left.
  b.layout()->erase(color);
  b.layout()->erase(x);
  EXPECT_EQ(b.layout()->size(), 1u);
  EXPECT_TRUE(red.intersectWith(blue));
  (void)wide;
}

// The attributes a complex constrains are found from its storage. They are
// those hasSelectorAt finds visiting every attribute of the layout, in
// layout order, whatever the blocks' places in the 64-bit words (one over
// two words), the values held (none, some or all of a block; proper, full,
// empty, unknown and inverted ranges) and the attributes the layout no
// longer holds; the counts, mean costs and complexities over them agree.
TEST(BasicComplexConstrainedTest, TheAttributesEveryAttributeShows) {
  ProblemBuilder b;
  // Twenty-four attributes cycle through nominal domains of 2 to 8 values with costs 1 to 3,
  // five-value linear ones, continuous ones of cost 2 and integer ones, so blocks fall at many
  // offsets; wide then spans a word boundary.
  for (int i = 0; i < 24; ++i) {
    const std::string name = "a" + std::to_string(i);
    switch (i % 4) {
      case 0: {
        Domain* domain = b.domain(DOMAIN_NOMINAL, name);
        for (const std::string& value : valueNames(2 + i % 7)) domain->addValue(value);
        b.attribute(name, domain, 1 + i % 3);
        break;
      }
      case 1:
        b.linear(name, valueNames(5));
        break;
      case 2:
        b.attribute(name, b.domain(DOMAIN_CONTINUOUS, name), 2);
        break;
      default:
        b.integer(name);
        break;
    }
  }
  b.nominal("wide", valueNames(70));
  SelectorPositions& layout = *b.layout();
  // The copy keeps a4 and a6, a nominal and a continuous attribute, so their storage is still
  // filled at random after they leave the live layout.
  const SelectorPositions unchanged = layout;
  layout.erase(b.find("a4"));
  layout.erase(b.find("a6"));
  const Range kinds[] = {Range(), Range(1, 2), Range(2, 2), Range(Range::kMax, -Range::kMax),
                         Range(Range::kMax, Range::kMax), Range(3, 1)};
  // A fixed seed makes the 300 trials repeat exactly, so a failing trial number can be rerun.
  setRandomSeed(3);
  for (int trial = 0; trial < 300; ++trial) {
    BasicComplex c = b.complex("");
    // Blocks of the layout as first made, the erased ones too.
    for (const auto& entry : unchanged) {
      const SelectorPosition& p = entry.second;
      if (p.isContinuous) {
        c.getRanges()[p.rangeIndex] = kinds[randomBelow(6)];
        continue;
      }
      // Draw 0 clears the block, draw 1 sets random bits, and draws 2 and 3 leave it fully set, so
      // about half the blocks stay unconstrained.
      const unsigned draw = randomBelow(4);
      if (draw == 0) c.getBits().clearBits(p.firstBit, p.lastBit);
      if (draw == 1) {
        for (unsigned bit = p.firstBit; bit <= p.lastBit; ++bit) {
          c.getBits().putBit(bit, randomBelow(2) == 0);
        }
      }
    }
    std::vector<SelectorPositions::const_iterator> expected;
    double cost = 0.0;
    int complexity = 0;
    // The expected results come from per-attribute calls over the live layout in order: complexity
    // adds the selector weight only for a nonzero selector complexity, and cost sums only the
    // attributes that hasSelectorAt reports.
    for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
      const int selector = c.getSelectorComplexity(pos->first, kDefaultWeights);
      if (selector != 0) complexity += selector + kDefaultWeights[COMPLEXITY_SELECTOR];
      if (!c.hasSelectorAt(pos)) continue;
      expected.push_back(pos);
      cost += pos->first->getCost();
    }
    std::vector<SelectorPositions::const_iterator> found;
    c.constrainedPositions(found);
    // ASSERT ends the test at the first wrong list.
    ASSERT_EQ(found, expected) << "trial " << trial;
    EXPECT_EQ(c.getNumSelectors(), expected.size());
    EXPECT_EQ(c.hasAnySelector(), !expected.empty());
    // With no selector the average cost is 0, rather than a division by zero.
    EXPECT_EQ(c.getAverageCost(), expected.empty() ? 0.0 : cost / expected.size());
    EXPECT_EQ(c.getComplexity(kDefaultWeights), complexity);
  }
}

TEST_F(BasicComplexTest, Intersects) {
  const BasicComplex a = b_.complex("[color=red,blue][size=s..m]");
  const BasicComplex b = b_.complex("[color=blue][x=5..6]");
  const BasicComplex c = b_.complex("[color=green][size=s]");
  EXPECT_TRUE(a.intersects(b));
  // a admits red and blue and c admits only green, so they share no color.
  EXPECT_FALSE(a.intersects(c));
  EXPECT_TRUE(c.intersects(a, b) == a.intersects(b));
  // Both admit s on size, so they meet there even though their colors do not.
  EXPECT_TRUE(a.intersectsOnAttribute(c, size_));
  EXPECT_FALSE(a.intersectsOnAttribute(c, color_));
  // Continuous attributes are not consulted.
  EXPECT_TRUE(b_.complex("[x=1..2]").intersects(b_.complex("[x=3..4]")));
}

TEST_F(BasicComplexTest, MatchDegree) {
  Event e = b_.event("red, m, 4, 2");
  const BasicComplex rule = b_.complex("[color=red,blue][x=0..10]");
  // Both event bits are set in the rule; x lies inside, k is unconstrained.
  EXPECT_DOUBLE_EQ(rule.matchDegree(e, true, false), 1.0);
  const BasicComplex miss = b_.complex("[color=blue][x=20..30]");
  // Bits: 1 of 2 event bits shared; x: 1 - 10/10 = 0; k: 1.
  EXPECT_DOUBLE_EQ(miss.matchDegree(e, false, false), (0.5 + 0.5) * 0.5);
  EXPECT_DOUBLE_EQ(miss.matchDegreeOnAttribute(e, color_), 0.0);
  EXPECT_DOUBLE_EQ(miss.matchDegreeOnAttribute(e, size_), 1.0);
  EXPECT_DOUBLE_EQ(miss.matchDegreeOnAttribute(e, x_), 0.0);

  ProblemBuilder discrete;
  discrete.nominal("a", {"p", "q"});
  discrete.linear("b", {"p", "q", "r"});
  const BasicComplex all = discrete.complex("");
  EXPECT_DOUBLE_EQ(all.matchDegree(discrete.event("p, r"), false, false), 0.5);
  BasicComplex none = all;
  none.getBits().clearAll();
  // With every bit cleared no event value is admitted, so the degree falls to 0.
  EXPECT_DOUBLE_EQ(none.matchDegree(discrete.event("p, r"), false, false), 0.0);
}

// Flexible matching within the declared bounds averages the ranges that an
// attribute of the layout holds. A range that none holds (left behind when
// ChiMerge puts a discretized attribute in a continuous one's place) is no
// condition: beside it, a rule on the attribute still held rates an event as
// it does where that attribute is the only range.
TEST(BasicComplexFlexibleTest, ARangeNoAttributeHoldsIsLeftOutOfTheMean) {
  ProblemBuilder alone;
  alone.continuous("b", 0, 10);
  // Bounding the reference strictly between 0 and 0.5 keeps it apart from any mean taken with a
  // rating of 1, which would exceed 0.5.
  const double expected = alone.complex("[b=0..2]").matchDegreeWithinBounds(alone.event("3"));
  ASSERT_GT(expected, 0.0);
  ASSERT_LT(expected, 0.5);

  ProblemBuilder beside;
  Attribute* a = beside.continuous("a", 0, 10);
  beside.continuous("b", 0, 10);
  const BasicComplex rule = beside.complex("[b=0..2]");
  const Event event = beside.event("5, 3");
  // Erasing a leaves its range in the rule's storage, two ranges, while the layout holds only b.
  ASSERT_EQ(beside.layout()->erase(a), 1u);
  ASSERT_EQ(rule.getRanges().size(), 2u);
  EXPECT_DOUBLE_EQ(rule.matchDegreeWithinBounds(event), expected);
}

TEST_F(BasicComplexTest, Complexity) {
  ProblemBuilder b;
  Attribute* n10 = b.nominal("n10", valueNames(10));
  Attribute* n24 = b.nominal("n24", valueNames(24));
  Attribute* lin = b.linear("lin", valueNames(7));
  Attribute* shape = b.structured("shape", {"shape", "polygon", "triangle", "square", "circle"},
                                  {{"shape", "polygon"},
                                   {"shape", "circle"},
                                   {"polygon", "triangle"},
                                   {"polygon", "square"}});
  Attribute* age = b.discretized("age", {10, 20, 30, 40});
  Attribute* x = b.continuous("x");
  Attribute* bounded = b.continuous("bounded", 0, 100);
  const struct {
    const char* selectors;
    const Attribute* attr;
    int complexity;
  } cases[] = {
      {"[n10<>v0,v1]", n10, 6},  // 8 of 10: written negated, 2 + 2 * 2
      {"[n10=v0,v1,v2,v3,v4,v5,v6]", n10, 15},  // 7 of 10: 1 + 7 * 2
      {"[n10=v0,v1]", n10, 5},
      {"[n24<>v0,v1,v2,v3,v4]", n24, 39},  // 19 of 24 but 5 excluded: plain
      {"[n24<>v0,v1,v2,v3]", n24, 10},
      {"[lin=v0..v1,v3..v4,v6]", lin, 7},  // two runs and one value
      {"[lin=v1]", lin, 3},
      {"[lin=v0..v5]", lin, 3},
      {"[lin=v6]", lin, 3},
      {"[shape=polygon,triangle,square]", shape, 3},  // only the parent counts
      {"[shape=triangle,circle]", shape, 5},
      {"[age=10..20]", age, 3},
      {"[x=1..2]", x, 3},
      {"[x>=1]", x, 1},
      {"[x<=1]", x, 1},
      {"[bounded=0..50]", bounded, 1},  // at the domain's minimum: one-sided
      {"[bounded=1..50]", bounded, 3},
      {"", n10, 0},
  };
  for (const auto& c : cases) {
    const BasicComplex complex = b.complex(c.selectors);
    EXPECT_EQ(complex.getSelectorComplexity(c.attr, kDefaultWeights), c.complexity)
        << c.selectors;
    // getComplexity adds 4 for each selector: [n10=v0,v1] gives 5 + 4 = 9, and an unconstrained
    // complex stays at 0.
    const int expected = c.complexity == 0 ? 0 : c.complexity + 4;
    EXPECT_EQ(complex.getComplexity(kDefaultWeights), expected) << c.selectors;
  }
  const BasicComplex two = b.complex("[n10=v0,v1][x=1..2]");
  EXPECT_EQ(two.getComplexity(kDefaultWeights), 5 + 4 + 3 + 4);
  BasicComplex none = b.complex("");
  // A cleared block admits nothing and so counts as no selector, with complexity 0.
  none.clearSelector(n10);
  EXPECT_EQ(none.getSelectorComplexity(n10, kDefaultWeights), 0);
  EXPECT_EQ(BasicComplex().getComplexity(kDefaultWeights), 0);
  const int weights[7] = {1, 0, 10, 100, 1000, 10000, 100000};
  // Each weight here is a distinct power of ten, so the sum 10110 shows which weights the selector
  // drew on: indices 2, 3 and 5 once each, with index 0 unused and index 1 weighing nothing.
  EXPECT_EQ(b.complex("[lin=v0..v1,v3]").getSelectorComplexity(lin, weights), 10000 + 100 + 10);
}

TEST_F(BasicComplexTest, AverageCost) {
  ProblemBuilder b;
  Domain* d = b.domain(DOMAIN_NOMINAL, "d");
  d->addValue("p");
  d->addValue("q");
  b.attribute("cheap", d, 1);
  b.attribute("dear", d, 4);
  b.attribute("unused", d, 100);
  // Only constrained attributes count: (1 + 4) / 2 = 2.5, with unused, of cost 100, left out; no
  // selector gives 0.
  EXPECT_DOUBLE_EQ(b.complex("[cheap=p][dear=q]").getAverageCost(), 2.5);
  EXPECT_DOUBLE_EQ(b.complex("").getAverageCost(), 0.0);
}

TEST_F(BasicComplexTest, ValueCombinations) {
  ProblemBuilder b;
  Attribute* a = b.nominal("a", {"p", "q", "r"});
  Attribute* shape = b.structured("shape", {"shape", "polygon", "circle"},
                                  {{"shape", "polygon"}, {"shape", "circle"}});
  Attribute* c = b.linear("c", {"p", "q"});
  // Unconstrained, shape contributes 2 rather than its three names, giving 3 * 2 * 2 = 12.
  EXPECT_EQ(b.complex("").countValueCombinations(), 3 * 2 * 2);
  EXPECT_EQ(b.complex("[a=p,q][shape=shape,polygon]").countValueCombinations(), 2 * 1 * 2);
  BasicComplex cleared = b.complex("");
  cleared.clearSelector(c);
  EXPECT_EQ(cleared.countValueCombinations(), 0);
  const std::map<Attribute*, bool> chosen{{a, true}, {shape, false}, {c, true}};
  // Only attributes mapped to true are multiplied: a admits p alone and c both values, so 1 * 2 =
  // 2, and shape is skipped.
  EXPECT_EQ(b.complex("[a=p]").countValueCombinationsOf(chosen), 2);
  EXPECT_EQ(cleared.countValueCombinationsOf(chosen), 0);
  // A map that chooses no attribute gives 0, not an empty product of 1.
  EXPECT_EQ(b.complex("").countValueCombinationsOf({{a, false}}), 0);
  // A numeric attribute has no countable values.
  b.continuous("x");
  EXPECT_EQ(b.complex("").countValueCombinations(), 0);
}

TEST_F(BasicComplexTest, ExtractSelector) {
  const BasicComplex c = b_.complex("[color=red][size=s..m][x=1..2]");
  BasicComplex result;
  // Each extraction replaces result with a complex holding only that selector; k is unconstrained,
  // so extraction fails and result keeps the x selector.
  EXPECT_TRUE(c.extractSelector(size_, result));
  EXPECT_EQ(result, b_.complex("[size=s..m]"));
  EXPECT_TRUE(c.extractSelector(x_, result));
  EXPECT_EQ(result, b_.complex("[x=1..2]"));
  EXPECT_FALSE(c.extractSelector(k_, result));
  EXPECT_EQ(result, b_.complex("[x=1..2]"));
}

TEST_F(BasicComplexTest, ResetAndGrowingLayouts) {
  BasicComplex c = b_.complex("[color=red][x=1..2]");
  // reset drops the layout pointer but keeps the storage sized, clearing every bit and making
  // every range not applicable, so the complex is not empty.
  c.reset();
  EXPECT_EQ(c.getSelectorPositions(), nullptr);
  EXPECT_FALSE(c.isEmpty());
  EXPECT_EQ(c.getBits().getSize(), 12u);
  EXPECT_TRUE(c.getBits().noneSet());
  EXPECT_TRUE(c.getRanges()[1].isNotApplicable());

  // Attributes added to the layout later come out unconstrained.
  BasicComplex d = b_.complex("[color=red][size=s]");
  Attribute* late = b_.nominal("late", {"p", "q", "r"});
  Attribute* y = b_.continuous("y");
  // Re-pointing at the grown layout adds late's three value bits plus one more as bits 12 to 15,
  // all set, and y's range as index 2, irrelevant, while existing selectors survive.
  d.setSelectorPositions(b_.layout());
  EXPECT_EQ(d.getBits().getSize(), 16u);
  EXPECT_FALSE(d.hasSelector(late));
  EXPECT_TRUE(d.getBits().allSet(12, 15));
  EXPECT_TRUE(d.getRanges()[2].isIrrelevant());
  EXPECT_FALSE(d.hasSelector(y));
  EXPECT_TRUE(d.hasSelector(color_));
}

TEST_F(BasicComplexTest, EqualityNeedsTheSameLayoutObject) {
  const BasicComplex a = b_.complex("[color=red]");
  BasicComplex b = a;
  EXPECT_EQ(a, b);
  SelectorPositions copy = *b_.layout();
  // The copied layout holds the same content, but equality compares layout pointers, so the
  // complexes differ.
  b.setSelectorPositions(&copy);
  EXPECT_NE(a, b);
  EXPECT_NE(BasicComplex(), a);
  EXPECT_EQ(BasicComplex(), BasicComplex());
}

TEST_F(BasicComplexTest, PrintingWarns) {
  std::ostringstream out;
  const BasicComplex c = b_.complex("[color=red]");
  // Both print paths write only a fixed warning; print appends the given separator after it.
  c.print(out, "|");
  out << c;
  EXPECT_EQ(out.str(),
            "You should not be printing a BasicComplex!!|"
            "You should not be printing a BasicComplex!!");
  // The revision string must start with the file's $Id keyword.
  EXPECT_EQ(std::string(basicComplexRevisionId()).rfind("$Id: BasicComplex.cpp,v ", 0), 0u);
}

}  // namespace
