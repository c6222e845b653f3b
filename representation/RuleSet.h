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

  // Appends a copy of `working`, a rule made new (statistics not computed,
  // no exception part, not marked, nothing covered) that holds the complex
  // to add. When `spare` holds rules no longer needed, its first rule is
  // moved here instead and renewed with working's complex (Rule::renew), so
  // that `working` keeps that rule's old storage: the same rule and the same
  // id as the copy, without allocating.
  void appendNew(Rule& working, RuleSet& spare);
  // The same for a new rule that keeps the complex kept in `content`
  // compact; `content` is left without content (with storage to reuse when
  // a spare rule was taken).
  void appendNew(CompactComplex& content, RuleSet& spare);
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
