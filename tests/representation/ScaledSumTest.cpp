/*
 * Checks ScaledSum, which accumulates weighted values and gives their mean over a total weight. On
 * ordinary inputs the mean must match the plain weighted sum divided by the weight exactly. When
 * the weighted sum passes the largest double, the mean must still come out right. scaledMean adds
 * the terms in order and divides by the sum of their weights.
 */
#include "representation/ScaledSum.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

struct Term {
  double value;
  double weight;
};

// The scaled mean of `terms` over their summed weight.
double scaledMean(const std::vector<Term>& terms) {
  ScaledSum sum;
  double total = 0.0;
  for (const Term& t : terms) {
    sum.add(t.value, t.weight);
    total += t.weight;
  }
  return sum.meanOver(total);
}

TEST(ScaledSumTest, OrdinaryMeansAreThePlainOnes) {
  const std::vector<std::vector<Term>> means = {
      {{1.5, 2}, {2.25, 3}, {-0.1, 1}},
      {{0.1, 1}, {0.2, 1}, {0.3, 7}},
      {{1e300, 2}, {-3e-300, 5}, {123456.789, 4294967295.0}},
      {{-1e307, 3}, {5e307, 2}},
  };
  for (const auto& terms : means) {
    double plain = 0.0;
    double total = 0.0;
    for (const Term& t : terms) {
      plain += t.weight * t.value;
      total += t.weight;
    }
    // EXPECT_EQ rather than a tolerance: for these inputs the scaled path must give the very same
    // double as the plain formula.
    EXPECT_EQ(scaledMean(terms), plain / total);
  }
}

// Here the plain formula would overflow: 1e308 + 1.5e308 is past DBL_MAX, while their mean
// 1.25e308 is not.
TEST(ScaledSumTest, MeansOfSumsPastTheLargestDouble) {
  const struct {
    const char* name;
    std::vector<Term> terms;
    double mean;
  } cases[] = {
      {"two values past half the range", {{1e308, 1}, {1.5e308, 1}}, 1.25e308},
      {"one heavy value", {{-1e308, 3}}, -1e308},
      {"both signs, the sum back within", {{1e308, 2}, {-1.5e308, 1}}, 0.5e308 / 3},
      {"both signs, each side past", {{1.5e308, 2}, {-1.5e308, 2}}, 0.0},
      {"the largest double, heaviest", {{DBL_MAX, 4294967295.0}}, DBL_MAX},
      {"the largest doubles, weights adding up to 2^62",
       {{DBL_MAX, 0x1p61}, {DBL_MAX, 0x1p60}, {DBL_MAX, 0x1p60}},
       DBL_MAX},
      {"both signs, weights adding up to 2^62",
       {{DBL_MAX, 0x1p61}, {-DBL_MAX, 0x1p60}, {DBL_MAX, 0x1p60}},
       DBL_MAX / 2},
      {"the largest doubles, both signs", {{DBL_MAX, 1}, {-DBL_MAX, 1}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(scaledMean(c.terms), c.mean);
  }
}

}  // namespace
