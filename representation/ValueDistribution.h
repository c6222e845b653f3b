// Per-attribute weight tables of a run's events, which the learner builds
// and the complexes read to estimate their coverage. Both tables are ordered
// by attribute creation id, so walking them never depends on where the
// attributes happen to live in memory.
#ifndef KYRN_REPRESENTATION_VALUEDISTRIBUTION_H_
#define KYRN_REPRESENTATION_VALUEDISTRIBUTION_H_

#include <map>
#include <utility>
#include <vector>

#include "representation/Attribute.h"

// (positive weight, negative weight).
typedef std::pair<unsigned, unsigned> WeightPair;

// Discrete attribute of domain size s: s + 3 pairs, one per value index, then
// "?" (s), "N/A" (s + 1) and "*" (s + 2). Continuous or integer attribute:
// the three special pairs only, at 0, 1 and 2.
typedef std::map<Attribute*, std::vector<WeightPair>, AttributePtrLessPredicate>
    ValueDistribution;

// Continuous and integer attributes: one pair per occurring ordinary value,
// in ascending value order.
typedef std::map<Attribute*, std::map<double, WeightPair>, AttributePtrLessPredicate>
    NumericValueDistribution;

#endif  // KYRN_REPRESENTATION_VALUEDISTRIBUTION_H_
