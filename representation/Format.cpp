#include "representation/Format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Formats one number with a literal format: into a buffer on the stack,
// or, for a longer text, measured first and written into a buffer of
// exactly its size.
template <typename... T>
std::string formatWith(const char* format, T... values) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, values...);
  if (length <= 0) return std::string();
  if (static_cast<size_t>(length) < sizeof text) {
    return std::string(text, static_cast<size_t>(length));
  }
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), format, values...);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// Magnitudes the direct conversion takes: below 1e12 the value scaled by
// 10^6 stays below 2^63.
const double kDirectLimit = 1e12;

// |value| x 10^decimals rounded as printf rounds (see fixedText) into
// `units`; false for a value fixedText leaves to printf.
bool roundedUnits(double value, int decimals, uint64_t& units) {
  if (!std::isfinite(value) || std::fabs(value) >= kDirectLimit) return false;
  uint64_t scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int shift = 1074;  // |value| = mantissa x 2^-shift; subnormals and zero
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    shift = 1075 - biased;
  }
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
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
  return true;
}

// Writes the text printf gives a value with "%<width>.<decimals>f"
// (decimals 1 to 6, width at most 10) to `out`, which has room for
// kFixedRoom characters, and returns its length. It is made without printf,
// which is slow where every event's key holds numbers: the exact binary
// value m x 2^-s, read from the bits of the double, is scaled by
// 10^decimals in 128-bit integers and rounded to nearest with ties to even,
// as printf rounds; a negative value or zero keeps its minus sign. Returns
// 0, writing nothing, for a value that is not finite or whose magnitude
// reaches kDirectLimit.
size_t fixedText(double value, int decimals, size_t width, char* out) {
  uint64_t units;  // |value| x scale, rounded
  if (!roundedUnits(value, decimals, units)) return 0;
  uint64_t scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  // The characters from the last digit backwards (at most 21), two digits
  // at a time, then the padding.
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char buffer[kFixedRoom];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  uint64_t whole = units / scale;
  uint64_t fraction = units - whole * scale;
  int d = 0;
  for (; d + 2 <= decimals; d += 2) {
    first -= 2;
    std::memcpy(first, kPairs + 2 * (fraction % 100), 2);
    fraction /= 100;
  }
  if (d < decimals) *--first = static_cast<char>('0' + fraction);
  *--first = '.';
  while (whole >= 10) {
    first -= 2;
    std::memcpy(first, kPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (whole != 0 || *first == '.') *--first = static_cast<char>('0' + whole);
  if (std::signbit(value)) *--first = '-';
  while (end - first < static_cast<std::ptrdiff_t>(width)) *--first = ' ';
  const size_t length = static_cast<size_t>(end - first);
  std::memcpy(out, first, length);
  return length;
}

}  // namespace

std::string formatFixed(double value) {
  char text[kFixedRoom];
  const size_t length = writeFixed(value, text);
  return length != 0 ? std::string(text, length) : formatWith("%f", value);
}

size_t writeFixed(double value, char* out) { return fixedText(value, 6, 0, out); }

std::string formatFixed(double value, int decimals) { return formatWith("%.*f", decimals, value); }

std::string formatInteger(int value) { return formatWith("%i", value); }

std::string formatKeyNumber(double value) {
  char text[kFixedRoom];
  const size_t length = writeKeyNumber(value, text);
  return length != 0 ? std::string(text, length) : formatWith("%10.5f", value);
}

size_t writeKeyNumber(double value, char* out) { return fixedText(value, 5, 10, out); }

bool keyNumberUnits(double value, uint64_t& units) { return roundedUnits(value, 5, units); }
