#include "representation/ScaledSum.h"

#include <cfloat>

double ScaledSum::meanOver(double total) const {
  const double scaled = scaled_ / total;
  // The bound in scaled terms: comparing there needs no overflowing product.
  const double limit = DBL_MAX * kScale;
  if (scaled > limit) return DBL_MAX;
  if (scaled < -limit) return -DBL_MAX;
  return scaled / kScale;
}
