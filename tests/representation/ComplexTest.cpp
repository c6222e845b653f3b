/*
 * Checks Complex, which keeps one bit block per discrete attribute and a range per numeric one,
 * placed by the builder's layout. The tests cover construction, copying and assignment, earlier
 * ranges, and editing values by name, number, index and range. They also cover selector
 * evaluations, both estimated from value distributions and counted over weighted events. The
 * fixture builds five attributes of different kinds in one ProblemBuilder, and every Complex here
 * shares that builder's layout.
 */
#include "representation/Complex.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ProblemBuilder.h"

namespace {

class ComplexTest : public ::testing::Test {
 protected:
  ComplexTest()
      : color_(b_.nominal("color", {"red", "green", "blue"})),
        size_(b_.linear("size", {"a", "b", "c"})),
        shape_(b_.structured("shape", {"shape", "polygon", "triangle", "circle"},
                             {{"shape", "polygon"}, {"shape", "circle"}, {"polygon", "triangle"}})),
        age_(b_.discretized("age", {10, 20, 30, 40}, false)),
        x_(b_.continuous("x")) {}

  // The admitted values of a discrete attribute as "0"/"1" per value.
  std::string values(const Complex& c, const Attribute* attr) {
    // The const_cast is needed because the layout is looked up with a non-const Attribute pointer.
    const SelectorPosition& p = b_.layout()->at(const_cast<Attribute*>(attr));
    std::string text;
    // The loop stops before lastBit, so only the value bits are printed. Color gives three
    // characters, while bit 3 (the unknown bit) is left out.
    for (unsigned b = p.firstBit; b < p.lastBit; ++b) text += c.getBits().getBit(b) ? '1' : '0';
    return text;
  }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
  Attribute* shape_;
  Attribute* age_;
  Attribute* x_;
};

TEST_F(ComplexTest, ConstructionAndCopies) {
  Complex c(b_.layout());
  EXPECT_EQ(c.getBits().getSize(), b_.layout()->getBitCount());
  // A fresh complex has every bit set, so it admits every value of every attribute.
  EXPECT_TRUE(c.getBits().allSet(0, c.getBits().getSize() - 1));
  EXPECT_TRUE(c.getRanges()[0].isIrrelevant());
  EXPECT_FALSE(c.hasAnySelector());
  EXPECT_TRUE(Complex().isEmpty());

  c.clearSelector(color_);
  c.addValue(color_, std::string("red"));
  c.getSelectorEvaluations()[color_].positives_ = 5;
  const Complex copy(c);
  EXPECT_EQ(copy, c);
  // Copy construction takes the bits but not the selector evaluations.
  EXPECT_TRUE(copy.getSelectorEvaluations().empty());
  Complex assigned(b_.layout());
  assigned.getSelectorEvaluations()[size_].negatives_ = 2;
  assigned = c;
  EXPECT_EQ(assigned, c);
  ASSERT_EQ(assigned.getSelectorEvaluations().size(), 1u);
  // Assignment takes c's bits but keeps the target's own evaluations. The size_ record stays and
  // c's color_ record is not brought over.
  EXPECT_EQ(assigned.getSelectorEvaluations().begin()->first, size_);
  const Complex& self = assigned;
  assigned = self;  // assignment to itself
  EXPECT_EQ(assigned, c);
  assigned.reset();
  EXPECT_TRUE(assigned.getSelectorEvaluations().empty());
  EXPECT_EQ(assigned.getSelectorPositions(), nullptr);
  EXPECT_TRUE(assigned.getBits().noneSet());
}

// Earlier ranges go with copies and assignments, each complex holding its
// own, and reset drops them.
TEST_F(ComplexTest, EarlierRangesGoWithCopies) {
  Complex c(b_.layout());
  c.addEarlierRange(x_, Range(1, 2));
  Complex copy(c);
  Complex assigned(b_.layout());
  assigned.addEarlierRange(x_, Range(7, 8));
  assigned = c;
  const std::vector<Range> taken = c.takeEarlierRanges(x_);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], Range(1, 2));
  EXPECT_EQ(copy.takeEarlierRanges(x_), taken);
  // The assigned complex's own 7..8 range was replaced by c's, not merged with it.
  EXPECT_EQ(assigned.takeEarlierRanges(x_), taken);
  copy.addEarlierRange(x_, Range(3, 4));
  copy = c;  // c holds none now
  EXPECT_TRUE(copy.takeEarlierRanges(x_).empty());
  c.addEarlierRange(x_, Range(5, 6));
  c.reset();
  EXPECT_TRUE(c.takeEarlierRanges(x_).empty());
}

