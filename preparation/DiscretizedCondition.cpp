#include "preparation/DiscretizedCondition.h"

#include "representation/Assert.h"
#include "representation/Range.h"
#include "representation/SelectorPositions.h"

void discretizeCondition(Complex& complex, const Attribute* continuous,
                         const Attribute* discretized) {
  const SelectorPositions* layout = complex.getSelectorPositions();
  KY_ASSERT(layout != nullptr);
  const auto from = layout->find(continuous);
  KY_ASSERT(from != layout->end() && from->second.isContinuous);
  const Range condition = complex.getRanges()[from->second.rangeIndex];

  // Unconstrained, "?" bit included; then narrowed when the condition is a
  // proper range. The markers and inverted bounds are no condition on a
  // continuous attribute, and stay none.
  const bool placed = complex.setSelectorAny(discretized);
  KY_ASSERT(placed);
  if (condition.isValid()) {
    complex.clearSelector(discretized);
    // The interval lookup of the domain is monotone, so the intervals that
    // hold a value of [low, high] run from low's interval to high's.
    complex.addValueRange(discretized, condition.getLower(), condition.getUpper());
  }
  complex.setSelectorAny(continuous);
}
