#include "preparation/DiscretizedCondition.h"

#include <vector>

#include "representation/Assert.h"
#include "representation/Range.h"
#include "representation/SelectorPositions.h"

void discretizeCondition(Complex& complex, const Attribute* continuous,
                         const Attribute* discretized) {
  const SelectorPositions* layout = complex.getSelectorPositions();
  KY_ASSERT(layout != nullptr);
  const auto from = layout->find(continuous);
  KY_ASSERT(from != layout->end() && from->second.isContinuous);
  // The condition, after the earlier ranges its selector listed.
  std::vector<Range> listed = complex.takeEarlierRanges(continuous);
  listed.push_back(complex.getRanges()[from->second.rangeIndex]);

  // Unconstrained, "?" bit included; then narrowed to the intervals of the
  // proper ranges. The markers and inverted bounds are no condition on a
  // continuous attribute, and add none.
  const bool placed = complex.setSelectorAny(discretized);
  KY_ASSERT(placed);
  bool narrowed = false;
  for (const Range& range : listed) {
    if (!range.isValid()) continue;
    if (!narrowed) complex.clearSelector(discretized);
    narrowed = true;
    // The interval lookup of the domain is monotone, so the intervals that
    // hold a value of [low, high] run from low's interval to high's.
    complex.addValueRange(discretized, range.getLower(), range.getUpper());
  }
  complex.setSelectorAny(continuous);
}
