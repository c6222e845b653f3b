#include "learner/MergeKeys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "representation/Format.h"

namespace {

// Numbers to small ids, for the distinct values of one key field: open
// addressing over a power-of-two table kept at most half full.
class IdTable {
 public:
  IdTable() { reset(64); }

  // The id of `key`; a new key takes `next`, and `added` tells which.
  __attribute__((always_inline)) uint32_t find(uint64_t key, uint32_t next, bool& added) {
    const size_t slot = slotOf(key);
    if (ids_[slot] != kFree) {
      added = false;
      return ids_[slot];
    }
    return add(slot, key, next, added);
  }

 private:
  uint32_t add(size_t slot, uint64_t key, uint32_t next, bool& added) {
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

}  // namespace

template <typename Number, typename Text>
bool MergeKeys::rankNumbers(const EventSet& events, size_t field, Number number, Text text) {
  texts_.clear();
  IdTable table;
  for (size_t e = 0; e < events.size(); ++e) {
    bool added;
    ranks_[e * fields_ + field] =
        table.find(number(events[e]), static_cast<uint32_t>(texts_.size()), added);
    if (added) texts_.push_back(text(events[e]));
  }
  return rankField(field);
}

bool MergeKeys::build(const EventSet& events, const Attribute* skipped) {
  const size_t count = events.size();
  const SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return false;
  const bool episodes = events.front().isEpisodeGiven();
  for (const Event& e : events) {
    if (e.getSelectorPositions() != layout || e.isEpisodeGiven() != episodes) return false;
  }
  skipped_ = nullptr;
  for (const auto& entry : *layout) {
    if (entry.first == skipped) skipped_ = skipped;
  }
  const size_t valueFields = layout->size() - (skipped_ != nullptr ? 1 : 0);
  fields_ = valueFields + (episodes ? 2 : 1);
  ranks_.assign(count * fields_, 0);
  sizes_.assign(fields_, 1);
  size_t field = 0;
  if (episodes) {
    if (!rankNumbers(events, field++,
                     [](const Event& e) { return static_cast<uint64_t>(e.getEpisode()); },
                     [](const Event& e) { return formatInteger(e.getEpisode()); })) {
      return false;
    }
  }
  if (!rankValues(events, field)) return false;
  field += valueFields;
  return rankNumbers(events, field,
                     [](const Event& e) { return doubleBits(e.getSignificance()); },
                     [](const Event& e) { return formatFixed(e.getSignificance()); });
}

bool MergeKeys::ascending() const {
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

bool MergeKeys::equal(size_t a, size_t b) const {
  return std::equal(&ranks_[a * fields_], &ranks_[(a + 1) * fields_], &ranks_[b * fields_]);
}

std::vector<size_t> MergeKeys::order() const {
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

namespace {

// The first eight bytes from `from` of `text` as a number that orders as
// they do (zero past the end).
uint64_t prefixAt(const std::string& text, size_t from) {
  uint64_t prefix = 0;
  for (size_t i = from; i < from + 8; ++i) {
    prefix = prefix << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  return prefix;
}

}  // namespace

bool MergeKeys::rankField(size_t field) {
  std::vector<uint32_t> order(texts_.size());
  for (uint32_t id = 0; id < order.size(); ++id) order[id] = id;
  // The first sixteen bytes decide most comparisons; texts alike in them
  // are compared whole.
  std::vector<std::pair<uint64_t, uint64_t>> prefixes(texts_.size());
  for (size_t id = 0; id < texts_.size(); ++id) {
    prefixes[id] = {prefixAt(texts_[id], 0), prefixAt(texts_[id], 8)};
  }
  std::sort(order.begin(), order.end(), [this, &prefixes](uint32_t a, uint32_t b) {
    if (prefixes[a] != prefixes[b]) return prefixes[a] < prefixes[b];
    return texts_[a] < texts_[b];
  });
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
  placeRanks(field, order,
             [this](uint32_t a, uint32_t b) { return texts_[a] == texts_[b]; });
  return true;
}

template <typename Same>
void MergeKeys::placeRanks(size_t field, const std::vector<uint32_t>& order, Same same) {
  rank_of_.resize(order.size());
  uint32_t rank = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && !same(order[i], order[i - 1])) ++rank;
    rank_of_[order[i]] = rank;
  }
  sizes_[field] = order.empty() ? 1 : rank + 1;
  for (size_t at = field; at < ranks_.size(); at += fields_) ranks_[at] = rank_of_[ranks_[at]];
}

namespace {

// The ids of one value field while they are found: the first event holding
// each id, in id order.
struct IdsFound {
  SelectorPositions::const_iterator pos;
  size_t column = 0;            // the field's place among an event's ranks
  std::vector<uint32_t> first;  // per id: the first event holding it

  uint32_t idOf(uint32_t& slot, size_t e) {
    if (slot == UINT32_MAX) {
      slot = static_cast<uint32_t>(first.size());
      first.push_back(static_cast<uint32_t>(e));
    }
    return slot;
  }
};

// A discrete field: the id of each value code (discreteValueCode), the
// code read at once where the value bits lie within one word.
struct DiscreteIds : IdsFound {
  SelectorPosition place;
  std::vector<uint32_t> ids;
  unsigned unknownByte = 0;
  uint8_t unknownMask = 0;
  bool oneWord = false;
  unsigned word = 0;
  unsigned shift = 0;
  uint64_t mask = 0;

  uint32_t code(const BitVector& bits) const {
    const uint8_t* bytes = bits.bytes();
    if (!oneWord) return discreteValueCode(bits, place);
    if ((bytes[unknownByte] & unknownMask) != 0) return 0;
    uint64_t value;
    std::memcpy(&value, bytes + 8 * word, sizeof value);
    value = (value >> shift) & mask;
    if (value == 0) return 1;
    if (value == mask) return 2;
    return 3 + static_cast<uint32_t>(__builtin_ctzll(value));
  }
};

// A numeric field: the id of each marker ("?", "N/A", "*") and of each
// lower bound of the others.
struct NumericIds : IdsFound {
  unsigned rangeIndex = 0;
  uint32_t markers[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
  IdTable bounds;

  uint32_t idOf(const Range& range, size_t e) {
    const double lower = range.getLower();
    // Only the markers have a largest lower bound.
    if (lower == Range::kMax || lower == -Range::kMax) {
      if (range.isUnknown()) return IdsFound::idOf(markers[0], e);
      if (range.isNotApplicable()) return IdsFound::idOf(markers[1], e);
      if (range.isIrrelevant()) return IdsFound::idOf(markers[2], e);
    }
    bool added;
    const uint32_t id = bounds.find(doubleBits(lower), static_cast<uint32_t>(first.size()), added);
    if (added) first.push_back(static_cast<uint32_t>(e));
    return id;
  }
};

}  // namespace

namespace {

// The order of the key texts of a numeric field whose ordinary values are
// all numbers from 0 (without a minus sign) to below 10000: "%10.5f" then
// writes each in exactly ten characters, blanks before the digits, so two
// such texts order as the numbers' units of 10^-5 (keyNumberUnits) and are
// equal when the units are. Below 1000 a text begins with a blank, which
// comes before "*"; from 1000 on with a digit, which comes after it and
// before "?" and "N/A". A sort key per id in that order, equal exactly
// when the texts are; false when some value is not such a number.
constexpr uint64_t kBlankLed = 100000000;  // units below it: texts led by a blank
constexpr uint64_t kTenChars = 1000000000;  // units below it: texts of ten characters

bool numericSortKeys(const EventSet& events, const NumericIds& field,
                     std::vector<uint64_t>& keys) {
  keys.resize(field.first.size());
  for (uint32_t id = 0; id < field.first.size(); ++id) {
    const Range& range = events[field.first[id]].getRanges()[field.rangeIndex];
    if (id == field.markers[0]) {
      keys[id] = 2 * kTenChars;  // "?"
    } else if (id == field.markers[1]) {
      keys[id] = 2 * kTenChars + 1;  // "N/A"
    } else if (id == field.markers[2]) {
      keys[id] = 2 * kBlankLed - 1;  // "*"
    } else {
      const double value = range.getLower();
      uint64_t units;
      if (std::signbit(value) || !keyNumberUnits(value, units) || units >= kTenChars) {
        return false;
      }
      keys[id] = 2 * units;
    }
  }
  return true;
}

}  // namespace

void MergeKeys::rankBySortKeys(size_t field) {
  const std::vector<uint64_t>& keys = sort_keys_;
  std::vector<uint32_t> order(keys.size());
  for (uint32_t id = 0; id < order.size(); ++id) order[id] = id;
  std::sort(order.begin(), order.end(),
            [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  placeRanks(field, order, [&keys](uint32_t a, uint32_t b) { return keys[a] == keys[b]; });
}

bool MergeKeys::rankValues(const EventSet& events, size_t firstField) {
  const SelectorPositions& layout = *events.front().getSelectorPositions();
  std::vector<DiscreteIds> discrete;
  std::vector<NumericIds> numeric;
  std::vector<IdsFound*> fields;
  for (const auto& entry : layout) {
    if (entry.first == skipped_) continue;
    if (entry.second.isContinuous) {
      numeric.emplace_back();
    } else {
      discrete.emplace_back();
    }
  }
  size_t column = firstField;
  auto nextDiscrete = discrete.begin();
  auto nextNumeric = numeric.begin();
  for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
    if (pos->first == skipped_) continue;
    const SelectorPosition& p = pos->second;
    IdsFound* found;
    if (p.isContinuous) {
      NumericIds& field = *nextNumeric++;
      field.rangeIndex = p.rangeIndex;
      found = &field;
    } else {
      DiscreteIds& field = *nextDiscrete++;
      field.place = p;
      field.ids.assign(p.lastBit - p.firstBit + 3, kNone);
      const unsigned size = p.lastBit - p.firstBit;
      field.oneWord = size > 0 && size < 64 && p.firstBit % 64 + size <= 64;
      field.unknownByte = p.lastBit / 8;
      field.unknownMask = static_cast<uint8_t>(1u << (p.lastBit % 8));
      field.word = p.firstBit / 64;
      field.shift = p.firstBit % 64;
      field.mask = field.oneWord ? (uint64_t{1} << size) - 1 : 0;
      found = &field;
    }
    found->pos = pos;
    found->column = column++;
    fields.push_back(found);
  }
  // The ids, event by event, into the ranks the fields take below.
  for (size_t e = 0; e < events.size(); ++e) {
    const Event& event = events[e];
    uint32_t* ranks = &ranks_[e * fields_];
    const BitVector& bits = event.getBits();
    for (DiscreteIds& field : discrete) {
      ranks[field.column] = field.idOf(field.ids[field.code(bits)], e);
    }
    const Range* ranges = event.getRanges().data();
    for (NumericIds& field : numeric) {
      ranks[field.column] = field.idOf(ranges[field.rangeIndex], e);
    }
  }
  // Each field's texts, written from the first event of each id, give the
  // ranks; a numeric field's order is read from its numbers where it can.
  auto nextRanked = numeric.begin();
  for (const IdsFound* field : fields) {
    if (field->pos->second.isContinuous && numericSortKeys(events, *nextRanked++, sort_keys_)) {
      rankBySortKeys(field->column);
      continue;
    }
    texts_.clear();
    for (uint32_t e : field->first) texts_.push_back(events[e].keyValueText(field->pos));
    if (!rankField(field->column)) return false;
  }
  return true;
}
