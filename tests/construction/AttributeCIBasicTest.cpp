/*
 * Tests for an attribute that carries its own construction definition: one checks that it prints
 * as a plain attribute line followed by the definition as a comment, the other checks id
 * assignment, defaults and what a copy keeps.
 */
#include "construction/AttributeCIBasic.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(AttributeCIBasicTest, PrintsItsDefinitionAsAComment) {
  Domain d(DOMAIN_CONTINUOUS, "dom");
  Attribute x(&d, "x", 1, 0.5);
  AttributeCIBasic defined(&d, "z", 1, 0.5);
  defined.getElements().addAttribute(&x);
  defined.getElements().addOperator(CI_ABS);
  // Streaming through the base reference still prints the definition after a '#': each item,
  // attribute or operator, is followed by ", ".
  const Attribute& base = defined;
  std::ostringstream out;
  out << base;
  EXPECT_EQ(out.str(), "z dom epsilon = 0.5 cost = 1 # x, abs, ");
}

TEST(AttributeCIBasicTest, TakesAnIdAndCopiesDeeply) {
  Domain d(DOMAIN_CONTINUOUS, "dom");
  Attribute plain(&d, "plain", 1, 0.5);
  AttributeCIBasic defined(&d, "def", 3, 0.25);
  // Ids count up across all attributes, so the attribute made next is one above.
  EXPECT_EQ(defined.getId(), plain.getId() + 1);
  EXPECT_TRUE(defined.getElements().empty());
  EXPECT_EQ(defined.getDiscrPower(), 1.0);

  defined.getElements().addNumber(2);
  defined.getMetaAttributes()["ignore"] = true;
  AttributeCIBasic copy(defined);
  EXPECT_EQ(copy.getId(), defined.getId());
  EXPECT_EQ(copy.getName(), "def");
  EXPECT_EQ(copy.getDomain(), &d);
  EXPECT_EQ(copy.getCost(), 3);
  EXPECT_EQ(copy.getEpsilon(), 0.25);
  // The copy has the "ignore" key, but it holds false although the source set it true.
  EXPECT_FALSE(copy.getMetaAttributes().at("ignore"));
  copy.getElements().addNumber(3);
  EXPECT_EQ(copy.getElements().size(), 2u);
  EXPECT_EQ(defined.getElements().size(), 1u);
}

}  // namespace
