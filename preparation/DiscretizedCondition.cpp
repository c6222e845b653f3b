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

  // Unconstrained, "?" bit included; then narrowed unless the condition is
  // the full range.
  const bool placed = complex.setSelectorAny(discretized);
  KY_ASSERT(placed);
  if (!condition.isIrrelevant()) {
    complex.clearSelector(discretized);
    // The interval lookup of the domain is monotone, so the intervals that
    // hold a value of [low, high] run from low's interval to high's.
    if (condition.isValid()) {
      complex.addValueRange(discretized, condition.getLower(), condition.getUpper());
    }
  }
  complex.setSelectorAny(continuous);
}
