#include "representation/FlexibleWidth.h"

double flexibleWidth(const Range& condition, const Domain& domain) {
  const double lower = condition.getLower();
  const double upper = condition.getUpper();
  const bool openBelow = lower == -Range::kMax;
  const bool openAbove = upper == Range::kMax;
  const double width =
      (openAbove ? domain.getMax() : upper) - (openBelow ? domain.getMin() : lower);
  if (width > 0.0 || !(openBelow || openAbove)) return width;
  const double declared = domain.getMax() - domain.getMin();
  return declared > 0.0 ? declared : upper - lower;
}
