// Merging identical events and treating events that are both positive and
// negative.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "representation/Format.h"

namespace {

// Numbers to small ids, for the distinct values of one key field: open
// addressing over a power-of-two table kept at most half full.
class IdTable {
 public:
  IdTable() { reset(64); }

  // The id of `key`; a new key takes `next`, and `added` tells which.
  uint32_t find(uint64_t key, uint32_t next, bool& added) {
    size_t slot = slotOf(key);
    if (ids_[slot] != kFree) {
      added = false;
      return ids_[slot];
    }
    if (2 * (used_ + 1) > keys_.size()) {
      grow();
      slot = slotOf(key);
    }
    keys_[slot] = key;
    ids_[slot] = next;
    ++used_;
    added = true;
    return next;
  }

 private:
  void reset(size_t capacity) {
    keys_.assign(capacity, 0);
    ids_.assign(capacity, kFree);
    used_ = 0;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c /= 2) --shift_;
  }
  // The slot that holds `key`, or the free one where it would go.
  size_t slotOf(uint64_t key) const {
    const size_t mask = keys_.size() - 1;
    size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    while (ids_[slot] != kFree && keys_[slot] != key) slot = (slot + 1) & mask;
    return slot;
  }
  void grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> ids;
    keys.swap(keys_);
    ids.swap(ids_);
    reset(2 * keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
      if (ids[k] == kFree) continue;
      const size_t slot = slotOf(keys[k]);
      keys_[slot] = keys[k];
      ids_[slot] = ids[k];
      ++used_;
    }
  }

  static constexpr uint32_t kFree = UINT32_MAX;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> ids_;
  size_t used_;
  unsigned shift_;
};

uint64_t doubleBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// What the key's text of a discrete value depends on: 0 for "?", 1 for no
// value bit ("N/A"), 2 for every value bit ("*"), else 3 + the index of the
// first value bit.
uint32_t discreteValueCode(const BitVector& bits, const SelectorPosition& p) {
  if (bits.getBit(p.lastBit)) return 0;
  const uint8_t* bytes = bits.bytes();
  int first = -1;
  bool all = true;
  for (unsigned b = p.firstBit; b < p.lastBit;) {
    const unsigned w = b / 64;
    const unsigned offset = b % 64;
    const unsigned span = std::min(64 - offset, p.lastBit - b);
    const uint64_t mask = span < 64 ? (uint64_t{1} << span) - 1 : ~uint64_t{0};
    uint64_t word;
    std::memcpy(&word, bytes + 8 * w, sizeof word);
    word = (word >> offset) & mask;
    if (first < 0 && word != 0) first = static_cast<int>(b - p.firstBit) + __builtin_ctzll(word);
    all = all && word == mask;
    b += span;
  }
  if (first < 0) return 1;
  if (all) return 2;
  return 3 + static_cast<uint32_t>(first);
}

