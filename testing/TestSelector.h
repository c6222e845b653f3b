// Degree of match of one selector: how well an event's value of one
// attribute satisfies a rule's condition on that attribute, in [0, 1].
//
// Strategies hold no data; one object serves any number of calls. Only the
// conjunction strategy "min" asks a selector strategy. Satisfaction is the
// event's cover test with a "?" value never satisfying a condition and a
// "*" value always satisfying it.
#ifndef KYRN_TESTING_TESTSELECTOR_H_
#define KYRN_TESTING_TESTSELECTOR_H_

#include <memory>

#include "representation/Attribute.h"
#include "representation/Event.h"
#include "representation/Rule.h"
#include "representation/Types.h"

class KyRun;

class TestSelector {
 public:
  virtual ~TestSelector() = default;
  // The degree in which `event` satisfies the selector of `rule`'s complex
  // on `attr`: 1.0 when the complex does not constrain `attr`. The run is
  // not read by either strategy.
  virtual double degreeOfMatch(const Event& event, const Rule& rule, KyRun& run,
                               const Attribute* attr) const = 0;
};

// 1.0 when the event satisfies the selector, else 0.0.
class TestSelectorStrict : public TestSelector {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, KyRun& run,
                       const Attribute* attr) const override;
};

// 1.0 when the event satisfies the selector. Otherwise, on a continuous
// attribute, the degree falls linearly from 1.0 at the nearer bound of the
// selector's range to 0.0 at half the range's width beyond it. The width
// is twice flexibleHalfWidth: an open side (the largest double, as a learnt
// or a read-back [x<=30] holds it) counts up to the domain's declared
// bound, a closed side as it is, so [x<=30] on a domain 0, 100 is 30 wide
// and [x=15..35] on a domain 0, 10 is 20 wide; where that leaves no width,
// the declared domain's width is taken. On a discretized attribute, the same
// against the nearest stretch of admitted intervals below and above the
// event's interval, the better side winning; on any other attribute 0.0.
class TestSelectorFlexible : public TestSelector {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, KyRun& run,
                       const Attribute* attr) const override;
};

// The strategy of a test's selector evaluation code: strict for
// SELECTOR_STRICT, flexible for every other code.
std::unique_ptr<TestSelector> makeTestSelector(SelectorEvaluationMode code);

#endif  // KYRN_TESTING_TESTSELECTOR_H_
