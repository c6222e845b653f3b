// Per-selector statistics: estimated from value distributions, or counted
// exactly over events.
#include <algorithm>

#include "representation/Complex.h"
#include "representation/CompactComplex.h"
#include "representation/NumericValueSums.h"
#include "representation/PackedEvents.h"

namespace {

// The weights the tables give the selector at `pos`: those of the admitted
// values of a discrete attribute (bitSet(b) tells whether bit b of the
// complex is set), those of the values within its range (rangeAt(index)) of
// a numeric one.
template <typename BitSet, typename RangeAt>
WeightPair estimateSelector(SelectorPositions::const_iterator pos, BitSet bitSet,
                            RangeAt rangeAt, const ValueDistribution& discreteDistribution,
                            const NumericValueDistribution& numericDistribution,
                            const NumericValueSums* sums) {
  Attribute* attr = pos->first;
  const SelectorPosition& sp = pos->second;
  unsigned positives = 0;
  unsigned negatives = 0;
  // A numeric selector sums the weights of the seen values inside its range. A discrete one sums
  // the weights of its set bits.
  if (sp.isContinuous) {
    const Range& r = rangeAt(sp.rangeIndex);
    WeightPair sum;
    const auto entry = numericDistribution.find(attr);
    if (entry == numericDistribution.end()) {
      // Nothing to add.
    } else if (sums != nullptr && sums->sum(attr, r, sum)) {
      positives = sum.first;
      negatives = sum.second;
    } else {
      // The values are in ascending order: start at the range's lower
      // bound, stop past its upper bound.
      const std::map<double, WeightPair>& values = entry->second;
      for (auto value = values.lower_bound(r.getLower());
           value != values.end() && !(value->first > r.getUpper()); ++value) {
        positives += value->second.first;
        negatives += value->second.second;
      }
    }
  } else {
    const auto entry = discreteDistribution.find(attr);
    if (entry != discreteDistribution.end()) {
      const std::vector<WeightPair>& weights = entry->second;
      // The loop stops at the end of the selector's bit span or of the weight table, whichever
      // comes first. With firstBit 10, lastBit 14 and three weights, only bits 10 to 12 are read,
      // and bit 13 adds nothing.
      for (unsigned j = 0; sp.firstBit + j < sp.lastBit && j < weights.size(); ++j) {
        if (!bitSet(sp.firstBit + j)) continue;
        positives += weights[j].first;
        negatives += weights[j].second;
      }
    }
  }
  return WeightPair(positives, negatives);
}

// Records the estimate of every selector (forEachConstrained visits them)
// in `records` and returns the smallest weights, at most (p, n).
template <typename ForEach, typename BitSet, typename RangeAt>
std::pair<unsigned, unsigned> recordEstimates(ForEach forEachConstrained, BitSet bitSet,
                                              RangeAt rangeAt,
                                              const ValueDistribution& discreteDistribution,
                                              const NumericValueDistribution& numericDistribution,
                                              unsigned p, unsigned n,
                                              const NumericValueSums* sums,
                                              SelectorEvaluations& records) {
  // The minima start at p and n, so the result never exceeds them. With p = 10 and selectors
  // estimating 7 and 12 positives, minP ends at 7. With no constrained selector, (p, n) comes back
  // unchanged.
  unsigned minP = p;
  unsigned minN = n;
  // Each selector's record and the minima do not depend on the order.
  forEachConstrained([&](SelectorPositions::const_iterator pos) {
    const WeightPair weights = estimateSelector(pos, bitSet, rangeAt, discreteDistribution,
                                                numericDistribution, sums);
    // operator[] creates a missing record. Only the single counts are overwritten, so the
    // cumulative fields keep whatever they held, -1 for a new record.
    SelectorEvaluation& record = records[pos->first];
    record.positives_ = static_cast<int>(weights.first);
    record.negatives_ = static_cast<int>(weights.second);
    minP = std::min(minP, weights.first);
    minN = std::min(minN, weights.second);
  });
  return std::make_pair(minP, minN);
}

}  // namespace

