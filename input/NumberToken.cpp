#include "input/NumberToken.h"

#include <cstdint>
#include <limits>

#include "representation/NumberText.h"

NumberValue readIntegerToken(const char* text, std::size_t length) {
  const NumberReading reading = readNumberText(text, length);
  if (!reading.inRange) return {NUMBER_OVERFLOW, reading.value, 0, reading.whole};
  if (!reading.whole) return {NUMBER_FRACTION, reading.value, 0, false};
  // A whole number within 2^53 is exactly its double, and one beyond it
  // rounds to a double beyond the 32-bit range: the comparison is exact.
  if (reading.value >= std::numeric_limits<int32_t>::min() &&
      reading.value <= std::numeric_limits<int32_t>::max()) {
    return {NUMBER_INTEGER, reading.value, static_cast<int32_t>(reading.value), true};
  }
  return {NUMBER_WIDE_INTEGER, reading.value, 0, true};
}

NumberValue readDecimalToken(const char* text, std::size_t length) {
  const NumberReading reading = readNumberText(text, length);
  return {reading.inRange ? NUMBER_FRACTION : NUMBER_OVERFLOW, reading.value, 0, reading.whole};
}
