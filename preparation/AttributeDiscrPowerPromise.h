// The promise measure: how strongly the values of an attribute point to a
// single class.
#ifndef KYRN_PREPARATION_ATTRIBUTEDISCRPOWERPROMISE_H_
#define KYRN_PREPARATION_ATTRIBUTEDISCRPOWERPROMISE_H_

#include "preparation/AttributeDiscrPower.h"

class AttributeDiscrPowerPromise : public AttributeDiscrPower {
 public:
  // Over all classes. Per value v with events: T(v) their weight, B(v) the
  // largest weight of them in one class; the values with T(v) > 0 and
  // B(v) > 0 give sum((B(v) - 1) / T(v)) / sum((T(v) - 1) / T(v)), 0.0 when
  // that denominator is not positive. 1.0 for a group without runs or an
  // empty event set. A continuous or integer attribute is rated by its
  // values rounded to the nearest integer (halves up) within -100 .. 100,
  // "*" counting as -100; on a discretized attribute "*" counts as the
  // first interval.
  double evaluate(Attribute* attr, EventSet& events, KyRuns& runs) override;
  // For the run's class: per value v with events, P(v) in the class and
  // N(v) outside it; the values with P(v) > 0.5 N(v) give the mean of
  // P(v) / (P(v) + N(v)), 0.0 when none does. 1.0 for a continuous or
  // integer attribute; "*" matches no value.
  double evaluateForRun(Attribute* attr, EventSet& events, KyRun& run) override;
};

// The value of the rounded scale the promise measure rates a number x on:
// the index (0 .. 200) of the integer k in -100 .. 100 with
// k - 0.5 <= x < k + 0.5, all x below -99.5 giving index 0 and all from
// 99.5 up index 200.
unsigned promiseScaleIndex(double x);

#endif  // KYRN_PREPARATION_ATTRIBUTEDISCRPOWERPROMISE_H_
