#include "representation/BoundText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "representation/Range.h"

namespace {

// Which way a bound faces: a lower bound keeps out what lies below it, an
// upper bound what lies above it.
enum class Side { Lower, Upper };

// At this many significant digits every double reads back as itself.
constexpr std::streamsize kExactDigits = std::numeric_limits<double>::max_digits10;

std::string textAt(const std::ostream& format, double value, std::streamsize digits) {
  std::ostringstream text;
  text.copyfmt(format);
  text.precision(digits);
  text << value;
  return text.str();
}

// How far `text` reads back outside `bound`: below a lower bound, above an
// upper one; negative when it reads back inside.
double outward(double bound, const std::string& text, Side side) {
  const double back = readBoundText(text);
  return side == Side::Lower ? bound - back : back - bound;
}

// The rounding allowed for when a text read back is compared with a bound:
// a few units in the bound's last place.
double lastPlaces(double bound) {
  return 4 * std::numeric_limits<double>::epsilon() * std::fabs(bound);
}

// True when `text` reads back on or beyond the value a learnt `bound` keeps
// out, Range::kSeparation outside it. The bound was computed as that value
// plus or minus the separation, rounded to a double, so a text that reads
// back as the value itself may lie a few units in the last place short of
// the separation (at most half the separation is allowed for, for bounds so
// large that their last place is coarse).
bool reachesKeptOut(double bound, const std::string& text, Side side) {
  const double rounding = std::min(Range::kSeparation / 2, lastPlaces(bound));
  return outward(bound, text, side) >= Range::kSeparation - rounding;
}

// True when `text` reads back as `bound`.
bool readsAsItself(double bound, const std::string& text) {
  return std::fabs(outward(bound, text, Side::Lower)) <= lastPlaces(bound);
}

// The fewest significant digits, from the format's precision up, at which
// `bound` is written short of the value it keeps out.
std::streamsize digitsFor(const std::ostream& format, double bound, Side side) {
  std::streamsize digits = format.precision();
  while (digits < kExactDigits && reachesKeptOut(bound, textAt(format, bound, digits), side)) {
    ++digits;
  }
  return digits;
}

std::string boundText(const std::ostream& format, double bound, Side side) {
  return textAt(format, bound, digitsFor(format, bound, side));
}

}  // namespace

double readBoundText(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isinf(value) ? std::copysign(Range::kMax, value) : value;
}

std::string lowerBoundText(const std::ostream& format, double bound) {
  return boundText(format, bound, Side::Lower);
}

std::string upperBoundText(const std::ostream& format, double bound) {
  return boundText(format, bound, Side::Upper);
}

IntervalTexts intervalTexts(const std::ostream& format, double lower, double upper) {
  IntervalTexts texts{lowerBoundText(format, lower), upperBoundText(format, upper)};
  if (lower > upper || readBoundText(texts.lower) <= readBoundText(texts.upper)) return texts;
  // An end that took more digits reads back past the other end, rounded at
  // fewer: both ends are written with the fewest digits at which each reads
  // back as itself (rounding both to one number of digits keeps their order).
  std::streamsize digits = format.precision();
  while (digits < kExactDigits && !(readsAsItself(lower, textAt(format, lower, digits)) &&
                                     readsAsItself(upper, textAt(format, upper, digits)))) {
    ++digits;
  }
  return {textAt(format, lower, digits), textAt(format, upper, digits)};
}

double integerBound(double bound, bool lower) {
  return (lower ? std::ceil(bound) : std::floor(bound)) + 0.0;
}
