/*
 * Tests halfwayBetween and halfDifference against the plain (a + b) * 0.5 and (a - b) * 0.5 where
 * those stay finite, including subnormals. Near the largest double, where the plain sum or
 * difference would overflow to infinity, it checks that both functions still return finite values.
 */
#include "representation/Halfway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// None of these sums leaves the double range, so the plain formula gives the expected value.
TEST(HalfwayTest, OrdinaryValuesAsTheirSumHalved) {
  const double pairs[][2] = {{1, 2},         {2.5, 4},      {-0.5, 0.5},
                             {-3, -7},       {0.1, 0.2},    {1e-300, 3e-300},
                             {1e300, 3e300}, {-1e308, 0},   {123456.789, 987654.321}};
  for (const auto& p : pairs) {
    EXPECT_EQ(halfwayBetween(p[0], p[1]), (p[0] + p[1]) * 0.5) << p[0] << " " << p[1];
  }
}

TEST(HalfwayTest, SubnormalsAsTheirSumAndDifferenceHalved) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double smallestNormal = std::numeric_limits<double>::min();
  // Each case is also checked against the plain formula, so both must round alike. For {tiny, 5 *
  // tiny}: halfway is 6 / 2 = 3 tiny, and half the difference is -4 / 2 = -2 tiny.
  const struct {
    double a;
    double b;
    double halfway;
    double halfDifference;
  } cases[] = {
      {tiny, tiny, tiny, 0},
      {tiny, 5 * tiny, 3 * tiny, -2 * tiny},
      {3 * tiny, tiny, 2 * tiny, tiny},
      {-tiny, tiny, 0, -tiny},
      {-3 * tiny, -tiny, -2 * tiny, -tiny},
      {tiny, 0, 0, 0},  // half the smallest subnormal rounds to even: 0
      {smallestNormal, 3 * tiny, smallestNormal / 2 + 2 * tiny, smallestNormal / 2 - 2 * tiny},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(halfwayBetween(c.a, c.b), c.halfway) << c.a << " " << c.b;
    EXPECT_EQ(halfwayBetween(c.a, c.b), (c.a + c.b) * 0.5) << c.a << " " << c.b;
    EXPECT_EQ(halfDifference(c.a, c.b), c.halfDifference) << c.a << " " << c.b;
    EXPECT_EQ(halfDifference(c.a, c.b), (c.a - c.b) * 0.5) << c.a << " " << c.b;
  }
}

TEST(HalfwayTest, FiniteNextToTheLargestDoubles) {
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(halfwayBetween(largest, largest), largest);
  EXPECT_EQ(halfwayBetween(-largest, -largest), -largest);
  EXPECT_EQ(halfwayBetween(-largest, largest), 0);
  // 1e308 + 1.7e308 = 2.7e308 is past the largest double, about 1.798e308, so the plain sum halved
  // would be infinite.
  const double between = halfwayBetween(1e308, 1.7e308);
  EXPECT_TRUE(std::isfinite(between));
  EXPECT_LT(1e308, between);
  EXPECT_LT(between, 1.7e308);
}

TEST(HalfwayTest, HalfDifferenceOfOrdinaryValuesIsTheDifferenceHalved) {
  const double pairs[][2] = {{2, 1},        {4, 2.5},          {0.5, -0.5},
                             {-3, -7},      {0.3, 0.1},        {3e-300, 1e-300},
                             {1e308, -5e307}, {123456.789, -987654.321}};
  for (const auto& p : pairs) {
    EXPECT_EQ(halfDifference(p[0], p[1]), (p[0] - p[1]) * 0.5) << p[0] << " " << p[1];
    EXPECT_EQ(halfDifference(p[1], p[0]), (p[1] - p[0]) * 0.5) << p[1] << " " << p[0];
  }
}

TEST(HalfwayTest, HalfDifferenceFiniteAcrossTheNumberLine) {
  const double largest = std::numeric_limits<double>::max();
  // largest minus -largest overflows as a plain difference, yet half of it is exactly largest.
  EXPECT_EQ(halfDifference(largest, -largest), largest);
  EXPECT_EQ(halfDifference(-largest, largest), -largest);
  EXPECT_EQ(halfDifference(1e308, -1e308), 1e308);
  EXPECT_EQ(halfDifference(largest, largest), 0);
}

}  // namespace
