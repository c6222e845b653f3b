/*
 * Scans fuzz input for numbers that start a token and read as the scanner's integer tokens, and
 * turns the input away when one exceeds kMaxCount in size; digits inside words are not counted.
 */
#include "tests/fuzz/SmallInput.h"

#include <cmath>

#include "input/NumberToken.h"

namespace {

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isWordCharacter(uint8_t c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

}  // namespace

bool isSmallInput(const uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // A digit after a word character continues that word: in "1.5" the 5 follows '.', so only "1"
    // is read there.
    if (!isDigit(data[i]) || (i > 0 && isWordCharacter(data[i - 1]))) continue;
    // An integer-form number: digits, then an optional exponent.
    std::size_t end = i;
    while (end < size && isDigit(data[end])) ++end;
    if (end + 1 < size && (data[end] == 'e' || data[end] == 'E')) {
      std::size_t exponent = end + 1;
      if (data[exponent] == '+' || data[exponent] == '-') ++exponent;
      if (exponent < size && isDigit(data[exponent])) {
        end = exponent;
        while (end < size && isDigit(data[end])) ++end;
      }
    }
    const NumberValue v = readIntegerToken(reinterpret_cast<const char*>(data + i), end - i);
    if (v.kind == NUMBER_INTEGER && std::fabs(v.value) > kMaxCount) return false;
    // The byte at end is no digit, so the loop's ++i passes over it without missing a token start.
    i = end;
  }
  return true;
}
