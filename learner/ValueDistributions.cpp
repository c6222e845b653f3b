// The per-value weight tables of a run's events.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "learner/GroupValueTotals.h"
#include "learner/ThreadCaches.h"
#include "learner/kyfunction.h"
#include "representation/Format.h"

namespace {

typedef ThreadCaches::NumericTable NumericTable;

// Adds (value, weights) at the end of `table`, all of whose values are
// below `value`, in an entry given back to `caches` when they keep one.
void append(NumericTable& table, double value, const WeightPair& weights, ThreadCaches* caches) {
  NumericTable::node_type entry;
  if (caches != nullptr) entry = caches->takeEntry();
  if (entry.empty()) {
    table.emplace_hint(table.end(), value, weights);
    return;
  }
  entry.key() = value;
  entry.mapped() = weights;
  table.insert(table.end(), std::move(entry));
}

// The weights of one attribute's ordinary numbers, summed per distinct
// number as the events are counted: a hash of the number's bits (both
// zeros as one) to its entry, each entry keyed by the number met first.
// Poured into the numeric table afterwards in ascending order, they give
// the table that adding each number to it as met gives, with one map
// insertion per distinct number instead of a search per event. A number
// that is not a number has no place in that order: it is only noted, and
// the tables are then made the slow way.
class NumberSums {
 public:
  NumberSums() : slots_(64, kFree), shift_(58) {}

  // The entry of `value`, made on its first use.
  WeightPair& at(double value) {
    if (std::isnan(value)) {
      saw_nan_ = true;
      return spare_;
    }
    const uint64_t key = keyOf(value);
    size_t slot = slotOf(key);
    if (slots_[slot] == kFree) {
      if (2 * (entries_.size() + 1) > slots_.size()) {
        grow();
        slot = slotOf(key);
      }
      slots_[slot] = static_cast<uint32_t>(entries_.size());
      entries_.push_back(Entry{value, key, WeightPair(0, 0)});
    }
    Entry& entry = entries_[slots_[slot]];
    if (value == 0.0 && std::signbit(value) != std::signbit(entry.value)) both_zeros_ = true;
    return entry.weights;
  }

  bool sawNan() const { return saw_nan_; }
  // Both 0.0 and -0.0 were met: the entry's number depends on which came
  // first.
  bool sawBothZeros() const { return both_zeros_; }

  // Puts every entry into `table` (empty), ascending.
  void pourInto(std::map<double, WeightPair>& table) {
    sortEntries();
    ThreadCaches* const caches = ThreadCaches::current();
    for (const Entry& entry : entries_) append(table, entry.value, entry.weights, caches);
  }

  // Every number and the negative half of its weights, ascending.
  void pourInto(std::vector<std::pair<double, unsigned>>& numbers) {
    sortEntries();
    numbers.clear();
    numbers.reserve(entries_.size());
    for (const Entry& entry : entries_) numbers.emplace_back(entry.value, entry.weights.second);
  }

 private:
  struct Entry {
    double value;  // as met first
    uint64_t key;
    WeightPair weights;
  };
  static constexpr uint32_t kFree = UINT32_MAX;

  void sortEntries() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.value < b.value; });
  }

  static uint64_t keyOf(double value) {
    if (value == 0.0) value = 0.0;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  size_t slotOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[slot] != kFree && entries_[slots_[slot]].key != key) slot = (slot + 1) & mask;
    return slot;
  }
  void grow() {
    slots_.assign(2 * slots_.size(), kFree);
    --shift_;
    for (uint32_t k = 0; k < entries_.size(); ++k) slots_[slotOf(entries_[k].key)] = k;
  }

  std::vector<Entry> entries_;  // in the order met
  std::vector<uint32_t> slots_;
  unsigned shift_;
  bool saw_nan_ = false;
  bool both_zeros_ = false;
  WeightPair spare_;
};

// Visits the table entries events fall into: per attribute of an event's
// layout the entry of "?", "N/A" or "*" when it holds that special value,
// else the entry of each value bit it has set (discrete) or of its value
// (numeric). A numeric value without an entry gets one when
// `createNumeric`, otherwise it is passed over; so is a discrete index past
// the attribute's vector. With `sums`, the numeric values go to the sums of
// their attribute there instead of to the numeric tables. Each attribute's
// tables are looked up once per layout, not once per event.
class EntryVisitor {
 public:
  EntryVisitor(ValueDistribution& discrete, NumericValueDistribution& numeric, bool createNumeric,
               std::map<Attribute*, NumberSums>* sums = nullptr)
      : discrete_(discrete), numeric_(numeric), create_numeric_(createNumeric), sums_(sums) {}

