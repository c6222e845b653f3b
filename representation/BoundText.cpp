#include "representation/BoundText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "representation/NumberText.h"
#include "representation/Range.h"

namespace {

// Which way a bound faces: a lower bound keeps out what lies below it, an
// upper bound what lies above it.
enum class Side { Lower, Upper };

// At this many significant digits every double reads back as itself.
constexpr int kExactDigits = std::numeric_limits<double>::max_digits10;

// The rounding allowed for when a text read back is compared with a bound:
// a few units in the bound's last place, at most half the separation (for
// bounds so large that their last place is coarse).
double rounding(double bound) {
  return std::min(Range::kSeparation / 2,
                  4 * std::numeric_limits<double>::epsilon() * std::fabs(bound));
}

// True when `text` reads back on `bound` or outside it, and short of the
// value a learnt bound keeps out, Range::kSeparation outside it. The bound
// was computed as that value plus or minus the separation, rounded to a
// double, so a text that reads back as the value itself may lie a few units
// in the last place short of the separation: that much is allowed for.
bool keepsTheCondition(double bound, const std::string& text, Side side) {
  const NumberReading back = readNumberText(text);
  if (!back.inRange) return false;
  const double outward = side == Side::Lower ? bound - back.value : back.value - bound;
  return outward >= 0 && outward < Range::kSeparation - rounding(bound);
}

// Room for the exact decimal expansion of any double in "%.*e": at most 767
// significant digits, the sign, the point and the exponent.
constexpr int kExpansionDigits = 800;

// The number of `digits` significant digits nearest to `value` on one side:
// at or above it (`up`) or at or below it. Built from the exact decimal
// expansion, which the C library writes without rounding at this length.
double directedAt(double value, int digits, bool up) {
  static_assert(kExpansionDigits + 16 < 1024, "room for the expansion");
  char expansion[1024];
  std::snprintf(expansion, sizeof expansion, "%.*e", kExpansionDigits, value);
  const bool negative = expansion[0] == '-';
  const char* p = expansion + (negative ? 1 : 0);
  // The significant digits without the point, and the exponent.
  std::string mantissa(1, p[0]);
  const char* fraction = p + 2;
  const char* exponentMark = std::strchr(fraction, 'e');
  mantissa.append(fraction, exponentMark);
  int exponent = std::atoi(exponentMark + 1);
  const bool cutOff = mantissa.find_first_not_of('0', static_cast<size_t>(digits)) !=
                      std::string::npos;
  mantissa.resize(static_cast<size_t>(digits));
  // Cutting the digits off moves a positive value down, a negative one up;
  // the other side takes one more unit of the last digit kept.
  if (cutOff && up != negative) {
    int i = digits - 1;
    while (i >= 0 && mantissa[static_cast<size_t>(i)] == '9') mantissa[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++mantissa[static_cast<size_t>(i)];
    } else {
      mantissa.insert(mantissa.begin(), '1');
      mantissa.pop_back();
      ++exponent;
    }
  }
  const std::string text = std::string(negative ? "-" : "") + mantissa.substr(0, 1) + "." +
                           mantissa.substr(1) + "e" + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

std::string boundText(const std::ostream& format, double bound, Side side) {
  for (int digits = static_cast<int>(format.precision()); digits < kExactDigits; ++digits) {
    const std::string nearest = numberTextAt(format, bound, digits);
    if (keepsTheCondition(bound, nearest, side)) return nearest;
    const double outward = directedAt(bound, digits, side == Side::Upper);
    const std::string directed = numberTextAt(format, outward, digits);
    if (keepsTheCondition(bound, directed, side)) return directed;
  }
  return numberTextAt(format, bound, kExactDigits);
}

}  // namespace

std::string lowerBoundText(const std::ostream& format, double bound) {
  return boundText(format, bound, Side::Lower);
}

std::string upperBoundText(const std::ostream& format, double bound) {
  return boundText(format, bound, Side::Upper);
}

IntervalTexts intervalTexts(const std::ostream& format, double lower, double upper) {
  if (lower == upper) {
    const std::string point = selfReadingText(format, lower);
    return {point, point};
  }
  return {lowerBoundText(format, lower), upperBoundText(format, upper)};
}

double integerBound(double bound, bool lower) {
  return (lower ? std::ceil(bound) : std::floor(bound)) + 0.0;
}
