/*
 * Feeds the scanner its input bytes and names the characters that begin no token. readScannerInput
 * refuses a buffer grown past kMaxTokenBuffer, retries reads cut short by a signal, and strips a
 * UTF-8 byte-order mark from the first read after startScannerInput; atFileStart is the state
 * those two share. unexpectedCharacterMessage picks one of four message forms from the length and
 * first byte of the offending text.
 */
#include "input/ScannerInput.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "input/InputError.h"

namespace {

// True until the first read of the current file.
bool atFileStart = true;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkLength = 3;

// The code point of a well-formed UTF-8 sequence of 2 to 4 bytes.
uint32_t codePoint(const unsigned char* bytes, std::size_t length) {
  // The lead byte keeps 7 - length payload bits (length 2: 0x7F >> 2 = 0x1F). For "−", E2 88 92:
  // 0xE2 & 0x0F = 2, then (2 << 6) | 0x08 = 0x88, then (0x88 << 6) | 0x12 = 0x2212.
  uint32_t value = bytes[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (bytes[i] & 0x3F);
  return value;
}

std::string hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

}  // namespace

void startScannerInput() { atFileStart = true; }

int readScannerInput(FILE* file, char* buffer, int maxSize, int bufferSize) {
  if (bufferSize > kMaxTokenBuffer) yyerror("a single token is longer than 64 MiB");
  std::size_t count = 0;
  errno = 0;
  // A count of 0 with the error flag set is a failed read; EINTR clears the flag and reads again,
  // and any other errno fails. A count of 0 without an error is the end of the file and ends the
  // loop.
  while ((count = std::fread(buffer, 1, static_cast<std::size_t>(maxSize), file)) == 0 &&
         std::ferror(file)) {
    if (errno != EINTR) scannerFailure("input in flex scanner failed");
    errno = 0;
    std::clearerr(file);
  }
  // Only the first read of each file is checked, so the same three bytes later in the file stay
  // input.
  if (atFileStart) {
    atFileStart = false;
    if (count >= kByteOrderMarkLength &&
        std::memcmp(buffer, kByteOrderMark, kByteOrderMarkLength) == 0) {
      count -= kByteOrderMarkLength;
      std::memmove(buffer, buffer + kByteOrderMarkLength, count);
    }
  }
  return static_cast<int>(count);
}

std::string unexpectedCharacterMessage(const char* text, std::size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::string prefix = "unexpected character ";
  if (length > 1) {
    return prefix + "'" + std::string(text, length) + "' (U+" +
           hex(codePoint(bytes, length), 4) + ")";
  }
  if (bytes[0] >= 0x80) return prefix + "0x" + hex(bytes[0], 2) + " (not UTF-8)";
  if (bytes[0] < 0x20 || bytes[0] == 0x7F) return prefix + "U+" + hex(bytes[0], 4);
  return prefix + "'" + std::string(1, text[0]) + "'";
}
