#include "representation/SelectorPositions.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/ProblemBuilder.h"

namespace {

TEST(SelectorPositionsTest, BlocksAndRangeIndices) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green", "blue"});
  Attribute* x = b.continuous("x");
  Attribute* size = b.linear("size", {"s", "l"});
  Attribute* age = b.discretized("age", {10, 20, 30, 40}, true);
  const SelectorPositions& layout = *b.layout();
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
  EXPECT_EQ(layout.at(second).firstBit, 0u);
  EXPECT_EQ(layout.at(first).firstBit, 4u);
  // Iteration still follows creation order.
  EXPECT_EQ(layout.begin()->first, first);
  layout.clear();
  EXPECT_TRUE(layout.empty());
  EXPECT_EQ(layout.getBitCount(), 0u);
  EXPECT_TRUE(layout.add(first));
  EXPECT_EQ(layout.at(first).firstBit, 0u);
}

// The flat copy holds exactly the entries' positions through every change.
TEST(SelectorPositionsTest, FlatPositionsFollowTheEntries) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green"});
  Attribute* x = b.continuous("x");
  Attribute* size = b.linear("size", {"s", "m", "l"});
  SelectorPositions& layout = *b.layout();
  const auto matches = [&layout] {
    if (layout.positions().size() != layout.size()) return false;
    for (const auto& entry : layout) {
      bool found = false;
      for (const SelectorPosition& p : layout.positions()) {
        found = found || (p.isContinuous == entry.second.isContinuous &&
                          p.firstBit == entry.second.firstBit &&
                          p.lastBit == entry.second.lastBit &&
                          p.rangeIndex == entry.second.rangeIndex);
      }
      if (!found) return false;
    }
    return true;
  };
  EXPECT_TRUE(matches());
  EXPECT_EQ(layout.erase(x), 1u);
  EXPECT_EQ(layout.erase(x), 0u);
  EXPECT_TRUE(matches());
  EXPECT_EQ(layout.getRangeCount(), 1u);
  EXPECT_EQ(layout.erase(color), 1u);
  EXPECT_TRUE(matches());
  EXPECT_EQ(layout.at(size).firstBit, 3u);
  SelectorPositions copy = layout;
  EXPECT_EQ(copy.positions().size(), 1u);
  layout.clear();
  EXPECT_TRUE(layout.positions().empty());
  EXPECT_TRUE(layout.add(x));
  EXPECT_TRUE(matches());
}

TEST(SelectorPositionsTest, Rebuild) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green"});
  b.continuous("x");
  SelectorPositions& layout = *b.layout();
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