// The merge keys of a set of events (Event::toString(true, true)) as one
// rank per field, the fields being the episode (when given), the values in
// layout order and the significance: the rank of a field's text among the
// texts that field takes in the set. Comparing the ranks field by field
// compares the texts as wholes when no text of a field begins with another
// of that field followed by a character at or below the comma that joins
// the fields; keys are then equal exactly when their ranks are. Each
// distinct value is written once instead of once per event.
class MergeKeys {
 public:
  // Ranks the keys; false when they cannot be ranked so: events on other
  // layouts or on none, an episode given for some only, or texts of a
  // field as above.
  bool build(const EventSet& events) {
    const size_t count = events.size();
    const SelectorPositions* layout = events.front().getSelectorPositions();
    if (layout == nullptr) return false;
    const bool episodes = events.front().isEpisodeGiven();
    for (const Event& e : events) {
      if (e.getSelectorPositions() != layout || e.isEpisodeGiven() != episodes) return false;
    }
    fields_ = layout->size() + (episodes ? 2 : 1);
    ranks_.assign(count * fields_, 0);
    sizes_.assign(fields_, 1);
    ids_.resize(count);
    size_t field = 0;
    if (episodes) {
      if (!rankNumbers(events, field++,
                       [](const Event& e) { return static_cast<uint64_t>(e.getEpisode()); },
                       [](const Event& e) { return formatInteger(e.getEpisode()); })) {
        return false;
      }
    }
    for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
      if (!rankValues(events, field++, pos)) return false;
    }
    return rankNumbers(events, field,
                       [](const Event& e) { return doubleBits(e.getSignificance()); },
                       [](const Event& e) { return formatFixed(e.getSignificance()); });
  }

  // Whether the keys ascend strictly in set order: the set is merged and
  // in order already.
  bool ascending() const {
    const size_t count = ranks_.size() / fields_;
    for (size_t e = 1; e < count; ++e) {
      const uint32_t* before = &ranks_[(e - 1) * fields_];
      const uint32_t* after = &ranks_[e * fields_];
      size_t f = 0;
      while (f < fields_ && before[f] == after[f]) ++f;
      if (f == fields_ || before[f] > after[f]) return false;
    }
    return true;
  }

  // Whether events a and b have the same key.
  bool equal(size_t a, size_t b) const {
    return std::equal(&ranks_[a * fields_], &ranks_[(a + 1) * fields_], &ranks_[b * fields_]);
  }

  // The events in ascending key order, of equal keys in set order: stable
  // counting sorts by the fields from the last to the first, neighbouring
  // fields of few ranks taken together as one digit.
  std::vector<size_t> order() const {
    const size_t count = ranks_.size() / fields_;
    std::vector<size_t> order(count);
    for (size_t e = 0; e < count; ++e) order[e] = e;
    std::vector<size_t> sorted(count);
    std::vector<uint32_t> digits(count);
    std::vector<uint32_t> starts;
    // A digit takes at most about as many values as there are events.
    const uint64_t digitSpan = std::max<uint64_t>(count, 256);
    for (size_t last = fields_; last > 0;) {
      // The fields first .. last - 1 make the digit.
      size_t first = last - 1;
      uint64_t span = sizes_[first];
      while (first > 0 && span * sizes_[first - 1] <= digitSpan) span *= sizes_[--first];
      if (span > 1) {
        for (size_t e = 0; e < count; ++e) {
          uint32_t digit = 0;
          for (size_t f = first; f < last; ++f) digit = digit * sizes_[f] + ranks_[e * fields_ + f];
          digits[e] = digit;
        }
        starts.assign(span + 1, 0);
        for (size_t e : order) ++starts[digits[e] + 1];
        for (size_t d = 1; d <= span; ++d) starts[d] += starts[d - 1];
        for (size_t e : order) sorted[starts[digits[e]]++] = e;
        order.swap(sorted);
      }
      last = first;
    }
    return order;
  }

 private:
  // Field `field` from each event's id of its value and the texts of the
  // ids, each written from the first event holding it.
  bool rankField(const EventSet& events, size_t field) {
    std::vector<uint32_t> order(texts_.size());
    for (uint32_t id = 0; id < order.size(); ++id) order[id] = id;
    std::sort(order.begin(), order.end(),
              [this](uint32_t a, uint32_t b) { return texts_[a] < texts_[b]; });
    // Texts that begin with another text of the field must go on with a
    // character above the comma.
    for (size_t i = 0; i < order.size(); ++i) {
      const std::string& text = texts_[order[i]];
      for (size_t j = i + 1; j < order.size(); ++j) {
        const std::string& longer = texts_[order[j]];
        if (longer.size() <= text.size() || longer.compare(0, text.size(), text) != 0) break;
        if (static_cast<unsigned char>(longer[text.size()]) <= ',') return false;
      }
    }
    // Values of the same text take the same rank.
    rank_of_.resize(texts_.size());
    uint32_t rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      if (i > 0 && texts_[order[i]] != texts_[order[i - 1]]) ++rank;
      rank_of_[order[i]] = rank;
    }
    sizes_[field] = order.empty() ? 1 : rank + 1;
    for (size_t e = 0; e < events.size(); ++e) ranks_[e * fields_ + field] = rank_of_[ids_[e]];
    return true;
  }

  // A field whose text follows from a number of the event.
  template <typename Number, typename Text>
  bool rankNumbers(const EventSet& events, size_t field, Number number, Text text) {
    texts_.clear();
    IdTable table;
    for (size_t e = 0; e < events.size(); ++e) {
      bool added;
      ids_[e] = table.find(number(events[e]), static_cast<uint32_t>(texts_.size()), added);
      if (added) texts_.push_back(text(events[e]));
    }
    return rankField(events, field);
  }

  // The value at `pos`: a discrete one by its value code, a numeric one by
  // its marker or its lower bound.
  bool rankValues(const EventSet& events, size_t field, SelectorPositions::const_iterator pos) {
    texts_.clear();
    const SelectorPosition& p = pos->second;
    auto idOf = [&](std::vector<uint32_t>& ids, size_t slot, const Event& e) {
      if (ids[slot] == kNone) {
        ids[slot] = static_cast<uint32_t>(texts_.size());
        texts_.push_back(e.keyValueText(pos));
      }
      return ids[slot];
    };
    if (!p.isContinuous) {
      std::vector<uint32_t> ids(p.lastBit - p.firstBit + 3, kNone);
      for (size_t e = 0; e < events.size(); ++e) {
        ids_[e] = idOf(ids, discreteValueCode(events[e].getBits(), p), events[e]);
      }
      return rankField(events, field);
    }
    std::vector<uint32_t> markers(3, kNone);
    IdTable table;
    for (size_t e = 0; e < events.size(); ++e) {
      const Range& range = events[e].getRanges()[p.rangeIndex];
      if (range.isUnknown()) {
        ids_[e] = idOf(markers, 0, events[e]);
      } else if (range.isNotApplicable()) {
        ids_[e] = idOf(markers, 1, events[e]);
      } else if (range.isIrrelevant()) {
        ids_[e] = idOf(markers, 2, events[e]);
      } else {
        bool added;
        ids_[e] = table.find(doubleBits(range.getLower()), static_cast<uint32_t>(texts_.size()),
                             added);
        if (added) texts_.push_back(events[e].keyValueText(pos));
      }
    }
    return rankField(events, field);
  }

  static constexpr uint32_t kNone = UINT32_MAX;
  size_t fields_ = 0;
  std::vector<uint32_t> ranks_;    // event e's field f at [e * fields_ + f]
  std::vector<uint32_t> sizes_;    // per field: how many ranks it has
  std::vector<uint32_t> ids_;      // per event: the id of its value in the field at hand
  std::vector<std::string> texts_; // per id: its text
  std::vector<uint32_t> rank_of_;  // per id: its rank
};

