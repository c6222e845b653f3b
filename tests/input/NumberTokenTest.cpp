/*
 * Checks the two number readers, which take a pointer and a length and return a NumberValue with a
 * kind, a double value, an int32 integer and a wholeText flag. readIntegerToken applies any
 * exponent to the exact digits and picks the kind from the result: a whole number in int32 range,
 * a whole number beyond that range, a number with a fractional part, or one past the largest
 * double. readDecimalToken gives only a fraction or an overflow and records in wholeText whether
 * the written number is whole. The last test checks that neither reader looks past the given
 * length.
 */
#include "input/NumberToken.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Kinds are compared as names so that a mismatch prints readable text; "?" marks a value outside
// the four kinds.
const char* kindName(NumberKind kind) {
  switch (kind) {
    case NUMBER_INTEGER:
      return "integer";
    case NUMBER_WIDE_INTEGER:
      return "wide";
    case NUMBER_FRACTION:
      return "fraction";
    case NUMBER_OVERFLOW:
      return "overflow";
  }
  return "?";
}

TEST(NumberTokenTest, IntegerFormTakesItsExponent) {
  struct Case {
    const char* text;
    NumberKind kind;
    double value;
  } cases[] = {
      {"0", NUMBER_INTEGER, 0},
      {"-0", NUMBER_INTEGER, 0},
      {"42", NUMBER_INTEGER, 42},
      {"00000000000000000000042", NUMBER_INTEGER, 42},
      {"8e1", NUMBER_INTEGER, 80},
      {"1e3", NUMBER_INTEGER, 1000},
      {"-12E+2", NUMBER_INTEGER, -1200},
      {"250e-1", NUMBER_INTEGER, 25},
      {"1000000e-6", NUMBER_INTEGER, 1},
      {"0e-5", NUMBER_INTEGER, 0},
      {"0e99999999999999999999", NUMBER_INTEGER, 0},
      {"2147483647", NUMBER_INTEGER, 2147483647.0},
      {"-2147483648", NUMBER_INTEGER, -2147483648.0},
      {"2147483648", NUMBER_WIDE_INTEGER, 2147483648.0},
      {"-2147483649", NUMBER_WIDE_INTEGER, -2147483649.0},
      {"3000000000", NUMBER_WIDE_INTEGER, 3e9},
      {"3e9", NUMBER_WIDE_INTEGER, 3e9},
      {"99999999999999999999999e2", NUMBER_WIDE_INTEGER, 1e25},
      {"25e-1", NUMBER_FRACTION, 2.5},
      {"7e-1", NUMBER_FRACTION, 0.7},
      {"-1e-3", NUMBER_FRACTION, -0.001},
      // Whole or not is read from the digits, not from the rounded double.
      {"100000000000000000001e-20", NUMBER_FRACTION, 1.0},
      {"1e-400", NUMBER_FRACTION, 0.0},
      {"1e400", NUMBER_OVERFLOW, 0},
      {"-1e400", NUMBER_OVERFLOW, 0},
      {"1e99999999999999999999", NUMBER_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    const NumberValue v = readIntegerToken(c.text, std::strlen(c.text));
    EXPECT_STREQ(kindName(v.kind), kindName(c.kind)) << c.text;
    // The value of an overflowing number is left unchecked.
    if (v.kind == NUMBER_OVERFLOW) continue;
    EXPECT_EQ(v.value, c.value) << c.text;
    // Only NUMBER_INTEGER fills integer: "250e-1" gives 25 with integer 25, while "3e9" is wide
    // and leaves integer at 0.
    EXPECT_EQ(v.integer, v.kind == NUMBER_INTEGER ? static_cast<int32_t>(c.value) : 0) << c.text;
  }
}

TEST(NumberTokenTest, DecimalFormIsAFractionUnlessItOverflows) {
  struct Case {
    const char* text;
    NumberKind kind;
    double value;
    bool wholeText;
  } cases[] = {
      {".5", NUMBER_FRACTION, 0.5, false},
      {"-.5e1", NUMBER_FRACTION, -5.0, true},
      {"2.0", NUMBER_FRACTION, 2.0, true},
      // A whole number so written reads as the integer-form one does
      // ("3e9", "1200000"); the grammar decides where it is taken.
      {"3.0e9", NUMBER_FRACTION, 3e9, true},
      {"2147483648.0", NUMBER_FRACTION, 2147483648.0, true},
      {"1.2e+06", NUMBER_FRACTION, 1200000, true},
      {"-9.710697e+07", NUMBER_FRACTION, -97106970, true},
      {"1.5e-3", NUMBER_FRACTION, 0.0015, false},
      // Whole doubles of texts that are not whole.
      {"1.0e-400", NUMBER_FRACTION, 0.0, false},
      {"1.0000000000000001", NUMBER_FRACTION, 1.0, false},
      {"1.0e400", NUMBER_OVERFLOW, 0, true},
      {"-1.0e400", NUMBER_OVERFLOW, 0, true},
  };
  for (const Case& c : cases) {
    const NumberValue v = readDecimalToken(c.text, std::strlen(c.text));
    EXPECT_STREQ(kindName(v.kind), kindName(c.kind)) << c.text;
    // wholeText follows the text, not the double: "1.0e-400" reads as 0.0 yet gives false, and
    // "2.0" gives true.
    EXPECT_EQ(v.wholeText, c.wholeText) << c.text;
    if (v.kind != NUMBER_OVERFLOW) {
      EXPECT_EQ(v.value, c.value) << c.text;
    }
  }
}

TEST(NumberTokenTest, TheLargestDoubleAsAReportWritesItReadsBack) {
  // A report writes the largest double with 4 significant digits, which
  // passes it: up to that rounding a number reads as the largest double.
  const double largest = std::numeric_limits<double>::max();
  struct Case {
    const char* text;
    NumberKind kind;
    double value;
  } cases[] = {
      {"1.798e+308", NUMBER_FRACTION, largest},
      {"-1.798e+308", NUMBER_FRACTION, -largest},
      {"1.7977e308", NUMBER_FRACTION, largest},
      {"0.001798e311", NUMBER_FRACTION, largest},
      {"17.980e307", NUMBER_FRACTION, largest},
      {"1.7976931348623157e308", NUMBER_FRACTION, largest},
      {"1798e305", NUMBER_WIDE_INTEGER, largest},
      {"-1798000e302", NUMBER_WIDE_INTEGER, -largest},
      {"1.7980000001e308", NUMBER_OVERFLOW, 0},
      {"1.799e308", NUMBER_OVERFLOW, 0},
      {"-1.8e308", NUMBER_OVERFLOW, 0},
      {"1.798e309", NUMBER_OVERFLOW, 0},
      {"1799e305", NUMBER_OVERFLOW, 0},
      {"2e308", NUMBER_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    const std::size_t length = std::strlen(c.text);
    // A period in the text selects the decimal reader; otherwise the integer reader is used.
    const bool decimal = std::strchr(c.text, '.') != nullptr;
    const NumberValue v =
        decimal ? readDecimalToken(c.text, length) : readIntegerToken(c.text, length);
    EXPECT_STREQ(kindName(v.kind), kindName(c.kind)) << c.text;
    if (v.kind != NUMBER_OVERFLOW) {
      EXPECT_EQ(v.value, c.value) << c.text;
    }
  }
}

// A number whose text ends the readable memory: the readers must not look
// past its length.
TEST(NumberTokenTest, ReadsNoCharacterBeyondItsLength) {
  // Two pages are mapped and the second is made unreadable, so any read past the end of the first
  // page faults and ends the test.
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* const pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, page, PROT_NONE), 0);
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12", 12},
               {"-7e1", -70},
               {"2.5", 2.5},
               {"-1.798e+308", -std::numeric_limits<double>::max()}};
  for (const Case& c : cases) {
    const std::size_t length = std::strlen(c.text);
    // Each text is copied so that its last character is the last readable byte, with no
    // terminating NUL after it.
    char* const text = static_cast<char*>(pages) + page - length;
    std::memcpy(text, c.text, length);
    const bool decimal = std::strchr(c.text, '.') != nullptr;
    const NumberValue v = decimal ? readDecimalToken(text, length) : readIntegerToken(text, length);
    // Values are compared exactly, so "-1.798e+308" must give the negated largest double.
    EXPECT_EQ(v.value, c.value) << c.text;
  }
  // The length ends the number even where a digit follows.
  char* const followed = static_cast<char*>(pages) + page - 3;
  std::memcpy(followed, "125", 3);
  EXPECT_EQ(readIntegerToken(followed, 2).integer, 12);
  EXPECT_EQ(readDecimalToken(followed, 2).value, 12.0);
  munmap(pages, 2 * page);
}

}  // namespace