  // Calls visit(pair) for every entry `event` falls into.
  template <typename Visit>
  void visitEntries(const Event& event, Visit visit) {
    const SelectorPositions* layout = event.getSelectorPositions();
    if (layout == nullptr) return;
    if (layout != layout_) lookUp(layout);
    const BitVector& bits = event.getBits();
    const uint8_t* bytes = bits.bytes();
    const unsigned wordCount = bits.getWordCount();
    const Ranges& ranges = event.getRanges();
    for (Column& column : columns_) {
      auto at = [&](unsigned k) {
        if (k < column.weightCount) visit(column.weights[k]);
      };
      if (column.isContinuous) {
        const Range& range = ranges[column.rangeIndex];
        if (range.isUnknown()) {
          at(0);
        } else if (range.isNotApplicable()) {
          at(1);
        } else if (range.isIrrelevant()) {
          at(2);
        } else {
          if (!column.numericFound) findNumeric(column);
          if (column.sums != nullptr) {
            visit(column.sums->at(range.getLower()));
          } else if (column.numeric == nullptr) {
            continue;
          } else if (create_numeric_) {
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
      const unsigned size = column.size;
      if (column.wordsNeeded <= wordCount) {
        // The value bits and the unknown bit above them as one word.
        const uint64_t word = blockBits(bytes, column);
        if (word >> size != 0) {
          at(size);
        } else if (word == 0) {
          at(size + 1);
        } else if (word == column.all) {
          at(size + 2);
        } else {
          for (uint64_t rest = word; rest != 0; rest &= rest - 1) {
            at(static_cast<unsigned>(__builtin_ctzll(rest)));
          }
        }
        continue;
      }
      if (bits.getBit(column.lastBit)) {
        at(size);
        continue;
      }
      unsigned set = 0;
      unsigned last = 0;  // the last set value bit
      for (unsigned k = 0; k < size; ++k) {
        if (bits.getBit(column.firstBit + k)) {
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
          if (bits.getBit(column.firstBit + k)) at(k);
        }
      }
    }
  }

 private:
  // One attribute of the layout, with what its visits need at hand.
  struct Column {
    Attribute* attr;
    WeightPair* weights;     // the discrete table's entries; null: none
    unsigned weightCount;    // their number
    bool isContinuous;
    unsigned rangeIndex;     // continuous
    unsigned firstBit;       // discrete: the block of value bits, then "?"
    unsigned lastBit;
    unsigned size;           // value bits
    // The block (value bits and "?") is read as one word when the event's
    // bits hold at least wordsNeeded words (never for more than 63 value
    // bits): word `word`, from bit `offset` on, and the next word too when
    // `spans`, masked by `block`; `all` has every value bit set.
    unsigned wordsNeeded;
    unsigned word;
    unsigned offset;
    bool spans;
    uint64_t block;
    uint64_t all;
    std::map<double, WeightPair>* numeric;  // null: no numeric table
    NumberSums* sums;                       // instead of numeric, when summing
    bool numericFound;                      // numeric is looked up
  };

  // The column's block, its first value bit lowest; the storage holds
  // whole words.
  static uint64_t blockBits(const uint8_t* bytes, const Column& column) {
    uint64_t word;
    std::memcpy(&word, bytes + 8 * column.word, sizeof word);
    word >>= column.offset;
    if (column.spans) {
      uint64_t next;
      std::memcpy(&next, bytes + 8 * (column.word + 1), sizeof next);
      word |= next << (64 - column.offset);
    }
    return word & column.block;
  }

  void lookUp(const SelectorPositions* layout) {
    layout_ = layout;
    columns_.clear();
    columns_.reserve(layout->size());
    for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
      const SelectorPosition& p = pos->second;
      Column column{};
      column.attr = pos->first;
      const auto entry = discrete_.find(pos->first);
      if (entry != discrete_.end()) {
        column.weights = entry->second.data();
        column.weightCount = static_cast<unsigned>(entry->second.size());
      }
      column.isContinuous = p.isContinuous;
      column.rangeIndex = p.rangeIndex;
      column.firstBit = p.firstBit;
      column.lastBit = p.lastBit;
      column.size = p.lastBit - p.firstBit;
      column.word = p.firstBit / 64;
      column.offset = p.firstBit % 64;
      column.spans = column.offset + column.size + 1 > 64;
      column.all = column.size >= 64 ? ~uint64_t{0} : (uint64_t{1} << column.size) - 1;
      column.block = column.size >= 63 ? ~uint64_t{0} : (uint64_t{1} << (column.size + 1)) - 1;
      // A block of 64 value bits or more is read bit by bit.
      column.wordsNeeded = column.size < 64 ? p.lastBit / 64 + 1 : UINT32_MAX;
      columns_.push_back(column);
    }
  }

  // Looks the numeric table up on the first ordinary value, which makes it
  // when `create_numeric_`: an attribute without one gets no table.
  void findNumeric(Column& column) {
    column.numericFound = true;
    if (sums_ != nullptr) {
      column.sums = &(*sums_)[column.attr];
      return;
    }
    if (create_numeric_) {
      column.numeric = &numeric_[column.attr];
      return;
    }
    const auto table = numeric_.find(column.attr);
    if (table != numeric_.end()) column.numeric = &table->second;
  }

  ValueDistribution& discrete_;
  NumericValueDistribution& numeric_;
  const bool create_numeric_;
  std::map<Attribute*, NumberSums>* const sums_;
  const SelectorPositions* layout_ = nullptr;
  std::vector<Column> columns_;
};

// The entries of an attribute's discrete table: its values', then "?",
// "N/A" and "*".
size_t discreteTableSize(const SelectorPosition& p) {
  return p.isContinuous ? 3 : p.lastBit - p.firstBit + 3;
}

// Adds `weight` to one half (first: positive, second: negative) of the entry
// every value of `event` falls into.
void countEvent(const Event& event, unsigned weight, unsigned WeightPair::*half,
                EntryVisitor& entries) {
  entries.visitEntries(event, [&](WeightPair& pair) { pair.*half += weight; });
}

}  // namespace

void removeCoveredPositives(const std::vector<const Event*>& events,
                            ValueDistribution& discreteDistribution,
                            NumericValueDistribution& numericDistribution) {
  EntryVisitor entries(discreteDistribution, numericDistribution, false);
  for (const Event* event : events) {
    const unsigned amount = static_cast<unsigned>(event->getWeight());
    entries.visitEntries(*event, [&](WeightPair& pair) {
      pair.first = pair.first > amount ? pair.first - amount : 0u;
    });
  }
}

namespace {

// Counts the events into the tables (made empty, the discrete ones sized),
// the numeric values through `sums` when given; returns P and N.
void countEvents(const EventSet& positives, const EventSet& negatives,
                 ValueDistribution& discreteDistribution,
                 NumericValueDistribution& numericDistribution,
                 std::map<Attribute*, NumberSums>* sums, unsigned& P, unsigned& N) {
  EntryVisitor entries(discreteDistribution, numericDistribution, true, sums);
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
  auto sizeTables = [&]() {
    if (layout == nullptr) return;
    for (const auto& entry : *layout) {
      discreteDistribution[entry.first].assign(discreteTableSize(entry.second),
                                               WeightPair(0, 0));
    }
  };
  sizeTables();
  std::map<Attribute*, NumberSums> sums;
  countEvents(positives, negatives, discreteDistribution, numericDistribution, &sums, P, N);
  const bool sawNan = std::any_of(sums.begin(), sums.end(),
                                  [](const auto& entry) { return entry.second.sawNan(); });
  if (!sawNan) {
    for (auto& entry : sums) entry.second.pourInto(numericDistribution[entry.first]);
    return true;
  }
  // A value that is not a number: every value is added to the tables as
  // met.
  P = 0;
  N = 0;
  discreteDistribution.clear();
  sizeTables();
  countEvents(positives, negatives, discreteDistribution, numericDistribution, nullptr, P, N);
  return true;
}

void copyNumericTables(const NumericValueDistribution& from, NumericValueDistribution& to) {
  giveBackNumericTables(to);
  ThreadCaches* const caches = ThreadCaches::current();
  for (const auto& entry : from) {
    NumericTable& table = to[entry.first];
    for (const auto& value : entry.second) append(table, value.first, value.second, caches);
  }
}

void giveBackNumericTables(NumericValueDistribution& tables) {
  ThreadCaches* const caches = ThreadCaches::current();
  if (caches != nullptr) {
    for (auto& entry : tables) caches->keepTable(entry.second);
  }
  tables.clear();
}

bool GroupValueTotals::build(const EventSet& events, const Attribute* output) {
  usable_ = false;
  total_ = 0;
  discrete_.clear();
  numeric_.clear();
  auto fail = [this]() {
    discrete_.clear();
    numeric_.clear();
    return false;
  };
  if (events.empty() || output == nullptr) return false;
  const SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return false;
  const auto outputAt = layout->find(const_cast<Attribute*>(output));
  if (outputAt == layout->end()) return false;
  for (const auto& entry : *layout) {
    discrete_[entry.first].assign(discreteTableSize(entry.second), WeightPair(0, 0));
  }
  NumericValueDistribution unused;
  std::map<Attribute*, NumberSums> sums;
  EntryVisitor entries(discrete_, unused, true, &sums);
  for (const Event& event : events) {
    // The events a run splits, on one layout, each weighing something.
    if (event.getSelectorPositions() != layout) return fail();
    if (!event.hasSelectorAt(outputAt)) continue;
    if (event.getWeight() < 1) return fail();
    total_ += static_cast<uint64_t>(event.getWeight());
    countEvent(event, static_cast<unsigned>(event.getWeight()), &WeightPair::second, entries);
  }
  for (auto& entry : sums) {
    if (entry.second.sawNan() || entry.second.sawBothZeros()) return fail();
    if (entry.first == output) continue;
    numeric_.emplace_back(entry.first, std::vector<std::pair<double, unsigned>>());
    std::vector<std::pair<double, unsigned>>& numbers = numeric_.back().second;
    entry.second.pourInto(numbers);
    // Events merge when their numbers write the same key: two numbers of
    // one key would let a run's merged events hold other numbers.
    for (size_t k = 1; k < numbers.size(); ++k) {
      if (formatKeyNumber(numbers[k - 1].first) == formatKeyNumber(numbers[k].first)) {
        return fail();
      }
    }
  }
  discrete_.erase(const_cast<Attribute*>(output));
  usable_ = true;
  return true;
}

bool computeValueDistributions(const EventSet& positives, const EventSet& negatives,
                               const GroupValueTotals& totals,
                               ValueDistribution& discreteDistribution,
                               NumericValueDistribution& numericDistribution, unsigned& P,
                               unsigned& N) {
  auto counted = [&]() {
    return computeValueDistributions(positives, negatives, discreteDistribution,
                                     numericDistribution, P, N);
  };
  if (!totals.usable_ || positives.empty()) return counted();
  // The run's events are the group's when they lie on a layout of the same
  // attributes and weigh as much: a run only takes events away (every one
  // weighs something) or merges equal ones.
  const SelectorPositions* layout = positives.front().getSelectorPositions();
  if (layout == nullptr || layout->size() != totals.discrete_.size()) return counted();
  for (const auto& entry : *layout) {
    const auto table = totals.discrete_.find(entry.first);
    if (table == totals.discrete_.end() ||
        table->second.size() != discreteTableSize(entry.second)) {
      return counted();
    }
  }
  uint64_t positiveWeight = 0;
  uint64_t negativeWeight = 0;
  for (const Event& e : positives) {
    if (e.getWeight() < 1) return counted();
    positiveWeight += static_cast<uint64_t>(e.getWeight());
  }
  for (const Event& e : negatives) {
    if (e.getWeight() < 1) return counted();
    negativeWeight += static_cast<uint64_t>(e.getWeight());
  }
  if (positiveWeight + negativeWeight != totals.total_) return counted();

  // Every weight in the negative halves, then the positives' moved across
  // (the halves wrap as the sums counted apart would).
  discreteDistribution = totals.discrete_;
  numericDistribution.clear();
  ThreadCaches* const caches = ThreadCaches::current();
  for (const auto& entry : totals.numeric_) {
    NumericTable& table = numericDistribution[entry.first];
    for (const auto& number : entry.second) {
      append(table, number.first, WeightPair(0, number.second), caches);
    }
  }
  EntryVisitor entries(discreteDistribution, numericDistribution, false);
  for (const Event& e : positives) {
    const unsigned weight = static_cast<unsigned>(e.getWeight());
    entries.visitEntries(e, [weight](WeightPair& pair) {
      pair.first += weight;
      pair.second -= weight;
    });
  }
  P = static_cast<unsigned>(positiveWeight);
  N = static_cast<unsigned>(negativeWeight);
  return true;
}
