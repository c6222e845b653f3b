/*
 * Tests Attribute and AttributeCounting. It covers ids handed out in construction order and used
 * by AttributePtrLessPredicate to order map keys, and copies and assignments that carry every
 * field but reset the meta-attribute flags to false. It also covers the printed line, deep copies
 * of a counting attribute's value set, and the revision string.
 */
#include "representation/Attribute.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

template <typename T>
std::string printed(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(AttributeTest, CreationIdsOrderMaps) {
  Domain d(DOMAIN_NOMINAL, "d");
  Attribute c(&d, "c", 1, 0.5);
  Attribute unnumbered;
  Attribute a(&d, "a", 1, 0.5);
  Attribute b(&d, "b", 1, 0.5);
  // The default constructor takes no id.
  EXPECT_EQ(a.getId(), c.getId() + 1);
  EXPECT_EQ(b.getId(), a.getId() + 1);
  // The predicate orders keys by id rather than by name or insertion, so c, created first, comes
  // before a and b, giving "cab".
  std::map<const Attribute*, int, AttributePtrLessPredicate> order;
  order[&b] = 3;
  order[&a] = 2;
  order[&c] = 1;
  std::string names;
  for (const auto& entry : order) names += entry.first->getName();
  EXPECT_EQ(names, "cab");
  // A copy keeps the id and so is the same key.
  Attribute copy(a);
  EXPECT_EQ(order.count(&copy), 1u);
}

TEST(AttributeTest, CopiesKeepEverythingButTheFlags) {
  Domain d(DOMAIN_CONTINUOUS, "d");
  Attribute a(&d, "a", 3, 0.25);
  EXPECT_EQ(a.getDiscrPower(), 1.0);
  EXPECT_TRUE(a.setDiscrPower(0.75));
  a.getMetaAttributes()["ignore"] = true;
  a.getMetaAttributes()["output"] = true;

  Attribute copy(a);
  Domain other(DOMAIN_NOMINAL, "other");
  Attribute assigned(&other, "z", 9, 0.9);
  assigned.getMetaAttributes()["stale"] = true;
  // Assignment replaces the target's whole flag map, so its "stale" key is gone rather than merely
  // reset.
  assigned = a;
  for (const Attribute* x : {&copy, &assigned}) {
    EXPECT_EQ(x->getName(), "a");
    EXPECT_EQ(x->getDomain(), &d);
    EXPECT_EQ(x->getCost(), 3);
    EXPECT_EQ(x->getEpsilon(), 0.25);
    EXPECT_EQ(x->getId(), a.getId());
    EXPECT_EQ(x->getDiscrPower(), 0.75);
    using Flags = std::map<std::string, bool>;
    const Flags expected{{"ignore", false}, {"output", false}};
    EXPECT_EQ(static_cast<const Flags&>(x->getMetaAttributes()), expected);
  }
  // The source keeps its own flags set; resetFlags then turns them false.
  EXPECT_TRUE(a.getMetaAttributes()["ignore"]);
  a.getMetaAttributes().resetFlags();
  EXPECT_FALSE(a.getMetaAttributes()["output"]);
  a.setCost(5);
  EXPECT_EQ(a.getCost(), 5);
}

TEST(AttributeTest, PrintLines) {
  Domain d(DOMAIN_CONTINUOUS, "dom");
  Attribute x(&d, "x", 1, 0.5);
  EXPECT_EQ(printed(x), "x dom epsilon = 0.5 cost = 1");
  AttributeCounting counting(&d, "cnt", 2, 0.1);
  EXPECT_EQ(printed(counting), "cnt dom epsilon = 0.1 cost = 2");
}

TEST(AttributeTest, ConstructedKindsTakeIdsAndCopyDeeply) {
  Domain d(DOMAIN_LINEAR, "count");
  Attribute plain(&d, "plain", 1, 0.5);
  AttributeCounting counting(&d, "cnt", 1, 0.5);
  EXPECT_EQ(counting.getId(), plain.getId() + 1);

  // The value set becomes an eight-bit vector with bit 3 set, so the checks after copying show
  // that the copy owns separate bits while the counted-attribute list holds the same pointers.
  counting.getValueSet() = BitVector(8);
  counting.getValueSet().setBit(3);
  counting.getCountedAttributes().push_back(&plain);
  AttributeCounting copy(counting);
  copy.getValueSet().clearBit(3);
  EXPECT_TRUE(counting.getValueSet().getBit(3));
  EXPECT_EQ(copy.getCountedAttributes(), counting.getCountedAttributes());
  EXPECT_EQ(copy.getId(), counting.getId());
}

TEST(AttributeTest, RevisionId) {
  EXPECT_EQ(std::string(attributeRevisionId()).rfind("$Id: Attribute.cpp,v ", 0), 0u);
}

}  // namespace
