#include "representation/Node.h"

#include <gtest/gtest.h>

#include "representation/Domain.h"

namespace {

// shape(0) -> polygon(1), circle(4); polygon -> triangle(2), square(3).
// Value i lives at bit 10 + i.
class HierarchyTest : public ::testing::Test {
 protected:
  HierarchyTest() : domain_(DOMAIN_STRUCTURED, "shape"), bits_(16) {
    for (const char* v : {"shape", "polygon", "triangle", "square", "circle"}) {
      domain_.addValue(v);
    }
    // The input language's is-a form passes aIsParent false: b is the parent.
    EXPECT_TRUE(domain_.addEdge("polygon", "shape", false));
    EXPECT_TRUE(domain_.addEdge("circle", "shape", false));
    EXPECT_TRUE(domain_.addEdge("polygon", "triangle", true));
    EXPECT_TRUE(domain_.addEdge("polygon", "square", true));
  }

  // The bits 10..14 as text, value 0 first.
  std::string marks() const { return bits_.extractRange(10, 14).toString().substr(0, 5); }
  void set(const std::string& pattern) {
    for (unsigned i = 0; i < pattern.size(); ++i) bits_.putBit(10 + i, pattern[i] == '1');
  }

  Domain domain_;
  BitVector bits_;
};

TEST_F(HierarchyTest, EdgesAreStoredOnBothSides) {
  const std::vector<Node>& nodes = domain_.getNodes();
  EXPECT_EQ(nodes[0].getChildren(), (std::vector<unsigned>{1, 4}));
  EXPECT_EQ(nodes[1].getParents(), (std::vector<unsigned>{0}));
  EXPECT_EQ(nodes[1].getChildren(), (std::vector<unsigned>{2, 3}));
  EXPECT_TRUE(domain_.isLeaf(2));
  EXPECT_FALSE(domain_.isLeaf(1));
}

TEST_F(HierarchyTest, MarkAndClearWalks) {
  domain_.markAncestors(2, bits_, 10);
  EXPECT_EQ(marks(), "11100");
  set("00000");
  domain_.markDescendants(1, bits_, 10);
  EXPECT_EQ(marks(), "01110");
  domain_.clearDescendants(1, bits_, 10);
  EXPECT_EQ(marks(), "01000");
  set("11111");
  domain_.clearAncestors(2, bits_, 10);
  EXPECT_EQ(marks(), "00111");
  // Bits outside the block stay untouched.
  EXPECT_FALSE(bits_.getBit(9));
  EXPECT_FALSE(bits_.getBit(15));
}

TEST_F(HierarchyTest, MarkCompleteParents) {
  const struct {
    const char* before;
    unsigned value;
    const char* after;
  } cases[] = {
      {"00110", 2, "01110"},  // polygon complete, circle missing
      {"00111", 2, "11111"},  // every leaf marked: shape too
      {"01000", 3, "01000"},  // an inner node's own bit counts for nothing
      {"00001", 4, "00001"},  // polygon's leaves missing
      {"00111", 4, "11111"},
  };
  for (const auto& c : cases) {
    set(c.before);
    domain_.markCompleteParents(c.value, bits_, 10);
    EXPECT_EQ(marks(), c.after) << c.before << " from " << c.value;
  }
}

TEST_F(HierarchyTest, AddEdgeRefusals) {
  EXPECT_FALSE(domain_.addEdge("hexagon", "shape", false));
  EXPECT_FALSE(domain_.addEdge("shape", "hexagon", true));
  // Edges that would close a cycle: the walks would never end.
  EXPECT_FALSE(domain_.addEdge("square", "square", true));
  EXPECT_FALSE(domain_.addEdge("triangle", "shape", true));
  EXPECT_FALSE(domain_.addEdge("shape", "square", false));
  EXPECT_EQ(domain_.getNodes()[0].getParents().size(), 0u);
  EXPECT_EQ(domain_.getNodes()[2].getChildren().size(), 0u);
  // A second parent is no cycle; a repeated edge is stored again.
  EXPECT_TRUE(domain_.addEdge("circle", "square", true));
  EXPECT_TRUE(domain_.addEdge("circle", "square", true));
  EXPECT_EQ(domain_.getNodes()[3].getParents(), (std::vector<unsigned>{1, 4, 4}));
  set("00000");
  domain_.markAncestors(3, bits_, 10);
  EXPECT_EQ(marks(), "11011");
}

}  // namespace