TEST_F(ComplexTest, ValueEditingByName) {
  Complex c(b_.layout());
  EXPECT_TRUE(c.addValue(color_, std::string("green")));  // already admitted
  EXPECT_EQ(values(c, color_), "111");
  c.clearSelector(color_);
  EXPECT_TRUE(c.addValue(color_, std::string("green")));
  EXPECT_EQ(values(c, color_), "010");
  EXPECT_TRUE(c.getBits().getBit(3));  // the unknown bit stays set
  EXPECT_FALSE(c.addValue(color_, std::string("purple")));
  EXPECT_FALSE(c.addValue(x_, std::string("green")));
  EXPECT_TRUE(c.removeValue(color_, std::string("green")));
  EXPECT_EQ(values(c, color_), "000");

  c.clearSelector(shape_);
  EXPECT_TRUE(c.addValue(shape_, std::string("polygon")));
  // The bits run in the order shape, polygon, triangle, circle. Adding polygon also admits its
  // descendant triangle.
  EXPECT_EQ(values(c, shape_), "0110");
  EXPECT_TRUE(c.addValue(shape_, std::string("shape")));
  EXPECT_EQ(values(c, shape_), "1111");
  EXPECT_TRUE(c.removeValue(shape_, std::string("polygon")));
  // Removing polygon clears it and its descendant triangle, leaving shape and circle.
  EXPECT_EQ(values(c, shape_), "1001");

  // Numbers name values by their "%i" / "%f" texts; the int forms bring the
  // descendants, the double forms touch the one value.
  ProblemBuilder b;
  Attribute* numbered =
      b.structured("n", {"0", "1", "2", "3"}, {{"0", "1"}, {"0", "3"}, {"1", "2"}});
  Domain* d = b.domain(DOMAIN_STRUCTURED, "f");
  for (double v : {0.5, 1.5}) d->addValue(v);
  d->addEdge("0.500000", "1.500000", true);
  Attribute* fractional = b.attribute("f", d);
  Complex n(b.layout());
  n.clearSelector(numbered);
  EXPECT_TRUE(n.addValue(numbered, 1));
  // numbered is the first attribute in this builder's layout, so it holds bits 0 to 3. The int 1
  // brings in its descendant 2.
  EXPECT_EQ(n.getBits().toString().substr(0, 4), "0110");
  EXPECT_TRUE(n.removeValue(numbered, 0));
  EXPECT_EQ(n.getBits().toString().substr(0, 4), "0000");
  n.clearSelector(fractional);
  EXPECT_TRUE(n.addValue(fractional, 0.5));
  // fractional's bits start at 5, after numbered's four value bits and its bit 4. The double 0.5
  // sets only its own bit and not the descendant 1.5.
  EXPECT_EQ(n.getBits().toString().substr(5, 2), "10");
  // Setting the 1.5 bit by hand shows that removing by double leaves it untouched.
  n.getBits().setBit(6);
  EXPECT_TRUE(n.removeValue(fractional, 0.5));
  EXPECT_EQ(n.getBits().toString().substr(5, 2), "01");

  // Discretized values have no names: refused instead of looked up.
  EXPECT_FALSE(c.addValue(age_, std::string("15")));
  EXPECT_FALSE(c.removeValue(age_, std::string("15")));
}

TEST_F(ComplexTest, ValueEditingByNumberIndexAndRange) {
  Complex c(b_.layout());
  c.clearSelector(age_);
  EXPECT_TRUE(c.addValue(age_, 25.0));
  // With cut points 10, 20, 30, 40, the value 25 falls in the second of the three intervals.
  EXPECT_EQ(values(c, age_), "010");
  EXPECT_TRUE(c.addValueRange(age_, 5.0, 45.0));
  EXPECT_EQ(values(c, age_), "111");
  c.clearSelector(age_);
  // With ints, 20..35 reaches the intervals 20 to 30 and 30 to 40.
  EXPECT_TRUE(c.addValueRange(age_, 20, 35));
  EXPECT_EQ(values(c, age_), "011");

  c.clearSelector(size_);
  EXPECT_TRUE(c.addValueRange(size_, std::string("c"), std::string("a")));
  // Names given in reverse order return true, yet admit no value.
  EXPECT_EQ(values(c, size_), "000");
  EXPECT_TRUE(c.addValueRange(size_, std::string("a"), std::string("b")));
  EXPECT_EQ(values(c, size_), "110");
  EXPECT_FALSE(c.addValueRange(size_, std::string("a"), std::string("z")));
  EXPECT_FALSE(c.addValueRange(color_, std::string("red"), std::string("blue")));
  EXPECT_FALSE(c.addValueRange(color_, 0, 1));
  EXPECT_FALSE(c.addValueRange(shape_, 0.0, 1.0));
  EXPECT_FALSE(c.addValueRange(x_, std::string("a"), std::string("b")));
  EXPECT_TRUE(c.addValueRange(x_, 1.5, 4.0));
  // x is the only numeric attribute, so its range sits at index 0.
  EXPECT_EQ(c.getRanges()[0], Range(1.5, 4.0));
  EXPECT_TRUE(c.addValueRange(x_, 5, 2));  // stored as passed
  EXPECT_EQ(c.getRanges()[0], Range(5, 2));
  EXPECT_TRUE(c.addValue(x_, 3));
  // A single number replaces the range with the point range 3..3.
  EXPECT_EQ(c.getRanges()[0], Range(3, 3));
  EXPECT_FALSE(c.removeValue(x_, 3));

  c.clearSelector(color_);
  EXPECT_TRUE(c.addValueIndex(color_, 2));
  EXPECT_EQ(values(c, color_), "001");
  // An index at or above the domain size never reaches the unknown bit or
  // the next block.
  EXPECT_FALSE(c.addValueIndex(color_, 3));
  EXPECT_FALSE(c.addValueIndex(color_, 4));
  // The refused indexes left the next block, size, as it was.
  EXPECT_EQ(values(c, size_), "110");
  EXPECT_FALSE(c.addValueIndex(x_, 0));

  Domain other(DOMAIN_NOMINAL, "other");
  Attribute stranger(&other, "stranger", 1, 0.5);
  // An attribute outside the layout is refused by both value and index.
  EXPECT_FALSE(c.addValue(&stranger, 1));
  EXPECT_FALSE(c.addValueIndex(&stranger, 0));
}

