#include "representation/FlexibleWidth.h"

#include <gtest/gtest.h>

#include "tests/support/ProblemBuilder.h"

namespace {

TEST(FlexibleWidthTest, OpenSidesCountUpToTheDeclaredBounds) {
  ProblemBuilder b;
  const Domain& rain = *b.continuous("rain", 0, 100)->getDomain();
  const Domain& w = *b.continuous("w", 0, 10)->getDomain();
  const Domain& point = *b.continuous("point", 5, 5)->getDomain();
  const Domain& x = *b.continuous("x")->getDomain();
  const Domain& n = *b.integer("n", 0, 20)->getDomain();
  const double M = Range::kMax;
  const struct {
    const Domain* domain;
    Range condition;
    double width;
  } cases[] = {
      // An open side counts up to the bound.
      {&rain, Range(-M, 30), 30},
      {&rain, Range(60, M), 40},
      {&n, Range(-M, 5), 5},
      // A closed side counts as it is, at a bound, inside or beyond it.
      {&rain, Range(0, 30), 30},
      {&rain, Range(10, 20), 10},
      {&rain, Range(50, 120), 70},
      {&w, Range(15, 35), 20},
      {&w, Range(-8, -5), 3},
      {&rain, Range(-M, 130), 130},
      {&rain, Range(-30, M), 130},
      // A single point keeps its width of 0.
      {&w, Range(3, 3), 0},
      {&w, Range(20, 20), 0},
      // Open from the bound itself or wholly beyond it: no width within
      // the bounds, so the declared domain's width.
      {&w, Range(10, M), 10},
      {&w, Range(-M, 0), 10},
      {&w, Range(20, M), 10},
      {&w, Range(-M, -5), 10},
      {&rain, Range(250, M), 100},
      // Without declared bounds, or on a domain of one point, an open side
      // reaches the largest double.
      {&x, Range(-M, 30), M},
      {&x, Range(2.5, M), M},
      {&x, Range(-5, 30), 35},
      {&point, Range(5, M), M},
      {&point, Range(-M, 2), M},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flexibleHalfWidth(c.condition, *c.domain), c.width / 2)
        << "[" << c.condition.getLower() << ", " << c.condition.getUpper() << "] on "
        << c.domain->getMin() << ", " << c.domain->getMax();
  }
}

TEST(FlexibleWidthTest, WidthsPastTheLargestDoubleStayFiniteInHalves) {
  ProblemBuilder b;
  const Domain& x = *b.continuous("x")->getDomain();
  const Domain& wide = *b.continuous("wide", -1e308, 1e308)->getDomain();
  const double M = Range::kMax;
  const struct {
    const Domain* domain;
    Range condition;
    double halfWidth;
  } cases[] = {
      {&x, Range(-1e308, 1e308), 1e308},
      {&x, Range(-1e308, M), M / 2 + 0.5e308},
      {&x, Range(-M, 1.5e308), M / 2 + 0.75e308},
      {&wide, Range(-M, 1e308), 1e308},
      {&wide, Range(-1e308, M), 1e308},
      // Beyond the bounds: the declared width.
      {&wide, Range(1.5e308, M), 1e308},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flexibleHalfWidth(c.condition, *c.domain), c.halfWidth)
        << "[" << c.condition.getLower() << ", " << c.condition.getUpper() << "] on "
        << c.domain->getMin() << ", " << c.domain->getMax();
  }
}

}  // namespace