// The events in `order` (ascending keys, of equal keys the first first);
// the first of each key takes the weights of the others. `equal(a, b)`
// tells whether events a and b have the same key.
template <typename Equal>
void mergeInKeyOrder(EventSet& events, const std::vector<size_t>& order, Equal equal) {
  EventSet merged;
  merged.reserve(events.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t i = order[k];
    if (k > 0 && equal(i, order[k - 1])) {
      merged.back().getWeightRef() += events[i].getWeight();
    } else {
      merged.push_back(std::move(events[i]));
    }
  }
  events.swap(merged);
}

}  // namespace

void mergeIdenticalEvents(EventSet& events) {
  if (events.empty()) return;
  MergeKeys ranked;
  if (ranked.build(events)) {
    if (ranked.ascending()) return;
    mergeInKeyOrder(events, ranked.order(),
                    [&ranked](size_t a, size_t b) { return ranked.equal(a, b); });
    return;
  }
  std::vector<std::string> keys;
  keys.reserve(events.size());
  for (const Event& event : events) keys.push_back(event.toString(true, true));
  std::vector<size_t> order(events.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
    const int compared = keys[a].compare(keys[b]);
    return compared != 0 ? compared < 0 : a < b;
  });
  mergeInKeyOrder(events, order, [&keys](size_t a, size_t b) { return keys[a] == keys[b]; });
}

namespace {

// An event that Event::matches compares as a whole: no special value, and
// storage of its layout's size. Two such events on one layout match exactly
// when their bits and ranges are equal.
bool comparedWhole(const Event& event) {
  const SelectorPositions* layout = event.getSelectorPositions();
  return layout != nullptr && !event.hasMetaValues() &&
         event.getBits().getSize() == layout->getBitCount() &&
         event.getRanges().size() == layout->getRangeCount();
}

// A hash of what comparedWhole events are compared by: the layout, the bit
// storage and the range bounds (both zeros alike, as == has them).
uint64_t wholeHash(const Event& event) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  mix(reinterpret_cast<uintptr_t>(event.getSelectorPositions()));
  const BitVector& bits = event.getBits();
  const uint8_t* bytes = bits.bytes();
  for (unsigned b = 0; b < bits.getByteCount(); ++b) mix(bytes[b]);
  for (const Range& range : event.getRanges()) {
    for (double bound : {range.getLower(), range.getUpper()}) {
      if (bound == 0.0) bound = 0.0;
      uint64_t word;
      std::memcpy(&word, &bound, sizeof word);
      mix(word);
    }
  }
  return hash;
}

// The negatives an event may match, found without comparing it with every
// one: comparedWhole negatives by the hash of their values, the others
// always.
class MatchIndex {
 public:
  explicit MatchIndex(const EventSet& events) : count_(events.size()) {
    for (size_t j = 0; j < events.size(); ++j) {
      if (comparedWhole(events[j])) {
        hashed_.emplace_back(wholeHash(events[j]), j);
      } else {
        others_.push_back(j);
      }
    }
    // By hash, of equal hashes in ascending order.
    std::sort(hashed_.begin(), hashed_.end());
  }

