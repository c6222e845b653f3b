/*
 * Rates how strongly an attribute's values point to one class. Both measures tally event weights
 * per value and class with ValueTallies, over a ClassMembership table built from run consequents.
 * A continuous or integer attribute is first mapped onto a fixed integer scale by
 * promiseScaleIndex. The scale's boundaries are computed once and shared by every call.
 */
#include "preparation/AttributeDiscrPowerPromise.h"

#include <algorithm>
#include <array>

#include "learner/KyRun.h"
#include "preparation/ClassMembership.h"
#include "preparation/ValueTallies.h"

namespace {

constexpr int kScaleLow = -100;
constexpr int kScaleHigh = 100;
constexpr unsigned kScaleValues = kScaleHigh - kScaleLow + 1;

// The boundaries between neighbouring integers of the scale, computed as
// the nearest-cut-point lookup of a discretized domain computes them.
const std::array<double, kScaleValues - 1>& scaleBoundaries() {
  // Built once on first use. Entry i lies halfway between the scale integers -100 + i and -99 + i,
  // so the 200 entries run -99.5, -98.5 .. 99.5.
  static const std::array<double, kScaleValues - 1> boundaries = [] {
    std::array<double, kScaleValues - 1> b{};
    for (unsigned i = 0; i + 1 < kScaleValues; ++i) {
      const double low = kScaleLow + static_cast<int>(i);
      b[i] = (low + (low + 1.0)) * 0.5;
    }
    return b;
  }();
  return boundaries;
}

bool isNumeric(const Attribute* attr) {
  const unsigned char type = attr->getDomain()->getType();
  return type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER;
}

// Promise over all classes from the tallies.
double promiseOverClasses(const ValueTallies& tallies) {
  double sumShare = 0.0;    // S: sum of B(v) / T(v)
  double sumInverse = 0.0;  // U: sum of 1 / T(v)
  int counted = 0;          // K
  for (unsigned v = 0; v < tallies.valueCount(); ++v) {
    const int64_t total = tallies.total(v);
    if (total <= 0) continue;
    int64_t best = 0;
    for (size_t c = 0; c < tallies.classCount(); ++c) {
      best = std::max(best, tallies.classWeight(v, c));
    }
    // A value whose events belong to no class is skipped entirely and not counted in K.
    if (best <= 0) continue;
    sumShare += static_cast<double>(best) / static_cast<double>(total);
    sumInverse += 1.0 / static_cast<double>(total);
    ++counted;
  }
  // (S - U) / (K - U) equals sum((B-1)/T) / sum((T-1)/T). For example, T=4, B=3 and T=2, B=2 give
  // (1.75 - 0.75) / (2 - 0.75) = 0.8. A value with T=1 adds nothing to either side, so when every
  // value has T=1 the result is 0.0.
  const double denominator = counted - sumInverse;
  return denominator > 0.0 ? (sumShare - sumInverse) / denominator : 0.0;
}

}  // namespace

unsigned promiseScaleIndex(double x) {
  const auto& boundaries = scaleBoundaries();
  // upper_bound counts the boundaries <= x, so a value exactly on a boundary goes up: 0.5 gives
  // index 101 (the integer 1), and -99.5 gives index 1 (the integer -99).
  return static_cast<unsigned>(std::upper_bound(boundaries.begin(), boundaries.end(), x) -
                               boundaries.begin());
}

double AttributeDiscrPowerPromise::evaluate(Attribute* attr, EventSet& events, KyRuns& runs) {
  if (runs.empty() || events.empty()) return 1.0;
  const ClassMembership classes(runConsequents(runs), events);
  if (!isNumeric(attr)) {
    return promiseOverClasses(
        ValueTallies(attr, events, classes, ValueTextRule::NumberWhenDiscretized));
  }
  // A number is rated by its place on the rounded scale.
  ValueTallies tallies(kScaleValues, classes);
  for (size_t e = 0; e < events.size(); ++e) {
    const Event& event = events[e];
    double x;
    // Events for which takesPart is false, or that yield no number, stay out of every tally.
    if (!takesPart(event, attr) || !event.getValue(attr, x)) continue;
    tallies.add(promiseScaleIndex(x), e, event.getWeight());
  }
  return promiseOverClasses(tallies);
}

double AttributeDiscrPowerPromise::evaluateForRun(Attribute* attr, EventSet& events,
                                                  KyRun& run) {
  if (isNumeric(attr)) return 1.0;
  // Only one class here, so column 0 of the tallies is the run's class.
  const ClassMembership classes({&run.consequent_}, events);
  const ValueTallies tallies(attr, events, classes, ValueTextRule::Name);
  double sumShare = 0.0;
  int counted = 0;
  for (unsigned v = 0; v < tallies.valueCount(); ++v) {
    const int64_t total = tallies.total(v);
    const int64_t positive = tallies.classWeight(v, 0);
    const int64_t negative = total - positive;
    // P must exceed half of N: P=2, N=3 counts with share 0.4, while P=1, N=2 does not.
    if (total > 0 && positive > 0.5 * negative) {
      sumShare += static_cast<double>(positive) / static_cast<double>(total);
      ++counted;
    }
  }
  return counted > 0 ? sumShare / counted : 0.0;
}
