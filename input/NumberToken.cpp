#include "input/NumberToken.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent beyond this magnitude is clamped: no token holds as many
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
struct NumberText {
  bool negative = false;
  const char* firstSignificant = nullptr;
  const char* endSignificant = nullptr;  // first == end: the number is zero
  int64_t significantCount = 0;
  int64_t power = 0;
};

// Splits the text of a number token: an optional "-", digits with at most
// one ".", then optionally "e" or "E", an optional sign and digits. Reads no
// character at or beyond text + length.
NumberText splitNumber(const char* text, std::size_t length) {
  NumberText parts;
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
bool withinPrintedLargest(const NumberText& parts) {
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

// The value of the number, with the largest double for a number that passes
// it only by the rounding of a report; kind NUMBER_OVERFLOW for a number
// beyond that.
NumberValue numberValue(NumberKind kind, const NumberText& parts, const char* text,
                        std::size_t length) {
  const double value = convert(text, length);
  if (!std::isinf(value)) return {kind, value, 0};
  if (!withinPrintedLargest(parts)) return {NUMBER_OVERFLOW, value, 0};
  const double largest = std::numeric_limits<double>::max();
  return {kind, parts.negative ? -largest : largest, 0};
}

}  // namespace

NumberValue readIntegerToken(const char* text, std::size_t length) {
  const NumberText parts = splitNumber(text, length);
  // Whole when the power reaches past the last significant digit (and zero
  // is whole whatever its exponent).
  const bool whole = parts.significantCount <= parts.power;
  NumberValue v = numberValue(NUMBER_WIDE_INTEGER, parts, text, length);
  if (v.kind == NUMBER_OVERFLOW) return v;
  if (!whole) return {NUMBER_FRACTION, v.value, 0};
  // A whole number within 2^53 is exactly its double, and one beyond it
  // rounds to a double beyond the 32-bit range: the comparison is exact.
  if (v.value >= std::numeric_limits<int32_t>::min() &&
      v.value <= std::numeric_limits<int32_t>::max()) {
    return {NUMBER_INTEGER, v.value, static_cast<int32_t>(v.value)};
  }
  return v;
}

NumberValue readDecimalToken(const char* text, std::size_t length) {
  return numberValue(NUMBER_FRACTION, splitNumber(text, length), text, length);
}
