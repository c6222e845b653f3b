// Per-attribute weight tables of a run's events, which the learner builds
// and the complexes read to estimate their coverage.
#ifndef KYRN_REPRESENTATION_VALUEDISTRIBUTION_H_
#define KYRN_REPRESENTATION_VALUEDISTRIBUTION_H_

#include <map>
#include <utility>
#include <vector>

class Attribute;

// (positive weight, negative weight).
typedef std::pair<unsigned, unsigned> WeightPair;

// Discrete attribute of domain size s: s + 3 pairs, one per value index, then
// "?" (s), "N/A" (s + 1) and "*" (s + 2). Continuous or integer attribute:
// the three special pairs only, at 0, 1 and 2.
typedef std::map<Attribute*, std::vector<WeightPair>> ValueDistribution;

// Continuous and integer attributes: one pair per occurring ordinary value,
// in ascending value order.
typedef std::map<Attribute*, std::map<double, WeightPair>> NumericValueDistribution;

#endif  // KYRN_REPRESENTATION_VALUEDISTRIBUTION_H_
