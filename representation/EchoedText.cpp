#include "representation/EchoedText.h"

namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The number of bytes of the character that starts at `begin`: a UTF-8 lead
// byte takes the continuation bytes that follow it, up to the length it
// announces; any other byte stands alone.
std::size_t characterLength(const std::string& text, std::size_t begin) {
  const unsigned char lead = static_cast<unsigned char>(text[begin]);
  std::size_t announced = 1;
  if (lead >= 0xC0 && lead < 0xE0) {
    announced = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    announced = 3;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    announced = 4;
  }
  std::size_t length = 1;
  while (length < announced && begin + length < text.size() &&
         isContinuationByte(static_cast<unsigned char>(text[begin + length]))) {
    ++length;
  }
  return length;
}

bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void appendByte(std::string& shown, unsigned char byte) {
  if (!isControlByte(byte)) {
    shown.push_back(static_cast<char>(byte));
    return;
  }
  static const char kDigits[] = "0123456789ABCDEF";
  shown += "\\x";
  shown.push_back(kDigits[byte >> 4]);
  shown.push_back(kDigits[byte & 0x0F]);
}

}  // namespace

std::string echoedText(const std::string& text) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    if (characters == kEchoedCharacters) {
      shown += "...";
      break;
    }
    const std::size_t end = i + characterLength(text, i);
    for (; i < end; ++i) appendByte(shown, static_cast<unsigned char>(text[i]));
  }
  return shown;
}
