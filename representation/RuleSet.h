// An ordered list of rules held by value: a star, a cover, an alternative
// cover, a run's ignore-events list or input hypotheses. Copying a set
// copies every rule, so every copy takes a new id.
#ifndef KYRN_REPRESENTATION_RULESET_H_
#define KYRN_REPRESENTATION_RULESET_H_

#include <list>
#include <ostream>

#include "representation/Rule.h"

class RuleSet : public std::list<Rule> {
 public:
  RuleSet() = default;
  RuleSet(const RuleSet&) = default;
  // Removes every rule, then appends a copy of every rule of `other`;
  // nothing when assigned to itself.
  RuleSet& operator=(const RuleSet& other);

  // Sum of Rule::complexity over the rules (each rule's cx is set); 0 when
  // empty.
  int complexity(const int* weights);
  // Sum of Rule::numSelectors.
  int numSelectors() const;
  // Rule::coverage for every rule, for its per-selector estimates.
  void coverage(const ValueDistribution& discreteDistribution,
                const NumericValueDistribution& numericDistribution, unsigned P, unsigned N,
                const NumericValueSums* sums = nullptr);
  // Rule::selectorCoverage for every rule.
  void selectorCoverage(const EventSet& positives, const EventSet& negatives);
  // The same over packed tables of the events.
  void selectorCoverage(const PackedEvents& positives, const PackedEvents& negatives);
};

// One line per rule: "   <-- ", the rule, a line end.
std::ostream& operator<<(std::ostream& out, const RuleSet& rules);

#endif  // KYRN_REPRESENTATION_RULESET_H_
