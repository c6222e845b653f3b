/*
 * Keeps the noted bounds in one set shared by the whole process and created on first use. Lookups
 * compare doubles exactly, so 30.0 and 30.000001 are distinct bounds.
 */
#include "representation/GivenBounds.h"

#include <set>

#include "representation/BasicComplex.h"
#include "representation/Range.h"

namespace {

std::set<double>& givenBounds() {
  static std::set<double> bounds;
  return bounds;
}

}  // namespace

void noteGivenBound(double bound) { givenBounds().insert(bound); }

void noteGivenBounds(const BasicComplex& complex) {
  const SelectorPositions* positions = complex.getSelectorPositions();
  if (positions == nullptr) return;
  const Ranges& ranges = complex.getRanges();
  for (const auto& entry : *positions) {
    // Only continuous selectors whose range index lies within the complex's ranges, and whose
    // range is valid, give bounds.
    if (!entry.second.isContinuous || entry.second.rangeIndex >= ranges.size()) continue;
    const Range& range = ranges[entry.second.rangeIndex];
    if (!range.isValid()) continue;
    if (range.getLower() != -Range::kMax) noteGivenBound(range.getLower());
    if (range.getUpper() != Range::kMax) noteGivenBound(range.getUpper());
  }
}

bool isGivenBound(double bound) { return givenBounds().count(bound) > 0; }

void forgetGivenBounds() { givenBounds().clear(); }
