// Carrying a condition written on a continuous attribute over to the
// discretized attribute that replaces it, so that a rule read before
// discretization still selects what it selected, now by intervals.
#ifndef KYRN_PREPARATION_DISCRETIZEDCONDITION_H_
#define KYRN_PREPARATION_DISCRETIZEDCONDITION_H_

#include "representation/Attribute.h"
#include "representation/Complex.h"

// Rewrites the condition `complex` puts on `continuous` as a condition on
// `discretized` (over a ranges-mode domain of cut points), then frees
// `continuous` (full range). The complex must be laid out on a layout that
// holds both attributes; what it held at `discretized` is replaced, and
// every other attribute keeps its condition.
//
// The condition is the range the complex holds for `continuous` together
// with the earlier ranges its selector listed (Complex::takeEarlierRanges,
// which this takes): the intervals kept are those that some proper range
// among them meets. A proper range [low, high] keeps exactly the intervals
// that hold some value of it, by the lookup that gives events their interval (interval i
// holds [c(i), c(i+1)), the last one its upper cut point too, and values
// beyond the cut points join the nearer outer interval): the intervals of
// low through high. So [x >= 3] with cut points 1, 2.5, 4 keeps 2.5..4,
// [x <= 2.5] keeps both intervals and [x = 0.2] the first one. A range that
// keeps every interval leaves `discretized` unconstrained.
//
// The markers stay what they are: the full range ("*"), the empty range
// ("N/A", as [x = *] leaves it), the unknown one ("?") and inverted bounds
// put no condition on a continuous attribute, and when no range is proper
// they leave `discretized` unconstrained.
void discretizeCondition(Complex& complex, const Attribute* continuous,
                         const Attribute* discretized);

#endif  // KYRN_PREPARATION_DISCRETIZEDCONDITION_H_
