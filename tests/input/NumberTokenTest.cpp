#include "input/NumberToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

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
    if (v.kind == NUMBER_OVERFLOW) continue;
    EXPECT_EQ(v.value, c.value) << c.text;
    EXPECT_EQ(v.integer, v.kind == NUMBER_INTEGER ? static_cast<int32_t>(c.value) : 0) << c.text;
  }
}

TEST(NumberTokenTest, DecimalFormIsAFractionUnlessItOverflows) {
  struct Case {
    const char* text;
    NumberKind kind;
    double value;
  } cases[] = {
      {".5", NUMBER_FRACTION, 0.5},
      {"-.5e1", NUMBER_FRACTION, -5.0},
      {"2.0", NUMBER_FRACTION, 2.0},
      {"1.5e-3", NUMBER_FRACTION, 0.0015},
      {"1.0e-400", NUMBER_FRACTION, 0.0},
      {"1.0e400", NUMBER_OVERFLOW, 0},
      {"-1.0e400", NUMBER_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    const NumberValue v = readDecimalToken(c.text);
    EXPECT_STREQ(kindName(v.kind), kindName(c.kind)) << c.text;
    if (v.kind != NUMBER_OVERFLOW) {
      EXPECT_EQ(v.value, c.value) << c.text;
    }
  }
}

}  // namespace
