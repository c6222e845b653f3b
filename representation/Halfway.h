// The number halfway between two doubles, as cut points and the values of
// discretized intervals need it, and half the difference of two, as the
// widths and distances of flexible matching need it.
#ifndef KYRN_REPRESENTATION_HALFWAY_H_
#define KYRN_REPRESENTATION_HALFWAY_H_

#include <cmath>

// The double halfway between `a` and `b`: (a + b) * 0.5 wherever a + b is
// finite, and for two finite doubles whose sum overflows, each halved before
// they are added, so the result is finite for any two finite doubles, the
// largest ones included. (Halving first everywhere would lose the last bit
// of values below twice the smallest normal double: halfway between the
// smallest subnormal and itself would be 0.)
inline double halfwayBetween(double a, double b) {
  const double sum = a + b;
  return std::isfinite(sum) ? sum * 0.5 : a * 0.5 + b * 0.5;
}

// Half of a - b in the same way: (a - b) * 0.5 wherever a - b is finite,
// and the difference of the halves where it overflows (the whole difference
// of 1e308 and -1e308), so the result is finite for any two finite doubles.
// Where a - b is finite and at least twice the smallest normal double in
// magnitude, the result is exactly half of it, so the ratio of two such
// halves (a distance over a width) is the same double as that of the whole
// differences.
inline double halfDifference(double a, double b) {
  const double difference = a - b;
  return std::isfinite(difference) ? difference * 0.5 : a * 0.5 - b * 0.5;
}

#endif  // KYRN_REPRESENTATION_HALFWAY_H_
