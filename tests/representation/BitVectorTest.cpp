#include "representation/BitVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds a vector from a list of bits, bit 0 first.
BitVector fromBits(const std::vector<int>& bits) {
  BitVector v(static_cast<unsigned>(bits.size()));
  for (size_t i = 0; i < bits.size(); ++i) v.putBit(static_cast<unsigned>(i), bits[i] != 0);
  return v;
}

std::vector<int> toBits(const BitVector& v) {
  std::vector<int> bits;
  for (unsigned i = 0; i < v.getSize(); ++i) bits.push_back(v.getBit(i) ? 1 : 0);
  return bits;
}

TEST(BitVectorTest, SpareBitsCountOnlyInBytewiseOperations) {
  BitVector v(12);
  v.setAll();
  EXPECT_EQ(v.countBits(), 16u);
  EXPECT_EQ(v.countBits(0, 11), 12u);
  EXPECT_TRUE(v.anySet());
  EXPECT_TRUE(v.allSet(0, 11));
  EXPECT_FALSE(v.noneSet());
  EXPECT_EQ(v.toString(), "11111111 1111");
}

TEST(BitVectorTest, EmptyVector) {
  BitVector v;
  EXPECT_FALSE(v.anySet());
  EXPECT_TRUE(v.noneSet());
  EXPECT_TRUE(v.isEmpty());
  EXPECT_EQ(v.toString(), "");
  BitVector copy(v);
  EXPECT_TRUE(copy == v);
  BitVector zero(0);
  EXPECT_TRUE(zero.isEmpty());
}

TEST(BitVectorTest, AnySetLooksOnlyBelowTheSize) {
  BitVector v(9);
  EXPECT_FALSE(v.anySet());
  EXPECT_TRUE(v.noneSet());
  v.setBit(8);
  EXPECT_TRUE(v.anySet());
  BitVector w(9);
  w.setAll();
  w.clearBits(0, 8);
  EXPECT_FALSE(w.anySet());  // only spare bits are set
  EXPECT_EQ(w.countBits(), 7u);
}

TEST(BitVectorTest, ToStringPutsABlankAfterEveryEighthBit) {
  BitVector v(10);
  v.setBit(0);
  v.setBit(9);
  EXPECT_EQ(v.toString(), "10000000 01");
  BitVector w(8);
  EXPECT_EQ(w.toString(), "00000000 ");
}

TEST(BitVectorTest, ResizeKeepsOldSpareBitsAndFillsNewBytes) {
  BitVector v(10);
  v.resize(20, true);
  EXPECT_EQ(v.getSize(), 20u);
  EXPECT_EQ(v.countBits(10, 15), 0u);
  EXPECT_TRUE(v.allSet(16, 19));

  BitVector w(8);
  w.setAll();
  w.resize(3, false);
  w.resize(8, true);
  EXPECT_TRUE(w.allSet(3, 7));

  BitVector x(4);
  x.resize(4, true);  // same size: nothing happens
  EXPECT_EQ(x.countBits(), 0u);
}

TEST(BitVectorTest, InsertAndRemove) {
  BitVector v = fromBits({1, 0, 1, 1, 0});
  BitVector inserted(v);
  inserted.insertBits(2, 3, true);
  EXPECT_EQ(toBits(inserted), (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 0}));
  BitVector removed(v);
  removed.removeBits(1, 2);
  EXPECT_EQ(toBits(removed), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(removed.countBits(), 2u);  // spare bits of the new array are clear

  BitVector appended(v);
  appended.insertBits(5, 2, false);
  EXPECT_EQ(toBits(appended), (std::vector<int>{1, 0, 1, 1, 0, 0, 0}));
  BitVector twoArg(v);
  twoArg.insertBits(0, 1);
  EXPECT_EQ(toBits(twoArg), (std::vector<int>{1, 1, 0, 1, 1, 0}));

  // Across byte boundaries.
  BitVector big(20);
  big.setBit(3);
  big.setBit(17);
  big.insertBits(9, 10, false);
  EXPECT_EQ(big.getSize(), 30u);
  EXPECT_TRUE(big.getBit(3));
  EXPECT_TRUE(big.getBit(27));
  EXPECT_EQ(big.countBits(), 2u);
  big.removeBits(9, 18);
  EXPECT_TRUE(big.getBit(17));
  EXPECT_EQ(big.countBits(), 2u);
}

