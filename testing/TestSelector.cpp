#include "testing/TestSelector.h"

#include "representation/Domain.h"
#include "representation/FlexibleWidth.h"
#include "representation/Halfway.h"
#include "representation/Range.h"

namespace {

// Satisfaction of one selector: "?" never satisfies, "*" always does.
const bool kUnknownCovered = false;
const bool kIrrelevantCovered = true;

// The flexible evaluation of one selector: the degree of a value beyond a
// stretch of admitted values falls to 0.0 at half the stretch's width
// beyond it (linearFalloff).
const double kSelectorReach = 0.5;

// From interval `start`, walks in direction `step` (-1 down, +1 up) to the
// first interval whose bit is set in `bits` (block from `firstBit`), then on
// across the set intervals that follow it. Stores the bounds of that stretch
// of admitted intervals; false when the walk finds none.
bool nearestAdmittedStretch(const BitVector& bits, unsigned firstBit, const Domain& domain,
                            int start, int step, double& low, double& high) {
  const int size = static_cast<int>(domain.getSize());
  auto admitted = [&](int i) { return i >= 0 && i < size && bits.getBit(firstBit + i); };
  int i = start;
  while (i >= 0 && i < size && !admitted(i)) i += step;
  if (!admitted(i)) return false;
  low = domain.getIntervalLow(i);
  high = domain.getIntervalHigh(i);
  for (i += step; admitted(i); i += step) {
    if (step < 0) {
      low = domain.getIntervalLow(i);
    } else {
      high = domain.getIntervalHigh(i);
    }
  }
  return true;
}

// Continuous attribute at range index `index` of the complex: distance of
// the event's value (the largest double for "?") beyond the nearer bound,
// measured against the condition's width within the declared bounds
// (flexibleHalfWidth).
double continuousDegree(const Event& event, const Complex& complex, const Attribute* attr,
                        unsigned index) {
  double v = 0.0;
  if (!event.getValue(attr, v)) return 0.0;
  const Range& range = complex.getRanges()[index];
  const double halfWidth = flexibleHalfWidth(range, *attr->getDomain());
  if (v < range.getLower()) {
    return linearFalloff(halfDifference(range.getLower(), v), halfWidth, kSelectorReach);
  }
  if (v > range.getUpper()) {
    return linearFalloff(halfDifference(v, range.getUpper()), halfWidth, kSelectorReach);
  }
  return 0.0;
}

// Discretized attribute with block from `firstBit`: the better of the
// nearest admitted stretches below and above the event's interval.
double discretizedDegree(const Event& event, const Complex& complex, const Attribute* attr,
                         unsigned firstBit) {
  double v = 0.0;
  if (!event.getValue(attr, v)) return 0.0;  // "N/A": no value to compare
  const Domain& domain = *attr->getDomain();
  const int k = domain.getIntervalIndex(v);
  double below = 0.0;
  double above = 0.0;
  double low = 0.0;
  double high = 0.0;
  if (nearestAdmittedStretch(complex.getBits(), firstBit, domain, k - 1, -1, low, high)) {
    below = linearFalloff(halfDifference(v, high), halfDifference(high, low), kSelectorReach);
  }
  if (nearestAdmittedStretch(complex.getBits(), firstBit, domain, k + 1, +1, low, high)) {
    above = linearFalloff(halfDifference(low, v), halfDifference(high, low), kSelectorReach);
  }
  return below > above ? below : above;
}

}  // namespace

double TestSelectorStrict::degreeOfMatch(const Event& event, const Rule& rule, KyRun&,
                                         const Attribute* attr) const {
  const Complex& complex = rule.getComplex();
  if (!complex.hasSelector(attr)) return 1.0;
  return event.isCoveredOnAttribute(complex, attr, kUnknownCovered, kIrrelevantCovered) ? 1.0
                                                                                          : 0.0;
}

double TestSelectorFlexible::degreeOfMatch(const Event& event, const Rule& rule, KyRun&,
                                           const Attribute* attr) const {
  const Complex& complex = rule.getComplex();
  if (!complex.hasSelector(attr) ||
      event.isCoveredOnAttribute(complex, attr, kUnknownCovered, kIrrelevantCovered)) {
    return 1.0;
  }
  // hasSelector found the attribute in the complex's layout.
  const SelectorPosition& p = complex.getSelectorPositions()->find(attr)->second;
  switch (attr->getDomain()->getType()) {
    case DOMAIN_CONTINUOUS:
      return continuousDegree(event, complex, attr, p.rangeIndex);
    case DOMAIN_DISCRETIZED_CONTINUOUS:
      return discretizedDegree(event, complex, attr, p.firstBit);
    default:
      return 0.0;
  }
}

std::unique_ptr<TestSelector> makeTestSelector(SelectorEvaluationMode code) {
  if (code == SELECTOR_STRICT) return std::unique_ptr<TestSelector>(new TestSelectorStrict);
  return std::unique_ptr<TestSelector>(new TestSelectorFlexible);
}
