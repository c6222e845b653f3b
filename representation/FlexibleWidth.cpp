/*
 * Computes half the width of a numeric condition for flexible matching, with each open side
 * replaced by the domain's bound.
 */
#include "representation/FlexibleWidth.h"

#include "representation/Halfway.h"

double flexibleHalfWidth(const Range& condition, const Domain& domain) {
  const double lower = condition.getLower();
  const double upper = condition.getUpper();
  const bool openBelow = lower == -Range::kMax;
  const bool openAbove = upper == Range::kMax;
  const double halfWidth =
      halfDifference(openAbove ? domain.getMax() : upper, openBelow ? domain.getMin() : lower);
  // A positive width or a closed condition stands as it is. For example, [x>=20] on domain 0..10
  // gives halfDifference(10, 20) = -5, so the result falls back to the domain's 5.
  if (halfWidth > 0.0 || !(openBelow || openAbove)) return halfWidth;
  const double declared = halfDifference(domain.getMax(), domain.getMin());
  return declared > 0.0 ? declared : halfDifference(upper, lower);
}
