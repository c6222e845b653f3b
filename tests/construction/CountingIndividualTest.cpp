/*
 * Tests CountingIndividualLayout, which builds a layout of two nominal attributes, "Attributes"
 * with one value per member and "Values" with one value per counted value. It also gives an empty
 * individual over that layout.
 */
#include "construction/CountingIndividual.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

TEST(CountingIndividualTest, TwoBlocksAttributesThenValues) {
  const struct {
    unsigned members;
    unsigned values;
  } cases[] = {{2, 2}, {3, 5}, {6, 4}};
  for (const auto& c : cases) {
    CountingIndividualLayout layout(c.members, c.values);
    SelectorPositions& positions = *layout.positions();
    ASSERT_EQ(positions.size(), 2u);
    // Each block holds one bit more than its domain size. For 3 members and 5 values that makes 3
    // + 5 + 2 = 10 bits.
    EXPECT_EQ(positions.getBitCount(), c.members + c.values + 2);

    const auto members = positions.begin();
    const auto values = std::next(members);
    EXPECT_EQ(members->first->getName(), "Attributes");
    EXPECT_EQ(values->first->getName(), "Values");
    EXPECT_LT(members->first->getId(), values->first->getId());
    EXPECT_EQ(members->first->getDomain()->getName(), "Attributes_domain");
    EXPECT_EQ(values->first->getDomain()->getName(), "Values_domain");
    EXPECT_EQ(members->first->getDomain()->getType(), DOMAIN_NOMINAL);
    EXPECT_EQ(members->first->getDomain()->getSize(), c.members);
    EXPECT_EQ(values->first->getDomain()->getSize(), c.values);
    EXPECT_EQ(members->first->getCost(), 1);
    EXPECT_EQ(values->first->getEpsilon(), 0.5);

    EXPECT_EQ(members->second.firstBit, 0u);
    // lastBit is inclusive: for {3, 5}, Attributes spans bits 0..3 and Values spans bits 4..9.
    EXPECT_EQ(members->second.lastBit, c.members);
    EXPECT_EQ(values->second.firstBit, c.members + 1);
    EXPECT_EQ(values->second.lastBit, c.members + c.values + 1);
    // Attributes starts at bit 0, so memberBit(i) is i, and valueBit(0) is the first bit after the
    // members block.
    EXPECT_EQ(layout.memberBit(1), 1u);
    EXPECT_EQ(layout.valueBit(0), c.members + 1);

    // The individual shares the layout's positions object and starts with every bit clear.
    const Event e = layout.individual();
    EXPECT_EQ(e.getSelectorPositions(), &positions);
    EXPECT_EQ(e.getBits().getSize(), c.members + c.values + 2);
    EXPECT_EQ(e.getBits().countBits(), 0u);
  }
}

}  // namespace