std::pair<unsigned, unsigned> Complex::computeSelectorEvaluations(
    const ValueDistribution& discreteDistribution,
    const NumericValueDistribution& numericDistribution, unsigned p, unsigned n,
    const NumericValueSums* sums) {
  // Returns before any record is written, so an empty complex or empty tables leave the statistics
  // untouched.
  if (isEmpty() || (discreteDistribution.empty() && numericDistribution.empty())) {
    return std::make_pair(0u, 0u);
  }
  // Without a layout there is no selector to visit, so (p, n) is returned as the unconstrained
  // bound.
  if (selector_positions_ == nullptr) return std::make_pair(p, n);
  return recordEstimates([this](auto visit) { forEachConstrained(visit); },
                         [this](unsigned b) { return bits_.getBit(b); },
                         [this](unsigned i) -> const Range& { return ranges_[i]; },
                         discreteDistribution, numericDistribution, p, n, sums,
                         selector_evaluations_);
}

std::pair<unsigned, unsigned> Complex::computeSelectorEvaluations(
    const CompactComplex& content, const ValueDistribution& discreteDistribution,
    const NumericValueDistribution& numericDistribution, unsigned p, unsigned n,
    const NumericValueSums* sums) {
  // The content's emptiness is not tested here. A content without constrained selectors records
  // nothing and yields (p, n).
  if (discreteDistribution.empty() && numericDistribution.empty()) {
    return std::make_pair(0u, 0u);
  }
  return recordEstimates(
      [&content](auto visit) { content.forEachConstrained(visit); },
      [&content](unsigned b) { return ((content.word(b >> 6) >> (b & 63)) & 1) != 0; },
      [&content](unsigned i) -> const Range& { return content.range(i); }, discreteDistribution,
      numericDistribution, p, n, sums, selector_evaluations_);
}

namespace {

// Adds each event's weight to the selectors it satisfies, and to the
// cumulative counts while it has satisfied every selector before.
template <typename Counts>
void countEvents(const Complex& complex, const EventSet& events, bool unknownCovered,
                 SelectorEvaluations& records, Counts counts) {
  for (const Event& event : events) {
    // The flag restarts for each event. Records are walked in layout order, so after the first
    // selector an event fails, later selectors still get its single weight but no cumulative
    // weight.
    bool allSoFar = true;
    for (auto& record : records) {
      // The final true counts irrelevant values as covered. Only unknownCovered differs between
      // positives and negatives.
      if (event.isCoveredOnAttribute(complex, record.first, unknownCovered, true)) {
        int* single;
        int* cumulative;
        // The lambda points single and cumulative at the positive or the negative fields, so one
        // loop serves both event sets.
        counts(record.second, single, cumulative);
        *single += event.getWeight();
        if (allSoFar) *cumulative += event.getWeight();
      } else {
        allSoFar = false;
      }
    }
  }
}

}  // namespace

void Complex::countSelectorEvaluations(const EventSet& positives, const EventSet& negatives) {
  // Clearing and then zeroing every constrained selector leaves records only for this complex's
  // selectors, with counts starting at 0 instead of -1.
  selector_evaluations_.clear();
  forEachConstrained([this](SelectorPositions::const_iterator pos) {
    selector_evaluations_[pos->first] = SelectorEvaluation{0, 0, 0, 0};
  });
  countEvents(*this, positives, false, selector_evaluations_,
              [](SelectorEvaluation& e, int*& single, int*& cumulative) {
                single = &e.positives_;
                cumulative = &e.cumulative_positives_;
              });
  countEvents(*this, negatives, true, selector_evaluations_,
              [](SelectorEvaluation& e, int*& single, int*& cumulative) {
                single = &e.negatives_;
                cumulative = &e.cumulative_negatives_;
              });
}

void Complex::countSelectorEvaluations(const PackedEvents& positives,
                                       const PackedEvents& negatives) {
  selector_evaluations_.clear();
  // Without a layout the statistics stay empty.
  if (selector_positions_ == nullptr) return;
  std::vector<SelectorPositions::const_iterator> selectors;
  constrainedPositions(selectors);
  std::vector<int> positiveCounts;
  std::vector<int> cumulativePositives;
  std::vector<int> negativeCounts;
  std::vector<int> cumulativeNegatives;
  // Each count vector is filled index for index with `selectors`, which fixes how the loop below
  // pairs them.
  positives.countSelectors(*this, selectors, false, positiveCounts, cumulativePositives);
  negatives.countSelectors(*this, selectors, true, negativeCounts, cumulativeNegatives);
  // Entry k of each vector belongs to selectors[k], so one record is built from the k-th positive,
  // negative and cumulative counts.
  for (size_t k = 0; k < selectors.size(); ++k) {
    selector_evaluations_[selectors[k]->first] = SelectorEvaluation{
        positiveCounts[k], negativeCounts[k], cumulativePositives[k], cumulativeNegatives[k]};
  }
}
