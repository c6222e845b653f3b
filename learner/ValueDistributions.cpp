// The per-value weight tables of a run's events.
#include "learner/kyfunction.h"

namespace {

// Calls visit(pair) for every entry of the tables that `event` falls into:
// per attribute of its layout the entry of "?", "N/A" or "*" when it holds
// that special value, else the entry of each value bit it has set
// (discrete) or of its value (numeric). A numeric value without an entry
// gets one when `createNumeric`, otherwise it is passed over; so is a
// discrete index past the attribute's vector.
template <typename Visit>
void visitEntries(const Event& event, ValueDistribution& discrete,
                  NumericValueDistribution& numeric, bool createNumeric, Visit visit) {
  const SelectorPositions* layout = event.getSelectorPositions();
  if (layout == nullptr) return;
  const BitVector& bits = event.getBits();
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    const auto entry = discrete.find(pos->first);
    std::vector<WeightPair>* weights = entry == discrete.end() ? nullptr : &entry->second;
    auto at = [&](size_t k) {
      if (weights != nullptr && k < weights->size()) visit((*weights)[k]);
    };
    const SelectorPosition& p = pos->second;
    const size_t specials = p.isContinuous ? 0 : p.lastBit - p.firstBit;
    if (event.isUnknownAt(pos)) {
      at(specials);
    } else if (event.isNotApplicableAt(pos)) {
      at(specials + 1);
    } else if (event.isIrrelevantAt(pos)) {
      at(specials + 2);
    } else if (p.isContinuous) {
      const double value = event.getRanges()[p.rangeIndex].getLower();
      if (createNumeric) {
        visit(numeric[pos->first][value]);
      } else {
        const auto table = numeric.find(pos->first);
        if (table == numeric.end()) continue;
        const auto found = table->second.find(value);
        if (found != table->second.end()) visit(found->second);
      }
    } else {
      for (unsigned k = 0; p.firstBit + k < p.lastBit; ++k) {
        if (bits.getBit(p.firstBit + k)) at(k);
      }
    }
  }
}

// Adds `weight` to one half (first: positive, second: negative) of the entry
// every value of `event` falls into.
void countEvent(const Event& event, unsigned weight, unsigned WeightPair::*half,
                ValueDistribution& discrete, NumericValueDistribution& numeric) {
  visitEntries(event, discrete, numeric, true,
               [&](WeightPair& pair) { pair.*half += weight; });
}

}  // namespace

void removeCoveredPositive(const Event& event, ValueDistribution& discreteDistribution,
                           NumericValueDistribution& numericDistribution) {
  const unsigned amount = static_cast<unsigned>(event.getWeight());
  visitEntries(event, discreteDistribution, numericDistribution, false, [&](WeightPair& pair) {
    pair.first = pair.first > amount ? pair.first - amount : 0u;
  });
}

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
