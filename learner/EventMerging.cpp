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
#include "learner/MergeKeys.h"
#include "learner/kyfunction.h"

namespace {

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
// storage and the ranges' lower bounds (both zeros alike, as == has them).
uint64_t wholeHash(const Event& event) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  mix(reinterpret_cast<uintptr_t>(event.getSelectorPositions()));
  const BitVector& bits = event.getBits();
  const uint8_t* bytes = bits.bytes();
  // Eight bytes at a time, the last ones zero-filled.
  for (unsigned b = 0; b < bits.getByteCount(); b += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + b, std::min(8u, bits.getByteCount() - b));
    mix(word);
  }
  // The lower bounds tell the events apart well enough: events with equal
  // values still hash alike, and others that do are told apart by matching.
  for (const Range& range : event.getRanges()) {
    double bound = range.getLower();
    if (bound == 0.0) bound = 0.0;
    uint64_t word;
    std::memcpy(&word, &bound, sizeof word);
    mix(word);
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

// The summed weight of the events of `events` that `event` cannot be told
// apart from.
int matchingWeight(const Event& event, const EventSet& events) {
  int weight = 0;
  for (const Event& other : events) {
    if (isAmbiguousPair(event, other)) weight += other.getWeight();
  }
  return weight;
}

// Erases every event of `events` that `event` cannot be told apart from.
void eraseMatching(const Event& event, EventSet& events) {
  for (size_t i = 0; i < events.size();) {
    if (isAmbiguousPair(event, events[i])) {
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// What an event holds at one attribute, meta values named in the order
// the event's getters test them.
enum ValueKind { VALUE_ORDINARY, VALUE_UNKNOWN, VALUE_NOT_APPLICABLE, VALUE_IRRELEVANT };

ValueKind valueKindAt(const Event& event, SelectorPositions::const_iterator pos) {
  if (event.isUnknownAt(pos)) return VALUE_UNKNOWN;
  if (event.isNotApplicableAt(pos)) return VALUE_NOT_APPLICABLE;
  if (event.isIrrelevantAt(pos)) return VALUE_IRRELEVANT;
  return VALUE_ORDINARY;
}

}  // namespace

bool isAmbiguousPair(const Event& a, const Event& b) {
  if (!a.matches(b)) return false;
  // Event::matches passes over every attribute where either event holds a
  // meta value; here only "*" does.
  const SelectorPositions* layout = a.getSelectorPositions();
  if (layout == nullptr || (!a.hasMetaValues() && !b.hasMetaValues())) return true;
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    const ValueKind kindA = valueKindAt(a, pos);
    const ValueKind kindB = valueKindAt(b, pos);
    if (kindA != kindB && kindA != VALUE_IRRELEVANT && kindB != VALUE_IRRELEVANT) {
      return false;
    }
  }
  return true;
}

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
  if (!run.events_merged_) {
    mergeIdenticalEvents(positives);
    mergeIdenticalEvents(negatives);
  }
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
      if (negativeGone[j] || !isAmbiguousPair(positives[i], negatives[j])) return true;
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

bool handleAmbiguitiesMerges(const KyRun& run) {
  const AmbiguityHandling code = run.ambiguity_;
  return code != AMBIGUITY_DO_NOT_CHECK && code != AMBIGUITY_INCLUDE_IN_MAJORITY &&
         code != AMBIGUITY_DISPLAY;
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
      if (!isAmbiguousPair(positive, negative)) continue;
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