TEST(BitVectorTest, RemoveBitsAcrossWords) {
  // Blocks within a word, across word boundaries and at either end, from
  // vectors whose spare bits are set: the bits left keep their order and
  // the new spare bits are clear.
  struct Case {
    unsigned size, begin, end;
  };
  const Case cases[] = {{200, 0, 0},   {200, 199, 199}, {200, 63, 64},  {200, 5, 130},
                        {200, 64, 127}, {200, 0, 198},  {130, 70, 71},  {65, 1, 63},
                        {64, 0, 62},    {129, 3, 3},    {300, 10, 250}, {77, 8, 15}};
  for (const Case& c : cases) {
    BitVector v(c.size);
    v.setAll();  // spare bits too
    std::vector<int> expected;
    for (unsigned i = 0; i < c.size; ++i) {
      const bool bit = (i * 7 + i / 5) % 3 != 0;
      if (!bit) v.clearBit(i);
      if (i < c.begin || i > c.end) expected.push_back(bit ? 1 : 0);
    }
    v.removeBits(c.begin, c.end);
    EXPECT_EQ(toBits(v), expected) << c.size << " " << c.begin << " " << c.end;
    unsigned set = 0;
    for (int bit : expected) set += static_cast<unsigned>(bit);
    EXPECT_EQ(v.countBits(), set) << c.size << " " << c.begin << " " << c.end;
  }
}

TEST(BitVectorTest, FindFirstSetIsAnOffsetFromBegin) {
  BitVector v(12);
  EXPECT_EQ(v.findFirstSet(4, 9), 0u);
  v.setBit(6);
  EXPECT_EQ(v.findFirstSet(4, 9), 2u);
  v.setBit(4);
  EXPECT_EQ(v.findFirstSet(4, 9), 0u);
  EXPECT_EQ(v.findFirstSet(9, 4), 0u);
}

TEST(BitVectorTest, RangeOperationsOnEmptyRanges) {
  BitVector v(16);
  v.setBits(5, 4);
  EXPECT_EQ(v.countBits(), 0u);
  EXPECT_EQ(v.countBits(5, 4), 0u);
  EXPECT_FALSE(v.anySet(5, 4));
  EXPECT_TRUE(v.noneSet(5, 4));
  EXPECT_TRUE(v.allSet(5, 4));
  EXPECT_FALSE(v.isMixed(5, 4));
  EXPECT_EQ(v.overlapRatio(v, 5, 4), 0.0);
  EXPECT_EQ(v.extractRange(5, 4).getSize(), 0u);
  // A range far beyond "empty" never wraps around into a huge vector.
  EXPECT_EQ(v.extractRange(9, 2).getSize(), 0u);
}

