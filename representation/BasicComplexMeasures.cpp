// The measures of a complex: value combinations and syntactic complexity.
#include "representation/BasicComplex.h"
#include "representation/SelectorBlock.h"

namespace {

// Admitted values of one attribute for the combination count: set value
// bits (leaves only for a structured domain); 0 for a numeric attribute.
int admittedValueCount(const BitVector& bits, SelectorPositions::const_iterator pos) {
  const SelectorPosition& p = pos->second;
  if (p.isContinuous) return 0;
  const Domain& domain = *pos->first->getDomain();
  // Non-structured domains count every set value bit. A structured domain counts only the admitted
  // leaves, with j as the value index within the block.
  if (domain.getType() != DOMAIN_STRUCTURED) return static_cast<int>(countValueBits(bits, p));
  int count = 0;
  for (unsigned j = 0; p.firstBit + j < p.lastBit; ++j) {
    if (bits.getBit(p.firstBit + j) && domain.isLeaf(j)) ++count;
  }
  return count;
}

// Linear and discretized selectors: a run of two or more adjacent admitted
// values costs one interval, an isolated admitted value one value.
int runsComplexity(const BitVector& bits, const SelectorPosition& p, const int* w) {
  const unsigned size = p.lastBit - p.firstBit;
  int complexity = w[COMPLEXITY_BASE];
  bool inRun = false;
  // The loop stops before the last value, which has no next value. For example, with size 5 and
  // bits 1 1 0 1 0, the cost is base + interval (values 0-1) + value (value 3).
  for (unsigned j = 0; j + 1 < size; ++j) {
    const bool here = bits.getBit(p.firstBit + j);
    const bool next = bits.getBit(p.firstBit + j + 1);
    if (here && next && !inRun) {
      complexity += w[COMPLEXITY_INTERVAL];
      inRun = true;
    } else if (here && !next) {
      if (inRun) {
        inRun = false;
      } else {
        complexity += w[COMPLEXITY_VALUE];
      }
    }
  }
  // The last value is handled here: it adds a value only if it is set and did not end a run.
  if (size > 0 && bits.getBit(p.lastBit - 1) && !inRun) complexity += w[COMPLEXITY_VALUE];
  return complexity;
}

}  // namespace

int BasicComplex::countValueCombinations() const {
  // Without a layout the product is empty, so it is 1.
  if (selector_positions_ == nullptr) return 1;
  int product = 1;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    // A continuous attribute contributes 0 and makes the whole product 0.
    product *= admittedValueCount(bits_, pos);
  }
  return product;
}

int BasicComplex::countValueCombinationsOf(const std::map<Attribute*, bool>& chosen) const {
  if (selector_positions_ == nullptr) return 0;
  int product = 0;
  bool any = false;
  for (auto pos = selector_positions_->begin(); pos != selector_positions_->end(); ++pos) {
    const auto flag = chosen.find(pos->first);
    if (flag == chosen.end() || !flag->second) continue;
    // The product stays 0 until the first flagged attribute is found, then starts from 1.
    if (!any) product = 1;
    any = true;
    product *= admittedValueCount(bits_, pos);
  }
  return product;
}

int BasicComplex::selectorComplexityAt(SelectorPositions::const_iterator pos,
                                       const int* w) const {
  const SelectorPosition& p = pos->second;
  // A discrete position gets a default Range that selectorComplexity never reads.
  static const Range kNoRange;
  return selectorComplexity(bits_, p, p.isContinuous ? ranges_[p.rangeIndex] : kNoRange,
                            *pos->first->getDomain(), w);
}

int BasicComplex::selectorComplexity(const BitVector& bits, const SelectorPosition& p,
                                     const Range& range, const Domain& domain, const int* w) {
  if (p.isContinuous) {
    const Range& r = range;
    if (!r.isValid()) return 0;
    // Two-sided only when both bounds lie strictly inside the domain. For example, with domain [0,
    // 100], the range [10, 50] costs base + interval, while [0, 50] costs the one-sided weight.
    if (domain.getMin() < r.getLower() && r.getUpper() < domain.getMax()) {
      return w[COMPLEXITY_BASE] + w[COMPLEXITY_INTERVAL];
    }
    return w[COMPLEXITY_ONE_SIDED];
  }
  const unsigned n = countValueBits(bits, p);
  const unsigned s = p.lastBit - p.firstBit;
  // No admitted value or every admitted value states no condition, so the cost is 0.
  if (n == 0 || n >= s) return 0;
  switch (domain.getType()) {
    case DOMAIN_NOMINAL:
      // Written as "<>" with the excluded values when more than three
      // quarters are admitted and at most four are excluded.
      if (n > 0.75 * s && s - n <= 4) {
        // For example, s = 10 and n = 8: 8 > 7.5 and 2 <= 4, so the cost is the negated base + 2
        // values.
        return w[COMPLEXITY_NEGATED_BASE] + w[COMPLEXITY_VALUE] * static_cast<int>(s - n);
      }
      return w[COMPLEXITY_BASE] + w[COMPLEXITY_VALUE] * static_cast<int>(n);
    case DOMAIN_LINEAR:
    case DOMAIN_DISCRETIZED_CONTINUOUS:
      return runsComplexity(bits, p, w);
    case DOMAIN_STRUCTURED:
      return w[COMPLEXITY_BASE] + w[COMPLEXITY_VALUE] * static_cast<int>(
                                      mostGeneralValues(domain, bits, p).countBits());
    default:
      return 0;
  }
}

int BasicComplex::getSelectorComplexity(const Attribute* attr, const int* weights) const {
  if (selector_positions_ == nullptr || attr == nullptr) return 0;
  const auto pos = selector_positions_->find(attr);
  if (pos == selector_positions_->end()) return 0;
  return selectorComplexityAt(pos, weights);
}

int BasicComplex::getComplexity(const int* weights) const {
  // Only a constrained attribute has a selector complexity other than 0.
  int complexity = 0;
  forEachConstrained([&](SelectorPositions::const_iterator pos) {
    const int selector = selectorComplexityAt(pos, weights);
    // The per-selector weight is added only for a selector whose own complexity is non-zero.
    if (selector != 0) complexity += selector + weights[COMPLEXITY_SELECTOR];
  });
  return complexity;
}
