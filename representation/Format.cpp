#include "representation/Format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Formats one number with a literal format: measures the text first, then
// writes it into a buffer of exactly that size.
template <typename T>
std::string formatWith(const char* format, T value) {
  const int length = std::snprintf(nullptr, 0, format, value);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), format, value);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// Magnitudes the direct conversion takes: below 1e12 the value scaled by
// 10^6 stays below 2^63.
const double kDirectLimit = 1e12;

// The text printf gives a value with "%<width>.<decimals>f" (decimals 1 to
// 6), made without printf, which is slow where every event's key holds
// numbers: the exact binary value m x 2^-s is scaled by 10^decimals in
// 128-bit integers and rounded to nearest with ties to even, as printf
// rounds; a negative value or zero keeps its minus sign. False for a value
// that is not finite or whose magnitude reaches kDirectLimit.
bool fixedText(double value, int decimals, size_t width, std::string& text) {
  if (!std::isfinite(value) || std::fabs(value) >= kDirectLimit) return false;
  uint64_t scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // |value| = mantissa x 2^-shift
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
  uint64_t units;  // |value| x scale, rounded
  if (shift <= 0) {
    units = static_cast<uint64_t>(scaled << -shift);
  } else if (shift > 100) {
    units = 0;  // scaled < 2^73, far below half a unit
  } else {
    units = static_cast<uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(units) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }
  // The characters from the last digit backwards, then reversed.
  std::string reversed;
  uint64_t rest = units;
  for (int d = 0; d < decimals; ++d) {
    reversed += static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  reversed += '.';
  do {
    reversed += static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (std::signbit(value)) reversed += '-';
  text.assign(width > reversed.size() ? width - reversed.size() : 0, ' ');
  text.append(reversed.rbegin(), reversed.rend());
  return true;
}

}  // namespace

std::string formatFixed(double value) {
  std::string text;
  if (fixedText(value, 6, 0, text)) return text;
  return formatWith("%f", value);
}

std::string formatInteger(int value) { return formatWith("%i", value); }

std::string formatKeyNumber(double value) {
  std::string text;
  if (fixedText(value, 5, 10, text)) return text;
  return formatWith("%10.5f", value);
}
