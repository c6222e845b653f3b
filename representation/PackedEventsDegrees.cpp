// The match degrees of a complex against every event of a table, column by
// column.
#include <algorithm>
#include <cstring>

#include "representation/BitCount.h"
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

namespace {

// Adds to each sum the degrees of N coded columns in turn, one pass for
// them all, and hands the sums on: finish(e, sums[e] + perValue[0][codes[0][e]]
// + ... + perValue[N-1][codes[N-1][e]]), added in that order.
template <size_t N, typename Finish>
void addCodedColumns(const double* sums, size_t count, const uint32_t* const* codeColumns,
                     const double* const* perValueColumns, Finish finish) {
  const uint32_t* codes[N];
  const double* perValue[N];
  for (size_t k = 0; k < N; ++k) {
    codes[k] = codeColumns[k];
    perValue[k] = perValueColumns[k];
  }
  for (size_t e = 0; e < count; ++e) {
    double sum = sums[e];
    for (size_t k = 0; k < N; ++k) sum += perValue[k][codes[k][e]];
    finish(e, sum);
  }
}

// The degree of an event from its shared and set bits and its sum of range
// degrees (0.0 without ranges), as BasicComplex::matchDegree makes it.
inline double combinedDegree(unsigned shared, unsigned total, double sum, double ranges) {
  const double bitsDegree =
      shared > 0 && total > 0 ? static_cast<double>(shared) / static_cast<double>(total) : 0.0;
  const double rangesDegree = sum == 0.0 ? 0.0 : sum / ranges;
  const double degree = bitsDegree + rangesDegree;
  return degree > 0.0 ? degree * 0.5 : 0.0;
}

}  // namespace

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
  // BasicComplex::matchDegree: the share of the event's set bits set in
  // the complex ...
  if (bit_totals_.size() != count) {
    bit_totals_.assign(count, 0);
    for (size_t w = 0; w < word_count_; ++w) {
      const uint64_t* column = &word_columns_[w * count];
      for (size_t e = 0; e < count; ++e) bit_totals_[e] += bitCount(column[e]);
    }
  }
  const BitVector& bits = complex.getBits();
  const unsigned common = std::min(word_count_, bits.getWordCount());
  std::vector<uint64_t> words(common);
  if (common > 0) std::memcpy(words.data(), bits.bytes(), 8 * common);
  const double ranges = static_cast<double>(range_count_);
  const unsigned* totals = bit_totals_.data();
  const uint32_t* places = packed_rows_.data();
  double* out = degrees.data();
  const uint64_t firstWord = common > 0 ? words[0] : 0;
  const uint64_t* firstColumn = word_columns_.data();
  auto finishOneWord = [&](size_t e, double sum) {
    out[places[e]] = combinedDegree(bitCount(firstWord & firstColumn[e]), totals[e], sum, ranges);
  };
  auto finishWords = [&](size_t e, double sum) {
    unsigned shared = 0;
    for (unsigned w = 0; w < common; ++w) {
      shared += bitCount(words[w] & word_columns_[w * count + e]);
    }
    out[places[e]] = combinedDegree(shared, totals[e], sum, ranges);
  };
  // ... and the mean range degree, summed range by range in the same order.
  degree_sums_.assign(count, 0.0);
  double* sums = degree_sums_.data();
  if (point_values_.size() != range_count_) codePointValues();
  // A column of few values is rated once per value; runs of such columns
  // are added in one pass, up to kGroup at a time, the last run together
  // with the degrees.
  constexpr size_t kGroup = 6;
  per_value_.resize(range_count_);
  const uint32_t* groupCodes[kGroup];
  const double* groupValues[kGroup];
  size_t grouped = 0;
  auto flush = [&](auto finish) {
    switch (grouped) {
      case 1: addCodedColumns<1>(sums, count, groupCodes, groupValues, finish); break;
      case 2: addCodedColumns<2>(sums, count, groupCodes, groupValues, finish); break;
      case 3: addCodedColumns<3>(sums, count, groupCodes, groupValues, finish); break;
      case 4: addCodedColumns<4>(sums, count, groupCodes, groupValues, finish); break;
      case 5: addCodedColumns<5>(sums, count, groupCodes, groupValues, finish); break;
      case 6: addCodedColumns<6>(sums, count, groupCodes, groupValues, finish); break;
      default: break;
    }
    grouped = 0;
  };
  auto store = [sums](size_t e, double sum) { sums[e] = sum; };
  for (size_t i = 0; i < range_count_; ++i) {
    const Range& range = mine[i];
    const double* lowers = &lower_columns_[i * count];
    const double* uppers = &upper_columns_[i * count];
    const PointValues& column = point_values_[i];
    if (point_columns_[i] && range.isValid() && !column.codes.empty()) {
      std::vector<double>& perValue = per_value_[i];
      perValue.resize(column.values.size());
      for (size_t k = 0; k < column.values.size(); ++k) {
        double value;
        std::memcpy(&value, &column.values[k], sizeof value);
        perValue[k] = range.pointDegree(value);
      }
      groupCodes[grouped] = column.codes.data();
      groupValues[grouped] = perValue.data();
      if (++grouped == kGroup && i + 1 < range_count_) flush(store);
      continue;
    }
    flush(store);
    if (!point_columns_[i]) {
      for (size_t e = 0; e < count; ++e) {
        sums[e] += range.matchDegree(Range(lowers[e], uppers[e]), false, true);
      }
    } else if (!range.isValid()) {
      for (size_t e = 0; e < count; ++e) sums[e] += 1.0;
    } else {
      for (size_t e = 0; e < count; ++e) sums[e] += range.pointDegree(lowers[e]);
    }
  }
  auto finish = [&](auto degreeOf) {
    if (grouped > 0) {
      flush(degreeOf);
    } else {
      for (size_t e = 0; e < count; ++e) degreeOf(e, sums[e]);
    }
  };
  if (common == 1) {
    finish(finishOneWord);
  } else {
    finish(finishWords);
  }
}