  // Calls visit(j) for the index of every event that may match `event`, in
  // ascending order, until visit returns false.
  template <typename Visit>
  void visitCandidates(const Event& event, Visit visit) const {
    if (!comparedWhole(event)) {
      for (size_t j = 0; j < count_; ++j) {
        if (!visit(j)) return;
      }
      return;
    }
    const uint64_t hash = wholeHash(event);
    auto a = std::lower_bound(hashed_.begin(), hashed_.end(), std::make_pair(hash, size_t{0}));
    const auto end = std::upper_bound(a, hashed_.end(), std::make_pair(hash, SIZE_MAX));
    size_t b = 0;
    while (a != end || b < others_.size()) {
      const bool fromSame = b == others_.size() || (a != end && a->second < others_[b]);
      if (!visit(fromSame ? (a++)->second : others_[b++])) return;
    }
  }

 private:
  size_t count_;
  std::vector<std::pair<uint64_t, size_t>> hashed_;  // (hash, index), ascending
  std::vector<size_t> others_;  // ascending
};

// Erases the events marked in `gone`, keeping the order of the others.
void eraseMarked(EventSet& events, const std::vector<char>& gone) {
  size_t kept = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (gone[i]) continue;
    if (kept != i) events[kept] = std::move(events[i]);
    ++kept;
  }
  events.erase(events.begin() + static_cast<std::ptrdiff_t>(kept), events.end());
}

// The summed weight of the events of `events` that `event` matches.
int matchingWeight(const Event& event, const EventSet& events) {
  int weight = 0;
  for (const Event& other : events) {
    if (event.matches(other)) weight += other.getWeight();
  }
  return weight;
}

// Erases every event of `events` that `event` matches.
void eraseMatching(const Event& event, EventSet& events) {
  for (size_t i = 0; i < events.size();) {
    if (event.matches(events[i])) {
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace

void handleAmbiguities(EventSet& positives, EventSet& negatives, const KyRun& run) {
  const AmbiguityHandling code = run.ambiguity_;
  if (code == AMBIGUITY_DO_NOT_CHECK) return;
  if (code == AMBIGUITY_INCLUDE_IN_MAJORITY) {
    resolveAmbiguitiesByMajority(positives, negatives);
    return;
  }
  if (code == AMBIGUITY_DISPLAY) {
    displayAmbiguities(positives, negatives);
    return;
  }
  mergeIdenticalEvents(positives);
  mergeIdenticalEvents(negatives);
  if (code != AMBIGUITY_IGNORE_FOR_LEARNING && code != AMBIGUITY_INCLUDE_IN_POS &&
      code != AMBIGUITY_INCLUDE_IN_NEG) {
    return;
  }
  // Each positive in turn meets the negatives still there, in order: it
  // takes away every one it matches (include in positives), or goes itself
  // at its first match (include in negatives), or goes together with that
  // first match (ignore for learning). Removals are marked and made at the
  // end; only the negatives a positive can match are visited.
  const MatchIndex index(negatives);
  std::vector<char> positiveGone(positives.size(), 0);
  std::vector<char> negativeGone(negatives.size(), 0);
  for (size_t i = 0; i < positives.size(); ++i) {
    index.visitCandidates(positives[i], [&](size_t j) {
      if (negativeGone[j] || !positives[i].matches(negatives[j])) return true;
      if (code == AMBIGUITY_INCLUDE_IN_POS) {
        negativeGone[j] = 1;
        return true;
      }
      if (code == AMBIGUITY_IGNORE_FOR_LEARNING) negativeGone[j] = 1;
      positiveGone[i] = 1;
      return false;
    });
  }
  eraseMarked(positives, positiveGone);
  eraseMarked(negatives, negativeGone);
}

void resolveAmbiguitiesByMajority(EventSet& positives, EventSet& negatives) {
  for (size_t i = 0; i < positives.size();) {
    const int negativeWeight = matchingWeight(positives[i], negatives);
    if (negativeWeight <= 0) {
      ++i;
      continue;
    }
    const int positiveWeight = matchingWeight(positives[i], positives);
    if (positiveWeight < negativeWeight) {
      const Event ambiguous = positives[i];
      const size_t before = positives.size();
      eraseMatching(ambiguous, positives);
      // An event always matches itself; the guard only keeps the walk finite.
      if (positives.size() == before) ++i;
    } else {
      eraseMatching(positives[i], negatives);
      ++i;
    }
  }
}

void displayAmbiguities(const EventSet& positives, const EventSet& negatives,
                        std::ostream& out) {
  unsigned pairs = 0;
  for (const Event& positive : positives) {
    bool listed = false;
    for (const Event& negative : negatives) {
      if (!positive.matches(negative)) continue;
      if (pairs == 0) out << "(#" << std::endl << "Detected ambuguities:" << std::endl;
      if (!listed) {
        out << positive << "  : " << std::endl;
        listed = true;
      }
      out << "    " << negative << std::endl;
      ++pairs;
    }
  }
  if (pairs > 0) {
    out << "Total: " << pairs << " ambiguities." << std::endl << "#)" << std::endl;
  }
}
