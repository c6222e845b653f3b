// The per-value weight tables of a run's events.
#include "learner/kyfunction.h"

namespace {

// Adds `weight` to one half (first: positive, second: negative) of the entry
// every value of `event` falls into.
void countEvent(const Event& event, unsigned weight, unsigned WeightPair::*half,
                ValueDistribution& discrete, NumericValueDistribution& numeric) {
  const SelectorPositions* layout = event.getSelectorPositions();
  if (layout == nullptr) return;
  const BitVector& bits = event.getBits();
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    const auto entry = discrete.find(pos->first);
    std::vector<WeightPair>* weights = entry == discrete.end() ? nullptr : &entry->second;
    // Adds to entry k of the attribute's vector, when it exists.
    auto add = [&](size_t k) {
      if (weights != nullptr && k < weights->size()) (*weights)[k].*half += weight;
    };
    const SelectorPosition& p = pos->second;
    const size_t specials = p.isContinuous ? 0 : p.lastBit - p.firstBit;
    if (event.isUnknownAt(pos)) {
      add(specials);
    } else if (event.isNotApplicableAt(pos)) {
      add(specials + 1);
    } else if (event.isIrrelevantAt(pos)) {
      add(specials + 2);
    } else if (p.isContinuous) {
      numeric[pos->first][event.getRanges()[p.rangeIndex].getLower()].*half += weight;
    } else {
      for (unsigned k = 0; p.firstBit + k < p.lastBit; ++k) {
        if (bits.getBit(p.firstBit + k)) add(k);
      }
    }
  }
}

}  // namespace

bool computeValueDistributions(const EventSet& positives, const EventSet& negatives,
                               ValueDistribution& discreteDistribution,
                               NumericValueDistribution& numericDistribution, unsigned& P,
                               unsigned& N) {
  P = 0;
  N = 0;
  discreteDistribution.clear();
  numericDistribution.clear();
  if (positives.empty()) {
    // No layout to build the tables from; they stay empty.
    for (const Event& e : negatives) N += static_cast<unsigned>(e.getWeight());
    return true;
  }
  const SelectorPositions* layout = positives.front().getSelectorPositions();
  if (layout != nullptr) {
    for (const auto& entry : *layout) {
      const SelectorPosition& p = entry.second;
      const size_t size = p.isContinuous ? 3 : p.lastBit - p.firstBit + 3;
      discreteDistribution[entry.first].assign(size, WeightPair(0, 0));
    }
  }
  for (const Event& e : positives) {
    const unsigned weight = static_cast<unsigned>(e.getWeight());
    P += weight;
    countEvent(e, weight, &WeightPair::first, discreteDistribution, numericDistribution);
  }
  for (const Event& e : negatives) {
    const unsigned weight = static_cast<unsigned>(e.getWeight());
    N += weight;
    countEvent(e, weight, &WeightPair::second, discreteDistribution, numericDistribution);
  }
  return true;
}
