// The per-value weight tables of a run's events.
#include "learner/kyfunction.h"

namespace {

// Visits the table entries events fall into: per attribute of an event's
// layout the entry of "?", "N/A" or "*" when it holds that special value,
// else the entry of each value bit it has set (discrete) or of its value
// (numeric). A numeric value without an entry gets one when
// `createNumeric`, otherwise it is passed over; so is a discrete index past
// the attribute's vector. Each attribute's tables are looked up once per
// layout, not once per event.
class EntryVisitor {
 public:
  EntryVisitor(ValueDistribution& discrete, NumericValueDistribution& numeric, bool createNumeric)
      : discrete_(discrete), numeric_(numeric), create_numeric_(createNumeric) {}

  // Calls visit(pair) for every entry `event` falls into.
  template <typename Visit>
  void visitEntries(const Event& event, Visit visit) {
    const SelectorPositions* layout = event.getSelectorPositions();
    if (layout == nullptr) return;
    if (layout != layout_) lookUp(layout);
    const BitVector& bits = event.getBits();
    for (Column& column : columns_) {
      std::vector<WeightPair>* weights = column.weights;
      auto at = [&](size_t k) {
        if (weights != nullptr && k < weights->size()) visit((*weights)[k]);
      };
      const SelectorPosition& p = column.pos->second;
      if (p.isContinuous) {
        const Range& range = event.getRanges()[p.rangeIndex];
        if (range.isUnknown()) {
          at(0);
        } else if (range.isNotApplicable()) {
          at(1);
        } else if (range.isIrrelevant()) {
          at(2);
        } else {
          if (!column.numericFound) findNumeric(column);
          if (column.numeric == nullptr) continue;
          if (create_numeric_) {
            visit((*column.numeric)[range.getLower()]);
          } else {
            const auto found = column.numeric->find(range.getLower());
            if (found != column.numeric->end()) visit(found->second);
          }
        }
        continue;
      }
      // "?" is the unknown bit; then no value bit set is "N/A", every one
      // "*".
      const unsigned size = p.lastBit - p.firstBit;
      if (bits.getBit(p.lastBit)) {
        at(size);
        continue;
      }
      unsigned set = 0;
      unsigned last = 0;  // the last set value bit
      for (unsigned k = 0; k < size; ++k) {
        if (bits.getBit(p.firstBit + k)) {
          ++set;
          last = k;
        }
      }
      if (set == 0) {
        at(size + 1);
      } else if (set == size) {
        at(size + 2);
      } else if (set == 1) {
        at(last);
      } else {
        for (unsigned k = 0; k < size; ++k) {
          if (bits.getBit(p.firstBit + k)) at(k);
        }
      }
    }
  }

 private:
  struct Column {
    SelectorPositions::const_iterator pos;
    std::vector<WeightPair>* weights;       // null: no discrete table
    std::map<double, WeightPair>* numeric;  // null: no numeric table
    bool numericFound;                      // numeric is looked up
  };

  void lookUp(const SelectorPositions* layout) {
    layout_ = layout;
    columns_.clear();
    columns_.reserve(layout->size());
    for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
      const auto entry = discrete_.find(pos->first);
      columns_.push_back(
          {pos, entry == discrete_.end() ? nullptr : &entry->second, nullptr, false});
    }
  }

  // Looks the numeric table up on the first ordinary value, which makes it
  // when `create_numeric_`: an attribute without one gets no table.
  void findNumeric(Column& column) {
    column.numericFound = true;
    if (create_numeric_) {
      column.numeric = &numeric_[column.pos->first];
      return;
    }
    const auto table = numeric_.find(column.pos->first);
    if (table != numeric_.end()) column.numeric = &table->second;
  }

  ValueDistribution& discrete_;
  NumericValueDistribution& numeric_;
  const bool create_numeric_;
  const SelectorPositions* layout_ = nullptr;
  std::vector<Column> columns_;
};

// Adds `weight` to one half (first: positive, second: negative) of the entry
// every value of `event` falls into.
void countEvent(const Event& event, unsigned weight, unsigned WeightPair::*half,
                EntryVisitor& entries) {
  entries.visitEntries(event, [&](WeightPair& pair) { pair.*half += weight; });
}

}  // namespace

void removeCoveredPositive(const Event& event, ValueDistribution& discreteDistribution,
                           NumericValueDistribution& numericDistribution) {
  const unsigned amount = static_cast<unsigned>(event.getWeight());
  EntryVisitor(discreteDistribution, numericDistribution, false)
      .visitEntries(event, [&](WeightPair& pair) {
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
  EntryVisitor entries(discreteDistribution, numericDistribution, true);
  for (const Event& e : positives) {
    const unsigned weight = static_cast<unsigned>(e.getWeight());
    P += weight;
    countEvent(e, weight, &WeightPair::first, entries);
  }
  for (const Event& e : negatives) {
    const unsigned weight = static_cast<unsigned>(e.getWeight());
    N += weight;
    countEvent(e, weight, &WeightPair::second, entries);
  }
  return true;
}
