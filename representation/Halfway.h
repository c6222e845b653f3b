// The number halfway between two doubles, as cut points and the values of
// discretized intervals need it, and half the difference of two, as the
// widths and distances of flexible matching need it.
#ifndef KYRN_REPRESENTATION_HALFWAY_H_
#define KYRN_REPRESENTATION_HALFWAY_H_

// The double halfway between `a` and `b`: each is halved before they are
// added, so the result is finite for any two finite doubles, the largest
// ones included. Halving is exact down to twice the smallest normal double,
// so for values above that the result is the same double as (a + b) * 0.5
// wherever that does not overflow.
inline double halfwayBetween(double a, double b) { return a * 0.5 + b * 0.5; }

// Half of a - b, finite for any two finite doubles in the same way (the
// whole difference of 1e308 and -1e308 is not). For values above twice the
// smallest normal double it is exactly half of the double a - b wherever
// that does not overflow, so the ratio of two such halves (a distance over
// a width) is the same double as that of the whole differences.
inline double halfDifference(double a, double b) { return a * 0.5 - b * 0.5; }

#endif  // KYRN_REPRESENTATION_HALFWAY_H_