TEST(BitVectorTest, RangeOperations) {
  BitVector v(20);
  v.setBits(3, 12);
  EXPECT_EQ(v.countBits(), 10u);
  EXPECT_TRUE(v.allSet(3, 12));
  EXPECT_FALSE(v.allSet(2, 12));
  EXPECT_TRUE(v.isMixed(2, 12));
  EXPECT_FALSE(v.isMixed(3, 12));
  EXPECT_TRUE(v.isMixed(3, 13));
  v.flipBits(0, 19);
  EXPECT_EQ(v.countBits(0, 19), 10u);
  EXPECT_TRUE(v.noneSet(3, 12));
  v.clearBits(0, 19);
  EXPECT_TRUE(v.noneSet());

  BitVector a = fromBits({1, 1, 0, 1, 0, 1, 1, 1, 0, 1});
  BitVector b = fromBits({1, 0, 0, 1, 1, 1, 0, 1, 1, 1});
  EXPECT_TRUE(a.equalRange(b, 0, 0));
  EXPECT_FALSE(a.equalRange(b, 0, 1));
  EXPECT_TRUE(a.intersectsRange(b, 3, 3));
  EXPECT_FALSE(a.intersectsRange(b, 1, 2));
  EXPECT_TRUE(b.isSubsetOfRange(a, 2, 3));
  EXPECT_FALSE(a.isSubsetOfRange(b, 0, 1));
  EXPECT_FALSE(b.isSubsetOfRange(a, 2, 4));
  EXPECT_TRUE(a.isSubsetOfRange(b, 5, 4));
  BitVector result(10);
  result.setAll();
  a.andRangeInto(b, result, 1, 4);
  EXPECT_EQ(toBits(result), (std::vector<int>{1, 0, 0, 1, 0, 1, 1, 1, 1, 1}));
  BitVector c(a);
  c.andRange(b, 5, 9);
  EXPECT_EQ(toBits(c), (std::vector<int>{1, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  BitVector d(10);
  d.copyRange(b, 2, 5);
  EXPECT_EQ(toBits(d), (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(toBits(b.extractRange(3, 6)), (std::vector<int>{1, 1, 1, 0}));
}

// The range tests agree with a bit-by-bit reading, for ranges within one
// 64-bit word (ending on its last bit or not) and across words.
TEST(BitVectorTest, RangeTestsAgreeWithTheBits) {
  unsigned state = 7;
  auto draw = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int round = 0; round < 3000; ++round) {
    const unsigned size = 1 + draw(200);
    // Sparse, dense or mixed bits, so that empty and full ranges occur.
    const unsigned density = draw(3);
    std::vector<int> bits(size), other(size);
    for (unsigned i = 0; i < size; ++i) {
      bits[i] = density == 0 ? draw(16) == 0 : density == 1 ? draw(16) != 0 : draw(2) == 0;
      other[i] = draw(4) == 0;
    }
    const BitVector v = fromBits(bits);
    const BitVector w = fromBits(other);
    unsigned begin = draw(size);
    unsigned end = round % 4 == 0 ? std::min(size - 1, begin | 63u) : begin + draw(size - begin);
    if (round % 5 == 0) begin = end & ~63u;
    bool any = false, all = true, meets = false;
    for (unsigned i = begin; i <= end; ++i) {
      any = any || bits[i];
      all = all && bits[i];
      meets = meets || (bits[i] && other[i]);
    }
    SCOPED_TRACE(testing::Message() << size << " [" << begin << ", " << end << "]");
    EXPECT_EQ(v.anySet(begin, end), any);
    EXPECT_EQ(v.allSet(begin, end), all);
    EXPECT_EQ(v.isMixed(begin, end), any && !all);
    EXPECT_EQ(v.intersectsRange(w, begin, end), meets);
  }
}

TEST(BitVectorTest, OverlapRatios) {
  BitVector rule = fromBits({1, 1, 0, 0, 1, 0});
  BitVector event = fromBits({1, 0, 1, 0, 0, 0});
  EXPECT_DOUBLE_EQ(rule.overlapRatio(event, 0, 5), 0.5);
  EXPECT_DOUBLE_EQ(rule.overlapRatio(event, 3, 5), 0.0);  // no set bit of event there
  EXPECT_DOUBLE_EQ(rule.overlapRatio(event, 0, 1), 1.0);
  EXPECT_DOUBLE_EQ(rule.overlapRatio(event), 0.5);
}

TEST(BitVectorTest, SpareBitsMakeBytewiseEqualityDiffer) {
  BitVector a(10);
  BitVector b(10);
  b.setAll();
  b.clearBits(0, 9);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a.isSubsetOf(b));
  EXPECT_FALSE(b.isSubsetOf(a));
  EXPECT_EQ(a.toString(), b.toString());
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
}

TEST(BitVectorTest, BytewiseOperationsNeverReadPastTheOtherVector) {
  BitVector longer(40);
  longer.setAll();
  BitVector shorter(8);
  shorter.setAll();
  EXPECT_FALSE(longer == shorter);
  // Equality compares this vector's bytes only.
  EXPECT_TRUE(shorter == longer);
  BitVector andResult = longer & shorter;
  EXPECT_EQ(andResult.getSize(), 40u);
  EXPECT_EQ(andResult.countBits(), 8u);
  BitVector orResult = shorter | longer;
  EXPECT_EQ(orResult.getSize(), 8u);
  EXPECT_EQ(orResult.countBits(), 8u);
  EXPECT_FALSE(longer.isSubsetOf(shorter));
}

TEST(BitVectorTest, SubsetAndLogicalOperations) {
  BitVector a = fromBits({1, 0, 1, 0});
  BitVector b = fromBits({1, 1, 1, 0});
  EXPECT_TRUE(a.isSubsetOf(b));
  EXPECT_FALSE(b.isSubsetOf(a));
  EXPECT_FALSE(a.isSubsetOf(BitVector(5)));  // different bit counts
  EXPECT_EQ(toBits(a & b), (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(toBits(a | fromBits({0, 1, 0, 0})), (std::vector<int>{1, 1, 1, 0}));
  BitVector c(a);
  c |= fromBits({0, 0, 0, 1});
  EXPECT_EQ(toBits(c), (std::vector<int>{1, 0, 1, 1}));
  c &= fromBits({0, 1, 1, 1});
  EXPECT_EQ(toBits(c), (std::vector<int>{0, 0, 1, 1}));
}

// Vectors of several words, and of more bytes than their bits need: the
// bytes the other vector lacks count as clear.
TEST(BitVectorTest, SubsetAndOrOverSeveralWords) {
  BitVector wide(16, 100);
  BitVector narrow(100);
  wide.setAll();
  narrow.setAll();
  EXPECT_FALSE(wide.isSubsetOf(narrow));  // bytes 13 to 15 of wide are set
  EXPECT_TRUE(narrow.isSubsetOf(wide));
  wide.clearAll();
  narrow.clearAll();
  for (unsigned bit : {3u, 64u, 70u, 99u}) wide.setBit(bit);
  for (unsigned bit : {3u, 9u, 64u, 70u, 99u}) narrow.setBit(bit);
  EXPECT_TRUE(wide.isSubsetOf(narrow));
  EXPECT_FALSE(narrow.isSubsetOf(wide));
  narrow.clearBit(70);
  EXPECT_FALSE(wide.isSubsetOf(narrow));

  BitVector sum(100);
  sum.setBit(0);
  sum |= narrow;
  std::vector<unsigned> set;
  for (unsigned i = 0; i < sum.getSize(); ++i) {
    if (sum.getBit(i)) set.push_back(i);
  }
  EXPECT_EQ(set, (std::vector<unsigned>{0, 3, 9, 64, 99}));
  BitVector shorter(20);
  shorter |= narrow;  // only the bytes of the shorter vector change
  EXPECT_EQ(shorter.countBits(), 2u);
}

TEST(BitVectorTest, CopiesAreDeepAndSelfAssignmentIsHarmless) {
  BitVector a = fromBits({1, 0, 1});
  BitVector b(a);
  b.clearBit(0);
  EXPECT_TRUE(a.getBit(0));
  BitVector& alias = a;
  a = alias;
  EXPECT_EQ(toBits(a), (std::vector<int>{1, 0, 1}));
  BitVector big(100);
  big.setAll();
  big = a;
  EXPECT_EQ(big.getSize(), 3u);
  EXPECT_EQ(big.getByteCount(), 1u);
  EXPECT_EQ(big.countBits(), 2u);
}

// Copies, moves, exchanges and size changes between vectors kept in their
// own word (at most 64 bits) and allocated ones keep every bit and leave
// the vectors independent; the sanitizer run checks that no storage is
// freed wrongly.
TEST(BitVectorTest, OwnWordAndAllocatedStorageChangeHands) {
  // A pattern of `bits` bits that differs between sizes.
  auto pattern = [](unsigned bits) {
    std::vector<int> v;
    for (unsigned i = 0; i < bits; ++i) v.push_back((i * 7 + bits) % 3 == 0 ? 1 : 0);
    return v;
  };
  const unsigned sizes[] = {0, 5, 64, 65, 130};
  for (unsigned m : sizes) {
    for (unsigned n : sizes) {
      SCOPED_TRACE(std::to_string(m) + " and " + std::to_string(n));
      BitVector a = fromBits(pattern(m));
      BitVector b = fromBits(pattern(n));
      a.swap(b);
      EXPECT_EQ(toBits(a), pattern(n));
      EXPECT_EQ(toBits(b), pattern(m));
      b.swap(a);
      BitVector copy(a);
      copy = b;
      EXPECT_EQ(toBits(copy), pattern(n));
      if (n != 0) copy.putBit(0, !copy.getBit(0));
      EXPECT_EQ(toBits(b), pattern(n));
      BitVector moved(std::move(copy));
      copy = std::move(moved);
      EXPECT_TRUE(moved.isEmpty());
      moved = std::move(a);
      EXPECT_EQ(toBits(moved), pattern(m));
      EXPECT_TRUE(a.isEmpty());
      moved.resize(n, false);
      std::vector<int> resized = pattern(m);
      resized.resize(n, 0);
      // Bits that become used inside the old last byte keep its spare bits,
      // which are clear here.
      EXPECT_EQ(toBits(moved), resized);
      for (unsigned k = moved.getByteCount(); k < moved.getWordCount() * 8; ++k) {
        EXPECT_EQ(moved.bytes()[k], 0) << k;
      }
    }
  }
  // A vector that shrinks to one word by removal and is then copied.
  BitVector wide = fromBits(pattern(130));
  wide.removeBits(10, 99);
  std::vector<int> kept = pattern(130);
  kept.erase(kept.begin() + 10, kept.begin() + 100);
  BitVector narrow(wide);
  EXPECT_EQ(toBits(narrow), kept);
  wide = narrow;
  EXPECT_EQ(toBits(wide), kept);
  // Equality reads this vector's bytes, in its own word or allocated: a
  // whole word, its last bit, and a word against more words.
  BitVector word(64);
  word.setAll();
  BitVector words(130);
  words.setAll();
  EXPECT_TRUE(word == words);
  EXPECT_FALSE(words == word);
  BitVector lastClear(word);
  lastClear.clearBit(63);
  EXPECT_FALSE(lastClear == word);
  EXPECT_FALSE(word == lastClear);
  // Eight bytes for 61 bits: setAll sets the spare bits, which count.
  BitVector shorter(61);
  shorter.setAll();
  EXPECT_TRUE(shorter == word);
  EXPECT_FALSE(shorter == lastClear);
}

TEST(BitVectorTest, OrderedByTextForm) {
  // A vector whose first differing bit is clear sorts first; a prefix sorts first.
  std::set<BitVector> set;
  set.insert(fromBits({1, 0}));
  set.insert(fromBits({0, 1}));
  set.insert(fromBits({0}));
  std::vector<std::string> texts;
  for (const BitVector& v : set) texts.push_back(v.toString());
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "01", "10"}));
}

TEST(BitVectorTest, StorageTailIsZeroForWordReads) {
  BitVector v(13);
  v.setAll();
  ASSERT_EQ(v.getWordCount(), 1u);
  for (unsigned b = v.getByteCount(); b < 8; ++b) EXPECT_EQ(v.bytes()[b], 0) << b;
}

TEST(BitVectorDeathTest, AssertionsNameTheirMembers) {
  EXPECT_DEATH(BitVector(1, 9), "\\( bits_size \\+ 7 \\) / 8 <= vectors_size");
  EXPECT_DEATH(
      {
        BitVector a(8);
        a.copyRange(BitVector(9), 0, 3);
      },
      "bits_size_ == result.bits_size_");
}

}  // namespace
