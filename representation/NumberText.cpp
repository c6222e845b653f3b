#include "representation/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "representation/DecimalDigits.h"
#include "representation/Format.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent beyond this magnitude is clamped: no text holds as many
// digits as would bring it back into range.
constexpr int64_t kExponentClamp = int64_t{1} << 40;

// The significant digits of the largest double rounded up at the 4
// significant digits of a report (1.798e+308), and its power of ten in the
// form 0.1798 x 10^309.
const char kPrintedLargestDigits[] = "1798";
constexpr int64_t kPrintedLargestPower = 309;

// The parts of a number's text: the value is 0.d1d2...dk x 10^power, where
// d1...dk are the significant digits (from the first nonzero digit to the
// last nonzero one; a "." may stand among them).
struct NumberParts {
  bool negative = false;
  const char* firstSignificant = nullptr;
  const char* endSignificant = nullptr;  // first == end: the number is zero
  int64_t significantCount = 0;
  int64_t power = 0;
};

// Splits the text of a number. Reads no character at or beyond
// text + length.
NumberParts splitNumber(const char* text, std::size_t length) {
  NumberParts parts;
  const char* p = text;
  const char* const end = text + length;
  if (p != end && *p == '-') {
    parts.negative = true;
    ++p;
  }
  // Digits before the point count towards the power; zeros after the point
  // before the first significant digit count against it.
  int64_t power = 0;
  bool afterPoint = false;
  for (; p != end && (isDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    if (parts.firstSignificant == nullptr && *p == '0') {
      if (afterPoint) --power;
      continue;
    }
    if (parts.firstSignificant == nullptr) parts.firstSignificant = p;
    if (*p != '0') parts.endSignificant = p + 1;
    if (!afterPoint) ++power;
  }
  int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negative = (p != end && *p == '-');
    if (p != end && (*p == '-' || *p == '+')) ++p;
    for (; p != end && isDigit(*p); ++p) {
      if (exponent < kExponentClamp) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (parts.firstSignificant == nullptr) {
    parts.firstSignificant = parts.endSignificant = p;  // zero
    return parts;
  }
  for (const char* q = parts.firstSignificant; q != parts.endSignificant; ++q) {
    if (*q != '.') ++parts.significantCount;
  }
  parts.power = power + exponent;
  return parts;
}

// True when the number's magnitude is at most that of the printed largest
// double, 1.798e+308.
bool withinPrintedLargest(const NumberParts& parts) {
  if (parts.firstSignificant == parts.endSignificant) return true;
  if (parts.power != kPrintedLargestPower) return parts.power < kPrintedLargestPower;
  // Same power: compare the significant digits one by one; the shorter
  // string is padded with zeros.
  const char* limit = kPrintedLargestDigits;
  for (const char* q = parts.firstSignificant; q != parts.endSignificant; ++q) {
    if (*q == '.') continue;
    if (*limit == '\0') return false;  // a nonzero digit beyond the limit's
    if (*q != *limit) return *q < *limit;
    ++limit;
  }
  return true;
}

// The standard conversion of the length characters at text, which need not
// be followed by a character that ends the number.
double convert(const char* text, std::size_t length) {
  char shortText[64];
  if (length < sizeof shortText) {
    std::memcpy(shortText, text, length);
    shortText[length] = '\0';
    return std::strtod(shortText, nullptr);
  }
  return std::strtod(std::string(text, length).c_str(), nullptr);
}

// True when `format` writes a double as "%.*g" writes it: in the general
// notation, without a flag that changes it and without a field width.
bool writesAsPrintf(const std::ostream& format) {
  const std::ios_base::fmtflags changing = std::ios_base::floatfield | std::ios_base::showpoint |
                                           std::ios_base::showpos | std::ios_base::uppercase;
  return (format.flags() & changing) == 0 && format.width() == 0;
}

// Magnitudes outside these are left to printf: texts rounded up from a
// larger one may pass the largest double, where reading back is more than
// strtod; a smaller one may be subnormal, whose few bits do not read back
// from every decimal of 15 digits.
constexpr double kDecimalDigitsLeast = 1e-300;
constexpr double kDecimalDigitsMost = 1e300;

// The text of `value` with the fewest significant digits, from `digits` up,
// for which `accept(text)` holds; the text at kExactDigits when none shorter
// does.
template <typename Accept>
std::string fewestDigitsText(const std::ostream& format, double value, std::streamsize digits,
                             Accept accept) {
  std::string text = numberTextAt(format, value, digits);
  while (digits < kExactDigits && !accept(text)) {
    text = numberTextAt(format, value, ++digits);
  }
  return text;
}

}  // namespace

NumberReading readNumberText(const char* text, std::size_t length) {
  const NumberParts parts = splitNumber(text, length);
  // Whole when the power reaches past the last significant digit (and zero
  // is whole whatever its exponent).
  const bool whole = parts.significantCount <= parts.power;
  const double value = convert(text, length);
  if (!std::isinf(value)) return {true, whole, value};
  if (!withinPrintedLargest(parts)) return {false, whole, value};
  const double largest = std::numeric_limits<double>::max();
  return {true, whole, parts.negative ? -largest : largest};
}

NumberReading readNumberText(const std::string& text) {
  return readNumberText(text.data(), text.size());
}

bool writesDecimalDigits(const std::ostream& format, double value) {
  const double magnitude = std::fabs(value);
  return writesAsPrintf(format) && format.precision() >= 1 &&
         format.precision() <= kRoundedDigitsMost && magnitude < kDecimalDigitsMost &&
         (magnitude >= kDecimalDigitsLeast || magnitude == 0);
}

std::string numberTextAt(const std::ostream& format, double value, std::streamsize digits) {
  // Where the stream writes what "%.*g" writes, that text is made directly,
  // which is much cheaper than a stream of the same format.
  if (writesAsPrintf(format) && digits >= 0 && digits <= kExactDigits) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.*g", static_cast<int>(digits), value);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof text) {
      return std::string(text, static_cast<std::size_t>(length));
    }
  }
  std::ostringstream text;
  text.copyfmt(format);
  text.precision(digits);
  text << value;
  return text.str();
}

std::string selfReadingText(const std::ostream& format, double value) {
  value += 0.0;  // minus zero is zero
  std::streamsize digits = format.precision();
  if (writesDecimalDigits(format, value)) {
    // No text of fewer digits than the shortest reads back as the value;
    // up to kRoundedDigitsMost digits, that one is made directly.
    const DecimalDigits decimal(value);
    const int count = std::max(static_cast<int>(digits), decimal.shortest().count);
    if (count <= kRoundedDigitsMost) return generalText(decimal.roundedTo(count));
    digits = kRoundedDigitsMost + 1;
  }
  return fewestDigitsText(format, value, digits, [value](const std::string& text) {
    const NumberReading back = readNumberText(text);
    return back.inRange && back.value == value;
  });
}

std::string readableText(const std::ostream& format, double value) {
  return fewestDigitsText(format, value, format.precision(),
                          [](const std::string& text) { return readNumberText(text).inRange; });
}

std::string wholeNumberText(double value) {
  // Every double of 2^53 or more is whole and "%.0f" writes it exactly.
  return formatFixed(value + 0.0, 0);
}
