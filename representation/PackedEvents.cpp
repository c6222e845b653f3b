#include "representation/PackedEvents.h"

#include <cstring>

void PackedEvents::clear() {
  rows_.clear();
  packed_rows_.clear();
  other_rows_.clear();
  word_columns_.clear();
  lower_columns_.clear();
  upper_columns_.clear();
  point_columns_.clear();
  sized_ = false;
  bit_count_ = 0;
  word_count_ = 0;
  range_count_ = 0;
}

void PackedEvents::add(const Event& event) {
  const BitVector& bits = event.getBits();
  const Ranges& ranges = event.getRanges();
  bool packed = false;
  if (!event.hasMetaValues()) {
    if (!sized_) {
      sized_ = true;
      bit_count_ = bits.getSize();
      word_count_ = bits.getWordCount();
      range_count_ = ranges.size();
    }
    packed = bits.getSize() == bit_count_ && bits.getWordCount() == word_count_ &&
             ranges.size() == range_count_;
  }
  const uint32_t row = static_cast<uint32_t>(rows_.size());
  (packed ? packed_rows_ : other_rows_).push_back(row);
  rows_.push_back(Row{&event, event.getWeight(), event.getSignificance()});
}

void PackedEvents::buildColumns() {
  const size_t count = packed_rows_.size();
  word_columns_.assign(word_count_ * count, 0);
  lower_columns_.assign(range_count_ * count, 0.0);
  upper_columns_.assign(range_count_ * count, 0.0);
  for (size_t e = 0; e < count; ++e) {
    const Event& event = *rows_[packed_rows_[e]].event;
    // The storage holds whole words, zero past the last bit.
    const uint8_t* bytes = event.getBits().bytes();
    for (unsigned w = 0; w < word_count_; ++w) {
      std::memcpy(&word_columns_[w * count + e], bytes + 8 * w, sizeof(uint64_t));
    }
    const Ranges& ranges = event.getRanges();
    for (size_t i = 0; i < range_count_; ++i) {
      lower_columns_[i * count + e] = ranges[i].getLower();
      upper_columns_[i * count + e] = ranges[i].getUpper();
    }
  }
  point_columns_.assign(range_count_, 1);
  for (size_t i = 0; i < range_count_; ++i) {
    const double* lowers = &lower_columns_[i * count];
    const double* uppers = &upper_columns_[i * count];
    for (size_t e = 0; e < count; ++e) {
      if (uppers[e] == Range::kMax || lowers[e] != uppers[e]) {
        point_columns_[i] = 0;
        break;
      }
    }
  }
}

void PackedEvents::assign(const EventSet& events) {
  clear();
  rows_.reserve(events.size());
  for (const Event& event : events) add(event);
  buildColumns();
}

void PackedEvents::assign(const EventSetPtr& events) {
  clear();
  rows_.reserve(events.size());
  for (const Event* event : events) add(*event);
  buildColumns();
}

size_t PackedEvents::selectPacked(const PreparedCoverage& coverage, bool unknownCovered,
                                  bool irrelevantCovered) const {
  // Events of other bit counts are never covered.
  if (coverage.bitCount() != bit_count_) return 0;
  const uint32_t count = static_cast<uint32_t>(packed_rows_.size());
  if (count == 0) return 0;
  if (selected_.size() < count) selected_.resize(count);
  uint32_t* selected = selected_.data();
  size_t kept = count;
  bool tested = false;
  // Keeps the events that pass: the first test runs over all of them.
  auto keep = [&](auto passes) {
    size_t passed = 0;
    if (!tested) {
      tested = true;
#pragma GCC unroll 8
      for (uint32_t e = 0; e < count; ++e) {
        selected[passed] = e;
        passed += passes(e) ? 1 : 0;
      }
    } else {
#pragma GCC unroll 8
      for (size_t j = 0; j < kept; ++j) {
        const uint32_t e = selected[j];
        selected[passed] = e;
        passed += passes(e) ? 1 : 0;
      }
    }
    kept = passed;
  };
  // The tests of PreparedCoverage::coversValues, one column at a time.
  for (const PreparedCoverage::ExcludingWord& word : coverage.words_) {
    if (word.index >= word_count_) break;
    const uint64_t* column = &word_columns_[static_cast<size_t>(word.index) * count];
    const uint64_t excluded = word.excluded;
    keep([column, excluded](uint32_t e) { return (column[e] & excluded) == 0; });
  }
  for (unsigned w = coverage.word_count_; w < word_count_; ++w) {
    const uint64_t* column = &word_columns_[static_cast<size_t>(w) * count];
    keep([column](uint32_t e) { return column[e] == 0; });
  }
  for (const PreparedCoverage::Condition& condition : coverage.conditions_) {
    const double* lowers = &lower_columns_[static_cast<size_t>(condition.index) * count];
    const double* uppers = &upper_columns_[static_cast<size_t>(condition.index) * count];
    const double low = condition.lower;
    const double high = condition.upper;
    if (point_columns_[condition.index]) {
      keep([=](uint32_t e) {
        const double value = lowers[e];
        return !(value > high || value < low);
      });
      continue;
    }
    keep([=](uint32_t e) {
      const double upper = uppers[e];
      const double lower = lowers[e];
      if (upper == Range::kMax) {
        if (lower == Range::kMax) return unknownCovered;
        if (lower == -Range::kMax) return irrelevantCovered;
      }
      return !(upper > high || lower < low);
    });
  }
  if (!tested) {
    for (uint32_t e = 0; e < count; ++e) selected[e] = e;
  }
  return kept;
}
