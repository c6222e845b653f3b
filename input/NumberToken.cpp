#include "input/NumberToken.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent beyond this magnitude is clamped: no token holds as many
// digits as would bring it back into range.
constexpr int64_t kExponentClamp = int64_t{1} << 40;

NumberValue fromDouble(NumberKind kind, double value) {
  if (std::isinf(value)) return {NUMBER_OVERFLOW, value, 0};
  return {kind, value, 0};
}

}  // namespace

NumberValue readIntegerToken(const char* text, std::size_t length) {
  const char* p = text;
  const char* const end = text + length;
  if (p != end && *p == '-') ++p;
  // The significant digits: those after the leading zeros.
  while (p != end && *p == '0') ++p;
  const char* const significant = p;
  while (p != end && isDigit(*p)) ++p;
  const char* const digitsEnd = p;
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
  // Whole when the exponent does not reach into the significant digits
  // beyond their trailing zeros (and zero is whole whatever its exponent).
  int64_t trailingZeros = 0;
  for (const char* q = digitsEnd; q != significant && q[-1] == '0'; --q) ++trailingZeros;
  const bool whole = significant == digitsEnd || exponent >= 0 || trailingZeros >= -exponent;

  const double value = std::strtod(text, nullptr);
  if (!whole) return fromDouble(NUMBER_FRACTION, value);
  if (std::isinf(value)) return {NUMBER_OVERFLOW, value, 0};
  // A whole number within 2^53 is exactly its double, and one beyond it
  // rounds to a double beyond the 32-bit range: the comparison is exact.
  if (value >= std::numeric_limits<int32_t>::min() &&
      value <= std::numeric_limits<int32_t>::max()) {
    return {NUMBER_INTEGER, value, static_cast<int32_t>(value)};
  }
  return {NUMBER_WIDE_INTEGER, value, 0};
}

NumberValue readDecimalToken(const char* text) {
  return fromDouble(NUMBER_FRACTION, std::strtod(text, nullptr));
}