TEST_F(ComplexTest, EstimatedSelectorEvaluations) {
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  Complex none(b_.layout());
  EXPECT_EQ(none.computeSelectorEvaluations(discrete, numeric, 10, 10),
            std::make_pair(0u, 0u));
  discrete[color_] = {{4, 1}, {3, 2}, {9, 9}, {1, 1}, {0, 0}, {0, 0}};
  // Once color has a distribution, a complex without selectors returns the bounds of 10 and 10,
  // yet stores no evaluation.
  EXPECT_EQ(none.computeSelectorEvaluations(discrete, numeric, 10, 10),
            std::make_pair(10u, 10u));
  EXPECT_TRUE(none.getSelectorEvaluations().empty());

  Complex c = b_.complex<Complex>("[color=red,green]");
  // red and green are the first two pairs, giving 4+3 = 7 positives and 1+2 = 3 negatives. Both
  // are below the bounds.
  EXPECT_EQ(c.computeSelectorEvaluations(discrete, numeric, 10, 10), std::make_pair(7u, 3u));
  const SelectorEvaluation& e = c.getSelectorEvaluations().at(color_);
  EXPECT_EQ(e.positives_, 7);
  EXPECT_EQ(e.negatives_, 3);
  EXPECT_EQ(e.cumulative_positives_, -1);
  // The bounds cap the estimate.
  EXPECT_EQ(c.computeSelectorEvaluations(discrete, numeric, 5, 1), std::make_pair(5u, 1u));

  numeric[x_] = {{1, {1, 0}}, {2, {2, 1}}, {5, {3, 0}}, {6, {4, 4}}};
  Complex numericSelector = b_.complex<Complex>("[x=2..5][color=red,green]");
  // The keys 2 and 5 inside 2..5 give 2+3 = 5 positives and 1+0 = 1 negative. These are below
  // color's 7 and 3, and the call returns them.
  EXPECT_EQ(numericSelector.computeSelectorEvaluations(discrete, numeric, 100, 100),
            std::make_pair(5u, 1u));
  EXPECT_EQ(numericSelector.getSelectorEvaluations().at(x_).positives_, 5);
}

TEST_F(ComplexTest, CountedSelectorEvaluations) {
  Complex c = b_.complex<Complex>("[color=red][size=a]");
  c.getSelectorEvaluations()[x_].positives_ = 9;
  EventSet positives;
  positives.push_back(b_.event("red, a, triangle, 15, 1"));
  positives.push_back(b_.event("green, a, triangle, 15, 1"));  // fails the first selector only
  positives.push_back(b_.event("?, a, triangle, 15, 1"));
  positives.back().setWeight(4);
  EventSet negatives;
  negatives.push_back(b_.event("?, b, triangle, 15, 1"));
  negatives.push_back(b_.event("*, a, triangle, 15, 1"));
  c.countSelectorEvaluations(positives, negatives);
  const SelectorEvaluations& records = c.getSelectorEvaluations();
  // The x_ record set by hand is gone, and only the two selectors are recorded.
  ASSERT_EQ(records.size(), 2u);
  const SelectorEvaluation& color = records.at(color_);
  const SelectorEvaluation& size = records.at(size_);
  // Only the "red" event passes color, and the "?" event is not counted for positives.
  EXPECT_EQ(color.positives_, 1);
  EXPECT_EQ(color.cumulative_positives_, 1);
  // All three positives hold "a", so their weights sum to 1+1+4 = 6. Only the "red" event passes
  // both selectors, so the cumulative count is 1.
  EXPECT_EQ(size.positives_, 6);
  EXPECT_EQ(size.cumulative_positives_, 1);
  EXPECT_EQ(color.negatives_, 2);  // "?" and "*" count for negatives
  EXPECT_EQ(color.cumulative_negatives_, 2);
  // On size, "b" fails and "a" passes, giving 1. The "*, a" event also passed color, so the
  // cumulative count is 1 as well.
  EXPECT_EQ(size.negatives_, 1);
  EXPECT_EQ(size.cumulative_negatives_, 1);
}

}  // namespace
