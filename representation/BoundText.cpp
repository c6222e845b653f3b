#include "representation/BoundText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "representation/DecimalDigits.h"
#include "representation/GivenBounds.h"
#include "representation/NumberText.h"
#include "representation/Range.h"

namespace {

// Which way a bound faces: a lower bound keeps out what lies below it, an
// upper bound what lies above it.
enum class Side { Lower, Upper };

// The rounding allowed for when a text read back is compared with a bound:
// a few units in the bound's last place, at most half the separation (for
// bounds so large that their last place is coarse).
double rounding(double bound) {
  return std::min(Range::kSeparation / 2,
                  4 * std::numeric_limits<double>::epsilon() * std::fabs(bound));
}

// How far `back` lies outside `bound`: below a lower bound, above an upper
// one; negative inside it.
double outwardBy(double bound, double back, Side side) {
  return side == Side::Lower ? bound - back : back - bound;
}

// How far the number `text` reads back as lies outside `bound`. False for a
// text that does not read back as a number.
bool outwardOf(double bound, const std::string& text, Side side, double& outward) {
  const NumberReading back = readNumberText(text);
  if (!back.inRange) return false;
  outward = outwardBy(bound, back.value, side);
  return true;
}

// True for a text that reads back `outward` from a learnt bound: on it or
// outside it, and short of the value it keeps out, Range::kSeparation
// outside it. The bound was computed as that value plus or minus the
// separation, rounded to a double, so a text that reads back as the value
// itself may lie a few units in the last place short of the separation:
// that much is allowed for.
bool keepsTheCondition(double bound, double outward) {
  return outward >= 0 && outward < Range::kSeparation - rounding(bound);
}

// The number of `digits` significant digits next to the one nearest to
// `bound`, on the side given by `up`: where the nearest one lies on the
// wrong side of the bound, this is the bound rounded the other way. The
// nearest one's digits ("%.*e") are taken as a whole number m, which moves
// by one away from zero or toward it, on to the next power of ten (9.999e2
// up is 1.000e3, 1.000e3 down is 9.999e2).
double nextOutward(double bound, int digits, bool up) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, bound);
  const bool negative = text[0] == '-';
  std::uint64_t m = 0;
  const char* p = text + (negative ? 1 : 0);
  for (; *p != 'e'; ++p) {
    if (*p != '.') m = m * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  int exponent = std::atoi(p + 1) - (digits - 1);  // bound ~ m x 10^exponent
  std::uint64_t lowest = 1;                        // the least m of `digits` digits
  for (int d = 1; d < digits; ++d) lowest *= 10;
  if (up != negative) {
    if (++m == lowest * 10) {
      m = lowest;
      ++exponent;
    }
  } else if (--m < lowest) {
    m = lowest * 10 - 1;
    --exponent;
  }
  std::snprintf(text, sizeof text, "%s%llue%d", negative ? "-" : "",
                static_cast<unsigned long long>(m), exponent);
  return std::strtod(text, nullptr);
}

// The search of boundText made on decimals (DecimalDigits.h), from `digits`
// significant digits up to kRoundedDigitsMost: the same texts at each
// number of digits, made without printf and not read back. True, with the
// text in `text`, where the search ends there; false, with `digits` past
// kRoundedDigitsMost, where it must go on with printf.
bool searchDecimals(double bound, Side side, int& digits, std::string& text) {
  const DecimalDigits decimal(bound);
  for (; digits <= kRoundedDigitsMost; ++digits) {
    const Decimal nearest = decimal.roundedTo(digits);
    // From the shortest digits on, the text reads back as the bound itself.
    const double back = digits >= decimal.shortest().count ? bound : decimalValue(nearest);
    double outward = outwardBy(bound, back, side);
    if (keepsTheCondition(bound, outward)) {
      text = generalText(nearest);
      return true;
    }
    if (outward < 0) {
      const Decimal next = nextDecimal(nearest, (side == Side::Upper) != nearest.negative);
      outward = outwardBy(bound, decimalValue(next), side);
      if (keepsTheCondition(bound, outward)) {
        text = generalText(next);
        return true;
      }
    }
  }
  return false;
}

std::string boundText(const std::ostream& format, double bound, Side side) {
  bound += 0.0;  // minus zero is zero
  if (isGivenBound(bound)) return selfReadingText(format, bound);
  int digits = static_cast<int>(format.precision());
  if (writesDecimalDigits(format, bound)) {
    std::string text;
    if (searchDecimals(bound, side, digits, text)) return text;
  }
  for (; digits < kExactDigits; ++digits) {
    const std::string nearest = numberTextAt(format, bound, digits);
    double outward = 0;
    if (!outwardOf(bound, nearest, side, outward)) continue;
    if (keepsTheCondition(bound, outward)) return nearest;
    // The nearest text lies inside the condition: the one rounded outward
    // may keep it.
    if (outward < 0) {
      const double next = nextOutward(bound, digits, side == Side::Upper);
      const std::string directed = numberTextAt(format, next, digits);
      if (outwardOf(bound, directed, side, outward) && keepsTheCondition(bound, outward)) {
        return directed;
      }
    }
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
