// Coverage by a rule (its complex less its exception part) and by a rule set.
#include "representation/Event.h"
#include "representation/RuleSet.h"

namespace {

// `covered(c)` is the object's own coverage test by complex c.
template <typename Covered>
bool coveredByRule(const Rule& rule, Covered covered) {
  // An object outside the complex is never covered, whatever the exception holds.
  if (!covered(rule.getComplex())) return false;
  // An empty exception part excludes nothing, so the complex alone decides.
  if (rule.getException().isEmpty()) return true;
  // Otherwise falling inside the exception takes the object out of the rule's coverage.
  return !covered(rule.getException());
}

template <typename Covered>
bool coveredByAnyRule(const RuleSet& rules, Covered covered) {
  // Stops at the first rule that covers, in the set's order; an empty set covers nothing.
  for (const Rule& rule : rules) {
    if (coveredByRule(rule, covered)) return true;
  }
  return false;
}

}  // namespace

bool BasicComplex::isCoveredByRule(const Rule& rule, bool unknownCovered,
                                   bool irrelevantCovered) const {
  // Both flags go to each test, so the exception sees the same treatment of unknown and irrelevant
  // values as the complex.
  return coveredByRule(rule, [&](const BasicComplex& c) {
    return isCoveredBy(c, unknownCovered, irrelevantCovered);
  });
}

bool BasicComplex::isCoveredByAnyRule(const RuleSet& rules, bool unknownCovered,
                                      bool irrelevantCovered) const {
  return coveredByAnyRule(rules, [&](const BasicComplex& c) {
    return isCoveredBy(c, unknownCovered, irrelevantCovered);
  });
}

// Events use Event::isCoveredBy in place of the complex test, under the same rule logic.
bool Event::isCoveredByRule(const Rule& rule, bool unknownCovered,
                            bool irrelevantCovered) const {
  return coveredByRule(rule, [&](const BasicComplex& c) {
    return Event::isCoveredBy(c, unknownCovered, irrelevantCovered);
  });
}

bool Event::isCoveredByAnyRule(const RuleSet& rules, bool unknownCovered,
                               bool irrelevantCovered) const {
  return coveredByAnyRule(rules, [&](const BasicComplex& c) {
    return Event::isCoveredBy(c, unknownCovered, irrelevantCovered);
  });
}
