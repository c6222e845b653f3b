/*
 * The list operations of RuleSet: assignment by copying, appending a new rule either as a fresh
 * node or by reusing the first node of a spare set, and sums or per-rule passes over every rule.
 * Reuse works through splice, which moves a list node between lists without allocating a node or
 * copying the rule, so the spare set shrinks by one each time.
 */
#include "representation/RuleSet.h"

#include "representation/Assert.h"

RuleSet& RuleSet::operator=(const RuleSet& other) {
  // Without this guard clear() would also empty `other`, and the insert would then copy nothing.
  if (this == &other) return *this;
  clear();
  insert(end(), other.begin(), other.end());
  return *this;
}

void RuleSet::appendNew(Rule& working, RuleSet& spare) {
  KY_ASSERT(!working.isMarked() && !working.hasException());
  if (spare.empty()) {
    push_back(working);
    return;
  }
  // The first spare node moves to the end of this set; spare.begin() is valid because the empty
  // case returned above.
  splice(end(), spare, spare.begin());
  back().renew(working.getComplex());
}

void RuleSet::appendNew(CompactComplex& content, RuleSet& spare) {
  if (spare.empty()) {
    // No spare rule is left, so a new rule is built in place from `content`.
    emplace_back(content);
    return;
  }
  splice(end(), spare, spare.begin());
  back().renew(content);
}

int RuleSet::complexity(const int* weights) {
  int total = 0;
  // Not const: each rule's complexity call is counted on to set that rule's cx, as the header
  // states.
  for (Rule& rule : *this) total += rule.complexity(weights);
  return total;
}

int RuleSet::numSelectors() const {
  int total = 0;
  for (const Rule& rule : *this) total += rule.numSelectors();
  return total;
}

void RuleSet::coverage(const ValueDistribution& discreteDistribution,
                       const NumericValueDistribution& numericDistribution, unsigned P,
                       unsigned N, const NumericValueSums* sums) {
  for (Rule& rule : *this) rule.coverage(discreteDistribution, numericDistribution, P, N, sums);
}

void RuleSet::selectorCoverage(const EventSet& positives, const EventSet& negatives) {
  for (Rule& rule : *this) rule.selectorCoverage(positives, negatives);
}

void RuleSet::selectorCoverage(const PackedEvents& positives, const PackedEvents& negatives) {
  for (Rule& rule : *this) rule.selectorCoverage(positives, negatives);
}

std::ostream& operator<<(std::ostream& out, const RuleSet& rules) {
  // std::endl flushes the stream after every rule's line.
  for (const Rule& rule : rules) out << "   <-- " << rule << std::endl;
  return out;
}
