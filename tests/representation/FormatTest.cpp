#include "representation/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatTest, Texts) {
  EXPECT_EQ(formatFixed(2.5), "2.500000");
  EXPECT_EQ(formatFixed(-0.25), "-0.250000");
  EXPECT_EQ(formatInteger(-3), "-3");
  EXPECT_EQ(formatKeyNumber(3), "   3.00000");
  EXPECT_EQ(formatKeyNumber(-12.5), " -12.50000");
  EXPECT_EQ(formatKeyNumber(123456.5), "123456.50000");
  const std::string largest = formatFixed(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.size(), 316u);
  EXPECT_EQ(largest.substr(largest.size() - 7), ".000000");
}

}  // namespace
