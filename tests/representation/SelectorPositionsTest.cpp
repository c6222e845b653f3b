/*
 * Tests SelectorPositions, the layout that gives each discrete attribute a block of bits and each
 * continuous one a range index, iterated in attribute creation order. The tests cover block and
 * index assignment and the refusal of duplicate, null and domainless attributes. They also cover
 * clearing and re-adding, and the per-kind lists and word index kept in step through erase, copy,
 * assignment and clear. Rebuild and the text listing come last. ProblemBuilder adds each attribute
 * it creates to its own layout, which the tests read through b.layout().
 */
#include "representation/SelectorPositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include <sstream>

#include "representation/BitCount.h"
#include "tests/support/ProblemBuilder.h"

namespace {

TEST(SelectorPositionsTest, BlocksAndRangeIndices) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green", "blue"});
  Attribute* x = b.continuous("x");
  Attribute* size = b.linear("size", {"s", "l"});
  Attribute* age = b.discretized("age", {10, 20, 30, 40}, true);
  const SelectorPositions& layout = *b.layout();
  // Each discrete block holds one bit per value plus bit lastBit, and the next block starts right
  // after it: color's three values take bits 0 to 2 and its block ends at 3.
  const SelectorPosition& c = layout.at(color);
  EXPECT_FALSE(c.isContinuous);
  EXPECT_EQ(c.firstBit, 0u);
  EXPECT_EQ(c.lastBit, 3u);
  EXPECT_TRUE(layout.at(x).isContinuous);
  EXPECT_EQ(layout.at(x).rangeIndex, 0u);
  EXPECT_EQ(layout.at(size).firstBit, 4u);
  EXPECT_EQ(layout.at(size).lastBit, 6u);
  // A discretized attribute with 4 values takes a block of 5 bits.
  EXPECT_EQ(layout.at(age).firstBit, 7u);
  EXPECT_EQ(layout.at(age).lastBit, 11u);
  // 12 bits are 4 + 3 + 5 from the three discrete blocks; x adds only to the range count.
  EXPECT_EQ(layout.getBitCount(), 12u);
  EXPECT_EQ(layout.getRangeCount(), 1u);
  // Lookups with a const pointer.
  const Attribute* constX = x;
  EXPECT_NE(layout.find(constX), layout.end());
}

TEST(SelectorPositionsTest, Refusals) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green", "blue"});
  SelectorPositions& layout = *b.layout();
  // An attribute already present, a null pointer and an attribute without a domain are each
  // refused, and the counts stay as they were.
  EXPECT_FALSE(layout.add(color));
  EXPECT_FALSE(layout.add(nullptr));
  Attribute noDomain;
  EXPECT_FALSE(layout.add(&noDomain));
  EXPECT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout.getBitCount(), 4u);
  EXPECT_EQ(layout.getRangeCount(), 0u);
}

TEST(SelectorPositionsTest, ClearAndAddInAnotherOrder) {
  ProblemBuilder b;
  Attribute* first = b.nominal("first", {"a", "b"});
  Attribute* second = b.linear("second", {"a", "b", "c"});
  SelectorPositions layout;
  EXPECT_TRUE(layout.add(second));
  EXPECT_TRUE(layout.add(first));
  // The blocks follow the order of add: second's three values take bits 0 to 3, so first starts at
  // bit 4.
  EXPECT_EQ(layout.at(second).firstBit, 0u);
  EXPECT_EQ(layout.at(first).firstBit, 4u);
  // Iteration still follows creation order.
  EXPECT_EQ(layout.begin()->first, first);
  layout.clear();
  EXPECT_TRUE(layout.empty());
  EXPECT_EQ(layout.getBitCount(), 0u);
  // After clear the bit count restarts from 0, so first now starts at bit 0.
  EXPECT_TRUE(layout.add(first));
  EXPECT_EQ(layout.at(first).firstBit, 0u);
}

