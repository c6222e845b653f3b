/*
 * Checks the reader that feeds the scanner: readScannerInput drops a UTF-8 byte-order mark from
 * the first block only and throws an InputFailure past kMaxTokenBuffer. It also checks how
 * unexpectedCharacterMessage names a byte sequence.
 */
#include "input/ScannerInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "input/InputError.h"
#include "input/Scanner.h"
#include "tests/support/InputText.h"

namespace {

// Reads the whole file in blocks of `block` bytes (at least the three of a
// byte-order mark), as the scanner does after startScannerInput.
std::string readAll(FILE* file, int block) {
  // Comes first, since only the first read after it drops the mark.
  startScannerInput();
  std::string text;
  std::string buffer(static_cast<std::size_t>(block), '\0');
  for (int n; (n = readScannerInput(file, &buffer[0], block, 16384)) > 0;) {
    text.append(buffer, 0, static_cast<std::size_t>(n));
  }
  return text;
}

TEST(ScannerInputTest, ByteOrderMarkIsDroppedFromTheFirstBlockOnly) {
  // A partial mark such as EF BB before x is kept whole, and a file that is only the mark reads as
  // empty.
  struct Case {
    std::string file;
    std::string read;
  } cases[] = {
      {"\xEF\xBB\xBFx\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBBx", "\xEF\xBBx"},
      {"x", "x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    InputText input(c.file);
    EXPECT_EQ(readAll(input.file(), 4), c.read) << c.file;
  }
}

TEST(ScannerInputTest, ABufferBeyondTheTokenLimitIsAnInputError) {
  InputText input("x");
  char buffer[4];
  lineNumber = 7;
  startScannerInput();
  // A fourth argument equal to the limit still reads the byte; twice the limit throws.
  EXPECT_EQ(readScannerInput(input.file(), buffer, 4, kMaxTokenBuffer), 1);
  try {
    readScannerInput(input.file(), buffer, 4, 2 * kMaxTokenBuffer);
    ADD_FAILURE() << "no failure";
  } catch (const InputFailure& failure) {
    EXPECT_EQ(failure.exitCode(), 1);
    EXPECT_STREQ(failure.what(), "Error at line 7 : a single token is longer than 64 MiB");
  }
  lineNumber = 1;
}

TEST(ScannerInputTest, UnexpectedCharacterMessagesNameTheCharacter) {
  // Printable ASCII is quoted, valid UTF-8 is quoted with its code point, NUL and DEL show only a
  // code point, and a stray byte is shown in hex.
  struct Case {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"@", "unexpected character '@'"},
      {"'", "unexpected character '''"},
      {"\xE2\x88\x92", "unexpected character '\xE2\x88\x92' (U+2212)"},
      {"\xEF\xBB\xBF", "unexpected character '\xEF\xBB\xBF' (U+FEFF)"},
      {"\xF4\x8F\xBF\xBF", "unexpected character '\xF4\x8F\xBF\xBF' (U+10FFFF)"},
      {std::string(1, '\0'), "unexpected character U+0000"},
      {"\x7F", "unexpected character U+007F"},
      {"\x80", "unexpected character 0x80 (not UTF-8)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unexpectedCharacterMessage(c.bytes.data(), c.bytes.size()), c.message) << c.bytes;
  }
}

}  // namespace
