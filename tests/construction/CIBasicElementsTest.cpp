/*
 * Checks CIBasicElements, a sequence of (kind, element) pairs that holds a formula in postfix
 * order along with cost and epsilon settings. Printing writes each element followed by ", ",
 * settings as "cost = n" and "epsilon = v", and an unrecognised operator code as an error text. A
 * null attribute is refused, and copies and assignments keep their own names.
 */
#include "construction/CIBasicElements.h"

#include <gtest/gtest.h>

#include <sstream>

#include "representation/Attribute.h"

namespace {

// Streams the elements through operator<< into a string, so a test can compare the whole printed
// form at once.
std::string printed(const CIBasicElements& elements) {
  std::ostringstream out;
  out << elements;
  return out.str();
}

class CIBasicElementsTest : public ::testing::Test {
 protected:
  CIBasicElementsTest()
      : domain_(DOMAIN_CONTINUOUS, "num"), x_(&domain_, "x", 1, 0.5), y_(&domain_, "y", 1, 0.5) {}

  Domain domain_;
  Attribute x_;
  Attribute y_;
};

TEST_F(CIBasicElementsTest, PrintForms) {
  CIBasicElements sum;
  // x + 2 * y in postfix order.
  EXPECT_TRUE(sum.addAttribute(&x_));
  EXPECT_TRUE(sum.addNumber(2));
  EXPECT_TRUE(sum.addAttribute(&y_));
  EXPECT_TRUE(sum.addOperator(CI_MULTIPLY));
  EXPECT_TRUE(sum.addOperator(CI_PLUS));
  EXPECT_EQ(sum.size(), 5u);
  EXPECT_EQ(printed(sum), "x, 2, y, *, +, ");

  CIBasicElements options;
  options.addAttribute(&x_);
  options.addOperator(CI_ABS);
  EXPECT_TRUE(options.addCost(3));
  EXPECT_TRUE(options.addEpsilon(0.5));
  EXPECT_EQ(printed(options), "x, abs, cost = 3, epsilon = 0.5, ");

  CIBasicElements others;
  others.addName("unknown_name");
  others.addOperator(CI_UNARY_MINUS);
  others.addOperator(CI_MINUS);
  others.addNumber(1.25);
  // This operator code is still stored, but it prints as the unknown-type error text below.
  others.addOperator(13);
  EXPECT_EQ(printed(others), "unknown_name, -, -, 1.25, Error in Types: Unknown Type defined, ");
  EXPECT_EQ(others.front().first, CI_ELEMENT_NAME);
  EXPECT_EQ(std::next(others.begin())->second.op, CI_UNARY_MINUS);

  EXPECT_EQ(printed(CIBasicElements()), "");
}

TEST_F(CIBasicElementsTest, NullAttributeIsRefused) {
  CIBasicElements elements;
  EXPECT_FALSE(elements.addAttribute(nullptr));
  EXPECT_TRUE(elements.empty());
}

TEST_F(CIBasicElementsTest, CopiesOwnTheirNames) {
  CIBasicElements source;
  source.addName("alpha");
  source.addCost(4);
  {
    // Renaming and then clearing the copy must leave the source's name and cost intact.
    CIBasicElements copy(source);
    copy.front().second.name = "changed";
    copy.clear();
  }
  EXPECT_EQ(printed(source), "alpha, cost = 4, ");

  CIBasicElements target;
  target.addNumber(9);
  target.addName("old");
  target = source;
  EXPECT_EQ(printed(target), "alpha, cost = 4, ");
  source.clear();
  EXPECT_EQ(printed(target), "alpha, cost = 4, ");
  const CIBasicElements& self = target;
  // Self-assignment must keep both elements rather than emptying the list.
  target = self;  // assignment to itself
  EXPECT_EQ(target.size(), 2u);
}

}  // namespace