// The lists by kind hold exactly the entries' positions through every
// change: one range index per range entry, one value word or wide block per
// discrete entry; and the index from storage leads to the layout's own
// entries: each range index to its entry, each word to every entry with
// value bits in it, and to no other.
TEST(SelectorPositionsTest, ListsByKindFollowTheEntries) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green"});
  Attribute* x = b.continuous("x");
  Attribute* size = b.linear("size", {"s", "m", "l"});
  std::vector<std::string> many;
  for (int i = 0; i < 70; ++i) many.push_back("v" + std::to_string(i));
  b.nominal("wide", many);
  SelectorPositions& layout = *b.layout();
  // Rechecks the layout from its entries: each range entry must be found again from its index, and
  // each discrete block listed once in every 64-bit word it touches, with its value-bit mask
  // beside it. The value bits counted over those words must equal lastBit - firstBit, and the
  // totals at the end rule out extra listings.
  const auto matches = [](const SelectorPositions& layout) {
    std::multiset<uint32_t> ranges;
    size_t blocks = 0;
    size_t wordsOfBlocks = 0;
    for (auto entry = layout.begin(); entry != layout.end(); ++entry) {
      const SelectorPosition& p = entry->second;
      if (p.isContinuous) {
        ranges.insert(p.rangeIndex);
        if (layout.rangeEntry(p.rangeIndex) != entry) return false;
        continue;
      }
      // A block with no value bits is not listed anywhere and is skipped.
      if (p.firstBit >= p.lastBit) continue;
      ++blocks;
      uint64_t bitsSeen = 0;
      // Words run from firstBit / 64 to (lastBit - 1) / 64: wide's value bits 7 to 76 span words 0
      // and 1.
      for (unsigned w = p.firstBit / 64; w <= (p.lastBit - 1) / 64; ++w, ++wordsOfBlocks) {
        const auto& listed = layout.blocksInWord(w);
        if (std::count(listed.begin(), listed.end(), entry) != 1) return false;
        // The block's value bits in the word, beside it.
        const auto& values = layout.blockValueBitsInWord(w);
        if (values.size() != listed.size()) return false;
        const size_t k = static_cast<size_t>(std::find(listed.begin(), listed.end(), entry) -
                                             listed.begin());
        // The block's value bits clipped to this word, from max(firstBit, 64w) to min(lastBit - 1,
        // 64w + 63).
        if (values[k] != BitVector::wordMask(std::max(p.firstBit, 64 * w),
                                             std::min(p.lastBit - 1, 64 * w + 63))) {
          return false;
        }
        bitsSeen += bitCount(layout.valueBitsInWord(w) &
                             BitVector::wordMask(std::max(p.firstBit, 64 * w),
                                                 std::min(p.lastBit - 1, 64 * w + 63)));
      }
      if (bitsSeen != p.lastBit - p.firstBit) return false;
    }
    size_t listedBlocks = 0;
    // Scans one word past the bit count, so a listing beyond the last used word would also be
    // counted.
    for (unsigned w = 0; w * 64 < layout.getBitCount() + 64; ++w) {
      listedBlocks += layout.blocksInWord(w).size();
    }
    const std::multiset<uint32_t> listed(layout.rangeIndices().begin(),
                                         layout.rangeIndices().end());
    return listed == ranges && listedBlocks == wordsOfBlocks &&
           layout.valueWords().size() + layout.wideBlocks().size() == blocks;
  };
  EXPECT_TRUE(matches(layout));
  // color and size each fit in one word, giving two value words; wide's 70 values need more than a
  // word, so it is the one wide block.
  EXPECT_EQ(layout.valueWords().size(), 2u);
  EXPECT_EQ(layout.wideBlocks().size(), 1u);
  // erase returns how many entries it removed: 1, then 0 for the second call.
  EXPECT_EQ(layout.erase(x), 1u);
  EXPECT_EQ(layout.erase(x), 0u);
  EXPECT_TRUE(matches(layout));
  EXPECT_TRUE(layout.rangeIndices().empty());
  // The range count stays 1 after x is erased.
  EXPECT_EQ(layout.getRangeCount(), 1u);
  EXPECT_EQ(layout.erase(color), 1u);
  EXPECT_TRUE(matches(layout));
  // Erasing color leaves size at bit 3: the remaining blocks do not move.
  EXPECT_EQ(layout.at(size).firstBit, 3u);
  const SelectorPositions copy = layout;
  EXPECT_TRUE(matches(copy));
  ASSERT_EQ(copy.valueWords().size(), 1u);
  SelectorPositions assigned;
  assigned = copy;
  EXPECT_TRUE(matches(assigned));
  EXPECT_EQ(copy.valueWords()[0].mask, uint64_t{0x38});  // bits 3..5: s, m, l
  layout.clear();
  EXPECT_TRUE(layout.valueWords().empty());
  EXPECT_TRUE(layout.add(x));
  EXPECT_TRUE(matches(layout));
  EXPECT_EQ(layout.rangeIndices().size(), 1u);
  // After clear, x takes range index 0 again, so index 1 leads to no entry.
  EXPECT_EQ(layout.rangeEntry(1), layout.end());
  EXPECT_TRUE(layout.blocksInWord(0).empty());
}

TEST(SelectorPositionsTest, Rebuild) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green"});
  b.continuous("x");
  SelectorPositions& layout = *b.layout();
  // rebuild returns false on this filled layout and leaves its counts; on an empty layout it
  // returns true with a bit count of 1 and no ranges.
  EXPECT_FALSE(layout.rebuild());
  EXPECT_EQ(layout.getBitCount(), 3u);
  EXPECT_EQ(layout.getRangeCount(), 1u);
  SelectorPositions empty;
  EXPECT_TRUE(empty.rebuild());
  EXPECT_EQ(empty.getBitCount(), 1u);
  EXPECT_EQ(empty.getRangeCount(), 0u);
}

TEST(SelectorPositionsTest, Listing) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* color = b.nominal("color", {"red", "green"});
  std::ostringstream expected;
  // Each entry prints on its own line in creation order, x first: index, kind, name and id in
  // parentheses, then tab-separated position numbers; an empty layout prints nothing.
  expected << "0 - SELECTOR CONTINUOUS x\t(" << x->getId() << ")\t0\t\n"
           << "1 - SELECTOR DISCRETE color\t(" << color->getId() << ")\t0\t2\t2\t\n";
  std::ostringstream out;
  out << *b.layout();
  EXPECT_EQ(out.str(), expected.str());
  std::ostringstream none;
  none << SelectorPositions();
  EXPECT_EQ(none.str(), "");
}

}  // namespace
