// The match degrees of a complex against every event of a table, column by
// column.
#include <algorithm>
#include <cstring>

#include "representation/PackedEvents.h"

void PackedEvents::codePointValues() const {
  const size_t count = packed_rows_.size();
  point_values_.assign(range_count_, PointValues());
  for (size_t i = 0; i < range_count_; ++i) {
    if (!point_columns_[i]) continue;
    PointValues& column = point_values_[i];
    const double* lowers = &lower_columns_[i * count];
    // The values by their bits, so that each is its own (both zeros too).
    std::vector<uint64_t> values(count);
    std::memcpy(values.data(), lowers, count * sizeof(double));
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Worth it only when each value is held by several events.
    if (values.size() * 4 > count) continue;
    column.codes.resize(count);
    for (size_t e = 0; e < count; ++e) {
      uint64_t bits;
      std::memcpy(&bits, &lowers[e], sizeof bits);
      column.codes[e] =
          static_cast<uint32_t>(std::lower_bound(values.begin(), values.end(), bits) - values.begin());
    }
    column.values.swap(values);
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
