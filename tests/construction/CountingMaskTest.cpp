/*
 * Tests countingMask and countCommonBits. countingMask marks, inside the block of each counted
 * attribute, the bits of the values chosen in the counting's value set. countCommonBits counts the
 * bits set in both of two vectors.
 */
#include "construction/CountingMask.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProblemBuilder.h"

namespace {

// "1"/"0" per bit.
std::string bitsOf(const BitVector& bits) {
  std::string text;
  for (unsigned i = 0; i < bits.getSize(); ++i) text += bits.getBit(i) ? '1' : '0';
  return text;
}

TEST(CountingMaskTest, MarksTheCountedValuesInTheCountedBlocksOnly) {
  ProblemBuilder b;
  Domain* d = b.domain(DOMAIN_NOMINAL, "d");
  for (const char* value : {"r", "g", "b"}) d->addValue(value);
  Attribute* a1 = b.attribute("a1", d);
  b.continuous("x");
  b.attribute("a2", d);
  Attribute* a3 = b.attribute("a3", d);
  AttributeCounting counting(d, "C", 1, 0.5);
  // The value set holds one bit per domain value; bits 0 and 2 select "r" and "b".
  counting.getValueSet() = BitVector(3);
  counting.getValueSet().setBit(0);
  counting.getValueSet().setBit(2);
  counting.getCountedAttributes() = {a1, a3};

  // Blocks of four bits (three values and "?"): a1, a2, a3; x has a range.
  const BitVector mask = countingMask(counting, *b.layout());
  // a1 and a3 are counted and give 1010, while a2 is not counted and stays 0000.
  EXPECT_EQ(bitsOf(mask), "1010" "0000" "1010");

  // A counted attribute the layout lacks marks nothing.
  ProblemBuilder other;
  // This attribute belongs to another builder's layout, so its block cannot be found in b's
  // layout.
  counting.getCountedAttributes().push_back(other.attribute("elsewhere", d));
  EXPECT_EQ(bitsOf(countingMask(counting, *b.layout())), "1010" "0000" "1010");
}

TEST(CountingMaskTest, CountsTheBitsSetInBoth) {
  BitVector a(130);
  BitVector c(70);
  for (unsigned i : {0u, 5u, 63u, 64u, 69u, 100u}) a.setBit(i);
  for (unsigned i : {5u, 63u, 64u, 68u, 69u}) c.setBit(i);
  // The vectors differ in length. Bits 5, 63, 64 and 69 are common, giving 4; bit 68 is only in c,
  // and bit 100 lies past c's 70 bits.
  EXPECT_EQ(countCommonBits(a, c), 4u);
  EXPECT_EQ(countCommonBits(c, a), 4u);
  EXPECT_EQ(countCommonBits(a, a), 6u);
  // An empty vector shares no bits with anything.
  EXPECT_EQ(countCommonBits(BitVector(), a), 0u);
}

}  // namespace
