// Degree of match of one rule (a conjunction of selectors with an optional
// exception part) to an event.
//
// Strategies hold no data; one object serves any number of calls. A rule
// is satisfied when the event is covered by its complex and, when it has an
// exception part, not by the exception, with a "?" value never satisfying a
// condition and a "*" value always satisfying it.
#ifndef KYRN_TESTING_TESTMODE_H_
#define KYRN_TESTING_TESTMODE_H_

#include <memory>

#include "representation/Event.h"
#include "representation/Rule.h"
#include "representation/Types.h"
#include "testing/TestSelector.h"

class KyRun;

class TestMode {
 public:
  virtual ~TestMode() = default;
  // The degree of match of `event` to `rule`, a rule of `run`'s cover.
  // `selector` rates single selectors where the strategy needs it.
  virtual double degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                               KyRun& run) const = 0;
};

// 1.0 when the event satisfies the rule, else 0.0.
class TestModeStrict : public TestMode {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                       KyRun& run) const override;
};

// When the event satisfies the rule, the rule's p over the run's total
// positive weight P (not clamped: a p of -1 gives -1 / P); else 0.0. With P
// of 0 the ratio is undefined and the degree is 0.0.
class TestModeCoverageRatio : public TestMode {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                       KyRun& run) const override;
};

// The share of the complex's selectors that the event satisfies (1.0 for a
// complex without selectors), less the share of the exception's selectors
// that it satisfies; never below 0.0.
class TestModeSelectorsRatio : public TestMode {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                       KyRun& run) const override;
};

// The complex's graded match of the event, a value outside a numeric
// condition measured against the condition's width within the declared
// bounds (BasicComplex::matchDegreeWithinBounds); the exception part is not
// consulted.
class TestModeFlexible : public TestMode {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                       KyRun& run) const override;
};

// The smallest selector degree over the attributes that both the complex
// constrains and the event holds an ordinary value of; 1.0 when there is
// none. The exception part is not consulted.
class TestModeMin : public TestMode {
 public:
  double degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                       KyRun& run) const override;
};

// The strategy of a test's conjunction evaluation code: coverage_ratio,
// selectors_ratio, flexible and min have their own; strict and every other
// code (min-w, prod, avg, avg-w included) evaluate strictly.
std::unique_ptr<TestMode> makeTestMode(ConjunctionEvaluation code);

#endif  // KYRN_TESTING_TESTMODE_H_
