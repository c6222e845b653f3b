// The number halfway between two doubles, as cut points and the values of
// discretized intervals need it.
#ifndef KYRN_REPRESENTATION_HALFWAY_H_
#define KYRN_REPRESENTATION_HALFWAY_H_

// The double halfway between `a` and `b`: each is halved before they are
// added, so the result is finite for any two finite doubles, the largest
// ones included. Halving is exact down to twice the smallest normal double,
// so for values above that the result is the same double as (a + b) * 0.5
// wherever that does not overflow.
inline double halfwayBetween(double a, double b) { return a * 0.5 + b * 0.5; }

#endif  // KYRN_REPRESENTATION_HALFWAY_H_
