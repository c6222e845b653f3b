// The match degrees of a complex against every event of a table, column by
// column.
#include <algorithm>
#include <cstring>

#include "representation/PackedEvents.h"

void PackedEvents::codePointValues() const {
  const size_t count = packed_rows_.size();
  point_values_.assign(range_count_, PointValues());
  // Worth it only when each value is held by several events: at most a
  // quarter as many values as events.
  const size_t most = count / 4;
  size_t slots = 16;
  while (slots < 2 * (most + 1)) slots *= 2;
  int shift = 64;
  for (size_t n = slots; n > 1; n /= 2) --shift;
  std::vector<uint64_t> keys(slots);
  std::vector<uint32_t> ids(slots);
  std::vector<uint32_t> firstSeen(count);
  for (size_t i = 0; i < range_count_; ++i) {
    if (!point_columns_[i]) continue;
    const double* lowers = &lower_columns_[i * count];
    // The values by their bits, so that each is its own (both zeros too),
    // numbered as first met through a hash of the bits.
    std::fill(ids.begin(), ids.end(), UINT32_MAX);
    std::vector<uint64_t> values;
    bool few = true;
    for (size_t e = 0; e < count && few; ++e) {
      uint64_t bits;
      std::memcpy(&bits, &lowers[e], sizeof bits);
      size_t slot = static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift);
      while (ids[slot] != UINT32_MAX && keys[slot] != bits) slot = (slot + 1) & (slots - 1);
      if (ids[slot] == UINT32_MAX) {
        if (values.size() == most) few = false;
        keys[slot] = bits;
        ids[slot] = static_cast<uint32_t>(values.size());
        values.push_back(bits);
      }
      firstSeen[e] = ids[slot];
    }
    if (!few) continue;
    // Each value's place among them, ascending.
    std::vector<uint32_t> order(values.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint32_t>(k);
    std::sort(order.begin(), order.end(),
              [&values](uint32_t a, uint32_t b) { return values[a] < values[b]; });
    std::vector<uint32_t> place(values.size());
    std::vector<uint64_t> sorted(values.size());
    for (size_t k = 0; k < order.size(); ++k) {
      place[order[k]] = static_cast<uint32_t>(k);
      sorted[k] = values[order[k]];
    }
    PointValues& column = point_values_[i];
    column.codes.resize(count);
    for (size_t e = 0; e < count; ++e) column.codes[e] = place[firstSeen[e]];
    column.values.swap(sorted);
  }
}

void PackedEvents::matchDegrees(const BasicComplex& complex, std::vector<double>& degrees) const {
  degrees.resize(rows_.size());
  const Ranges& mine = complex.getRanges();
  if (mine.size() != range_count_) {
    for (size_t r = 0; r < rows_.size(); ++r) {
      degrees[r] = complex.matchDegree(*rows_[r].event, false, true);
    }
    return;
  }
  for (uint32_t r : other_rows_) degrees[r] = complex.matchDegree(*rows_[r].event, false, true);
  const size_t count = packed_rows_.size();
  if (count == 0) return;
  // BasicComplex::matchDegree: the mean range degree, summed range by
  // range in the same order ...
  degree_sums_.assign(count, 0.0);
  double* sums = degree_sums_.data();
  if (point_values_.size() != range_count_) codePointValues();
  std::vector<double> perValue;
  for (size_t i = 0; i < range_count_; ++i) {
    const Range& range = mine[i];
    const double* lowers = &lower_columns_[i * count];
    const double* uppers = &upper_columns_[i * count];
    const PointValues& column = point_values_[i];
    if (!point_columns_[i]) {
      for (size_t e = 0; e < count; ++e) {
        sums[e] += range.matchDegree(Range(lowers[e], uppers[e]), false, true);
      }
    } else if (!range.isValid()) {
      for (size_t e = 0; e < count; ++e) sums[e] += 1.0;
    } else if (!column.codes.empty()) {
      perValue.resize(column.values.size());
      for (size_t k = 0; k < column.values.size(); ++k) {
        double value;
        std::memcpy(&value, &column.values[k], sizeof value);
        perValue[k] = range.pointDegree(value);
      }
      const uint32_t* codes = column.codes.data();
      for (size_t e = 0; e < count; ++e) sums[e] += perValue[codes[e]];
    } else {
      for (size_t e = 0; e < count; ++e) sums[e] += range.pointDegree(lowers[e]);
    }
  }
  // ... and the share of the event's set bits set in the complex.
  if (bit_totals_.size() != count) {
    bit_totals_.assign(count, 0);
    for (size_t w = 0; w < word_count_; ++w) {
      const uint64_t* column = &word_columns_[w * count];
      for (size_t e = 0; e < count; ++e) {
        bit_totals_[e] += static_cast<unsigned>(__builtin_popcountll(column[e]));
      }
    }
  }
  const BitVector& bits = complex.getBits();
  const unsigned common = std::min(word_count_, bits.getWordCount());
  const double ranges = static_cast<double>(range_count_);
  for (size_t e = 0; e < count; ++e) {
    unsigned shared = 0;
    for (unsigned w = 0; w < common; ++w) {
      uint64_t word;
      std::memcpy(&word, bits.bytes() + 8 * w, sizeof word);
      shared += static_cast<unsigned>(__builtin_popcountll(word & word_columns_[w * count + e]));
    }
    const unsigned total = bit_totals_[e];
    const double bitsDegree = shared > 0 && total > 0
                                  ? static_cast<double>(shared) / static_cast<double>(total)
                                  : 0.0;
    const double rangesDegree =
        range_count_ == 0 || sums[e] == 0.0 ? 0.0 : sums[e] / ranges;
    const double sum = bitsDegree + rangesDegree;
    degrees[packed_rows_[e]] = sum > 0.0 ? sum * 0.5 : 0.0;
  }
}
