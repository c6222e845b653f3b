/*
 * Conjunction strategies rate how well an event satisfies one rule, and makeTestMode chooses one
 * of them by code. Strict and coverage_ratio test the whole rule through satisfiesRule.
 * Selectors_ratio counts satisfied selectors position by position on the event's layout. Flexible
 * defers to the complex's graded match, and min takes the least of the selector strategy's
 * per-attribute degrees.
 */
#include "testing/TestMode.h"

#include "learner/KyRun.h"

namespace {

// Satisfaction of a rule or selector: "?" never satisfies, "*" always does.
const bool kUnknownCovered = false;
const bool kIrrelevantCovered = true;

bool satisfiesRule(const Event& event, const Rule& rule) {
  return event.isCoveredByRule(rule, kUnknownCovered, kIrrelevantCovered);
}

// Whether `c` constrains the attribute at `pos`, a position of the layout
// that `c` shares; a complex without layout content constrains nothing.
bool constrainsAt(const BasicComplex& c, SelectorPositions::const_iterator pos) {
  // The qualified BasicComplex::isEmpty call tests the base content. Short-circuiting means
  // hasSelectorAt is never asked about an empty complex.
  return !c.BasicComplex::isEmpty() && c.hasSelectorAt(pos);
}

}  // namespace

double TestModeStrict::degreeOfMatch(const Event& event, const Rule& rule, TestSelector*,
                                     KyRun&) const {
  return satisfiesRule(event, rule) ? 1.0 : 0.0;
}

double TestModeCoverageRatio::degreeOfMatch(const Event& event, const Rule& rule, TestSelector*,
                                            KyRun& run) const {
  // An unsatisfied rule returns before the division, and the zero check keeps P = 0 from dividing.
  // Example: p 30 and P 120 give 0.25.
  if (!satisfiesRule(event, rule) || run.total_positive_weight_ == 0) return 0.0;
  return static_cast<double>(rule.p) / static_cast<double>(run.total_positive_weight_);
}

double TestModeSelectorsRatio::degreeOfMatch(const Event& event, const Rule& rule,
                                             TestSelector*, KyRun&) const {
  const Complex& complex = rule.getComplex();
  const ComplexException& exception = rule.getException();
  const bool hasException = !exception.isEmpty();
  unsigned n = 0;
  unsigned s = 0;
  unsigned ne = 0;
  unsigned se = 0;
  // Positions are taken from the event's layout, so the complex and its exception must share that
  // layout. An event without a layout counts nothing, and its degree is 1.0.
  const SelectorPositions* layout = event.getSelectorPositions();
  if (layout != nullptr) {
    for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
      if (constrainsAt(complex, pos)) {
        ++n;
        if (event.isCoveredAtPosition(complex, pos, kUnknownCovered, kIrrelevantCovered)) ++s;
      }
      if (hasException && constrainsAt(exception, pos)) {
        ++ne;
        if (event.isCoveredAtPosition(exception, pos, kUnknownCovered, kIrrelevantCovered)) ++se;
      }
    }
  }
  // Example: the complex constrains 4 attributes and 3 are satisfied, giving 0.75. The exception
  // constrains 2 and 1 is satisfied, so the degree is 0.75 - 0.5 = 0.25. A fully satisfied
  // exception takes away 1.0 and clamps the degree to 0.0.
  double r = n == 0 ? 1.0 : static_cast<double>(s) / n;
  if (ne > 0) r -= static_cast<double>(se) / ne;
  return r > 0.0 ? r : 0.0;
}

double TestModeFlexible::degreeOfMatch(const Event& event, const Rule& rule, TestSelector*,
                                       KyRun&) const {
  return rule.getComplex().matchDegreeWithinBounds(event);
}

double TestModeMin::degreeOfMatch(const Event& event, const Rule& rule, TestSelector* selector,
                                  KyRun& run) const {
  const Complex& complex = rule.getComplex();
  double m = 1.0;
  const SelectorPositions* layout = complex.getSelectorPositions();
  // A complex with no layout or no content constrains nothing and matches fully.
  if (layout == nullptr || complex.BasicComplex::isEmpty()) return m;
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    // Attributes the event has no selector for are skipped rather than failed, so they cannot
    // lower the minimum.
    if (!event.hasSelector(pos->first) || !complex.hasSelectorAt(pos)) continue;
    const double d = selector->degreeOfMatch(event, rule, run, pos->first);
    // m only ever falls from 1.0, so selector degrees above 1.0 never raise it.
    if (m >= d) m = d;
  }
  return m;
}

std::unique_ptr<TestMode> makeTestMode(ConjunctionEvaluation code) {
  switch (code) {
    case CONJUNCTION_COVERAGE_RATIO:
      return std::unique_ptr<TestMode>(new TestModeCoverageRatio);
    case CONJUNCTION_SELECTORS_RATIO:
      return std::unique_ptr<TestMode>(new TestModeSelectorsRatio);
    case CONJUNCTION_FLEXIBLE:
      return std::unique_ptr<TestMode>(new TestModeFlexible);
    case CONJUNCTION_MIN:
      return std::unique_ptr<TestMode>(new TestModeMin);
    default:
      return std::unique_ptr<TestMode>(new TestModeStrict);
  }
}
