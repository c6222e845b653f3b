#include "representation/DecimalDigits.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "representation/Assert.h"

namespace {

// 10^0 to 10^19, the powers of ten a uint64_t holds.
constexpr uint64_t kPowers[] = {1ull,
                                10ull,
                                100ull,
                                1000ull,
                                10000ull,
                                100000ull,
                                1000000ull,
                                10000000ull,
                                100000000ull,
                                1000000000ull,
                                10000000000ull,
                                100000000000ull,
                                1000000000000ull,
                                10000000000000ull,
                                100000000000000ull,
                                1000000000000000ull,
                                10000000000000000ull,
                                100000000000000000ull,
                                1000000000000000000ull,
                                10000000000000000000ull};

// 10^0 to 10^22, the powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowerMost = 22;
// Every integer up to this one is a double.
constexpr uint64_t kExactIntegerMost = uint64_t{1} << 53;

// The decimal of the scientific text `text` ("-1.2345e-05", "1e+300",
// "0e+00"), as std::to_chars writes it.
Decimal scientificDecimal(const char* text) {
  Decimal decimal;
  const char* p = text;
  if (*p == '-') {
    decimal.negative = true;
    ++p;
  }
  int count = 0;
  for (; *p != 'e'; ++p) {
    if (*p == '.') continue;
    decimal.digits = decimal.digits * 10 + static_cast<uint64_t>(*p - '0');
    ++count;
  }
  if (decimal.digits == 0) return decimal;  // zero: 0 digits at count 1
  decimal.count = count;
  decimal.exponent = std::atoi(p + 1) - (count - 1);
  return decimal;
}

}  // namespace

DecimalDigits::DecimalDigits(double value) : value_(value) {
  char text[32];
  char* end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific).ptr;
  *end = '\0';
  shortest_ = scientificDecimal(text);
}

Decimal DecimalDigits::roundedTo(int count) const {
  KY_ASSERT(count >= 1 && count <= kRoundedDigitsMost);
  Decimal rounded = shortest_;
  rounded.count = count;
  if (shortest_.digits == 0) return rounded;
  if (count >= shortest_.count) {
    const int more = count - shortest_.count;
    rounded.digits = shortest_.digits * kPowers[more];
    rounded.exponent = shortest_.exponent - more;
    return rounded;
  }
  const int fewer = shortest_.count - count;
  const uint64_t unit = kPowers[fewer];
  const uint64_t rest = shortest_.digits % unit;
  const uint64_t half = unit / 2;
  if (rest == half) {
    // A tie of the shortest digits: the value itself is rounded (exactly,
    // to nearest, ties to even, as printf rounds).
    char text[32];
    char* end = std::to_chars(text, text + sizeof text - 1, value_, std::chars_format::scientific,
                              count - 1)
                    .ptr;
    *end = '\0';
    return scientificDecimal(text);
  }
  rounded.digits = shortest_.digits / unit + (rest > half ? 1 : 0);
  rounded.exponent = shortest_.exponent + fewer;
  if (rounded.digits == kPowers[count]) {  // 9.9996 to 4 digits is 10.00
    rounded.digits = kPowers[count - 1];
    ++rounded.exponent;
  }
  return rounded;
}

Decimal nextDecimal(const Decimal& decimal, bool awayFromZero) {
  Decimal next = decimal;
  const uint64_t lowest = kPowers[decimal.count - 1];  // the least digits of `count` digits
  if (awayFromZero) {
    if (++next.digits == lowest * 10) {
      next.digits = lowest;
      ++next.exponent;
    }
  } else if (next.digits-- <= lowest) {
    next.digits = lowest * 10 - 1;
    --next.exponent;
  }
  return next;
}

double decimalValue(const Decimal& decimal) {
  // The digits are an exact double: roundedTo asserts at most
  // kRoundedDigitsMost places, and nextDecimal keeps their count.
  static_assert(kPowers[kRoundedDigitsMost] <= kExactIntegerMost,
                "the digits of a rounded decimal are an exact double");
  double value;
  if (decimal.exponent >= -kExactPowerMost && decimal.exponent <= kExactPowerMost) {
    // Both operands are exact, so the one operation rounds to nearest as
    // reading the text would.
    const double digits = static_cast<double>(static_cast<int64_t>(decimal.digits));
    value = decimal.exponent >= 0 ? digits * kExactPowers[decimal.exponent]
                                  : digits / kExactPowers[-decimal.exponent];
  } else {
    char text[48];
    char* end = std::to_chars(text, text + 24, decimal.digits).ptr;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text - 1, decimal.exponent).ptr;
    *end = '\0';
    value = std::strtod(text, nullptr);
  }
  return decimal.negative ? -value : value;
}

std::string generalText(const Decimal& decimal) {
  char text[32];  // a sign, "0.0000" and 17 digits, or 17 digits and "e-308"
  char* p = text;
  if (decimal.negative) *p++ = '-';
  if (decimal.digits == 0) {
    *p++ = '0';
    return std::string(text, static_cast<std::size_t>(p - text));
  }
  char digits[24];
  std::to_chars(digits, digits + sizeof digits, decimal.digits);
  const int count = decimal.count;
  int kept = count;  // the digits up to the last nonzero one
  while (kept > 1 && digits[kept - 1] == '0') --kept;
  const int power = decimal.exponent + count - 1;  // of the first digit
  auto copy = [&p, &digits](int from, int to) {
    if (to <= from) return;
    std::memcpy(p, digits + from, static_cast<std::size_t>(to - from));
    p += to - from;
  };
  if (power >= -4 && power < count) {
    if (power >= 0) {
      copy(0, power + 1);
      if (kept > power + 1) {
        *p++ = '.';
        copy(power + 1, kept);
      }
    } else {
      *p++ = '0';
      *p++ = '.';
      for (int zeros = -power - 1; zeros > 0; --zeros) *p++ = '0';
      copy(0, kept);
    }
  } else {
    copy(0, 1);
    if (kept > 1) {
      *p++ = '.';
      copy(1, kept);
    }
    *p++ = 'e';
    *p++ = power < 0 ? '-' : '+';
    const int magnitude = std::abs(power);
    if (magnitude < 10) *p++ = '0';
    p = std::to_chars(p, text + sizeof text, magnitude).ptr;
  }
  return std::string(text, static_cast<std::size_t>(p - text));
}
