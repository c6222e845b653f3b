#include "input/NameReadBack.h"

#include <cstddef>

#include "input/NumberToken.h"
#include "input/Scanner.h"
#include "representation/Format.h"

namespace {

constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Which bytes a NAME token holds after its first letter: letters, digits and
// "_-&'~". Made by the compiler.
struct NameCharacters {
  bool holds[256] = {};
  constexpr NameCharacters() {
    for (int c = 0; c < 256; ++c) {
      const char byte = static_cast<char>(c);
      holds[c] = isLetter(byte) || isDigit(byte) || byte == '_' || byte == '-' || byte == '&' ||
                 byte == '\'' || byte == '~';
    }
  }
};
constexpr NameCharacters kNameCharacters;

// The end of the run of digits that starts at i of text.
std::size_t digitsEnd(const std::string& text, std::size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

// Whether text is all one number token, and which: an INT (an optional "-",
// digits, an optional exponent) or a DOUBLE (an optional "-", digits, ".",
// digits, an optional exponent), as the scanner reads them.
bool isNumberToken(const std::string& text, bool& decimal) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t end = digitsEnd(text, i);
  decimal = end < text.size() && text[end] == '.';
  if (decimal) {
    const std::size_t fraction = end + 1;
    end = digitsEnd(text, fraction);
    if (end == fraction) return false;
  } else if (end == i) {
    return false;
  }
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    end = digitsEnd(text, exponent);
    if (end == exponent) return false;
  }
  return end == text.size();
}

}  // namespace

bool readsAsName(const std::string& text) {
  if (text.empty() || !isLetter(text[0])) return false;
  for (const char c : text) {
    if (!kNameCharacters.holds[static_cast<unsigned char>(c)]) return false;
  }
  return !isLanguageWord(text);
}

bool readsAsValue(const std::string& text) {
  if (readsAsName(text)) return true;
  bool decimal = false;
  if (!isNumberToken(text, decimal)) return false;
  const NumberValue v = decimal ? readDecimalToken(text.data(), text.size())
                                : readIntegerToken(text.data(), text.size());
  switch (v.kind) {
    case NUMBER_INTEGER:
      return formatInteger(v.integer) == text;
    case NUMBER_FRACTION:
      return formatFixed(v.value) == text;
    default:
      // A whole number beyond 32 bits is refused in a value list, and one
      // beyond the largest double anywhere.
      return false;
  }
}
