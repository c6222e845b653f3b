// The bounds of a report's numeric conditions, as the report of a large
// learnt problem holds them: 5 000 rules over eight continuous attributes of
// very different scales (values of seven to nine digits, from about -6.1 to
// 5.07e12), each condition a lower or an upper bound 0.0001 beside a value,
// or halfway between two values (trim = optimal), written alone (one in
// four) or as both ends of an interval, in a report's format (4 significant
// digits, general notation). Reports the time of writing them all and a hash
// of the texts (`text_hash`), which must not change when the code is made
// faster.
//
//   build/bench/BoundTextBench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "representation/BoundText.h"
#include "representation/Random.h"
#include "representation/Range.h"

namespace {

constexpr int kRules = 5000;

// An attribute's values: mantissa x 10^power, the mantissa within 2% of
// `base`.
struct Column {
  int64_t base;
  int power;
};
const Column kColumns[] = {{-6000000, -6}, {136600000, 2}, {929100000, 1}, {506800000, 4},
                           {-6850000, -4}, {34900000, 3},  {17200000, 1},  {-3400000, -3}};

double valueOf(const Column& column) {
  const int64_t spread = (column.base < 0 ? -column.base : column.base) / 50;
  const uint64_t offset = shuffleDrawUpTo(static_cast<uint64_t>(2 * spread));
  const int64_t mantissa = column.base - spread + static_cast<int64_t>(offset);
  double scale = 1;
  for (int p = column.power < 0 ? -column.power : column.power; p > 0; --p) scale *= 10;
  // Exact operands and one rounding: the double the value's text reads as.
  return column.power < 0 ? static_cast<double>(mantissa) / scale
                          : static_cast<double>(mantissa) * scale;
}

// A bound beside a value, on the side of a lower bound or of an upper one,
// or halfway between two values.
double boundOf(const Column& column, bool lower) {
  const double value = valueOf(column);
  if (shuffleDrawUpTo(2) == 0) return (value + valueOf(column)) / 2;
  return lower ? value + Range::kSeparation : value - Range::kSeparation;
}

struct Condition {
  double lower;  // -Range::kMax: no lower bound
  double upper;  // Range::kMax: no upper bound
};

std::vector<Condition> reportConditions() {
  resetShuffleGenerator();
  std::vector<Condition> conditions;
  for (int r = 0; r < kRules; ++r) {
    for (const Column& column : kColumns) {
      Condition c{boundOf(column, true), boundOf(column, false)};
      if (c.lower > c.upper) std::swap(c.lower, c.upper);
      switch (shuffleDrawUpTo(7)) {
        case 0:
          c.lower = -Range::kMax;
          break;
        case 1:
          c.upper = Range::kMax;
          break;
        default:
          break;
      }
      conditions.push_back(c);
    }
  }
  return conditions;
}

// FNV-1a over the texts, 32 bits (exact as a counter).
uint32_t hashOf(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

void BM_ReportBounds(benchmark::State& state) {
  const std::vector<Condition> conditions = reportConditions();
  std::ostringstream format;
  format.precision(4);
  std::string texts;
  size_t bounds = 0;
  for (auto _ : state) {
    texts.clear();
    bounds = 0;
    for (const Condition& c : conditions) {
      if (c.lower == -Range::kMax) {
        texts += upperBoundText(format, c.upper);
        ++bounds;
      } else if (c.upper == Range::kMax) {
        texts += lowerBoundText(format, c.lower);
        ++bounds;
      } else {
        const IntervalTexts interval = intervalTexts(format, c.lower, c.upper);
        texts += interval.lower;
        texts += "..";
        texts += interval.upper;
        bounds += 2;
      }
      texts += ' ';
    }
    benchmark::DoNotOptimize(texts.data());
  }
  state.counters["bounds"] = static_cast<double>(bounds);
  state.counters["text_hash"] = hashOf(texts);
}

BENCHMARK(BM_ReportBounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
