#include "representation/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

TEST(NumberTextTest, ReadsAsTheInputLanguage) {
  const struct {
    const char* text;
    bool inRange;
    bool whole;
    double value;
  } cases[] = {
      {"8.0001", true, false, 8.0001},
      {"1.234e+04", true, true, 12340},
      {"8e1", true, true, 80},
      {"25e-1", true, false, 2.5},
      {"250e-1", true, true, 25},
      {"3000000000", true, true, 3e9},
      {"0", true, true, 0},
      {"1.798e+308", true, true, kLargest},  // the largest double as a report writes it
      {"-1.798e+308", true, true, -kLargest},
      {"1.7981e+308", false, true, HUGE_VAL},
      {"1.8e+308", false, true, HUGE_VAL},
      {"-1e400", false, true, -HUGE_VAL},
      {"4.9e-324", true, false, 4.9e-324},
  };
  for (const auto& c : cases) {
    const NumberReading reading = readNumberText(c.text);
    EXPECT_EQ(reading.inRange, c.inRange) << c.text;
    EXPECT_EQ(reading.whole, c.whole) << c.text;
    EXPECT_EQ(reading.value, c.value) << c.text;
  }
}

TEST(NumberTextTest, ReadsOnlyTheGivenLength) {
  EXPECT_EQ(readNumberText("12345", 2).value, 12);
  EXPECT_EQ(readNumberText("2.5e3x", 5).value, 2500);
}

TEST(NumberTextTest, TextsThatReadBack) {
  std::ostringstream format;
  format.precision(4);
  const struct {
    double value;
    const char* selfReading;
    const char* readable;
  } cases[] = {
      {0.875, "0.875", "0.875"},
      {0.87504, "0.87504", "0.875"},
      {0.123456, "0.123456", "0.1235"},
      {5e9, "5e+09", "5e+09"},
      {2e10, "2e+10", "2e+10"},
      {1.0 / 3, "0.3333333333333333", "0.3333"},
      {kLargest, "1.798e+308", "1.798e+308"},
      {1.7976e308, "1.7976e+308", "1.798e+308"},
      // Below 1e-300 the texts are printf's at the format's precision, never
      // fewer digits: the smallest subnormal reads back from "5e-324" too,
      // but is written as its 4 digits.
      {4.94e-324, "4.941e-324", "4.941e-324"},
      {-4.94e-324, "-4.941e-324", "-4.941e-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selfReadingText(format, c.value), c.selfReading) << c.value;
    EXPECT_EQ(readableText(format, c.value), c.readable) << c.value;
  }
  // The input language reads "-0" as zero.
  EXPECT_EQ(selfReadingText(format, -0.0), "0");
  std::ostringstream three;
  three.precision(3);
  // At 3 digits a value from 1.795e308 up is written 1.8e+308, out of the
  // number range.
  EXPECT_EQ(readableText(three, 1.7976e308), "1.798e+308");
  EXPECT_EQ(readableText(three, kLargest), "1.798e+308");
  EXPECT_EQ(readableText(three, 1.79e308), "1.79e+308");
}

TEST(NumberTextTest, WholeNumbersInWholeDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1200000, "1200000"},
      {-97106970, "-97106970"},
      {123456789, "123456789"},
      {2147483648.0, "2147483648"},
      {-3e9, "-3000000000"},
      {9007199254740993.0, "9007199254740992"},  // the double nearest it
      {1e22, "10000000000000000000000"},
  };
  for (const auto& c : cases) {
    const std::string text = wholeNumberText(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    const NumberReading back = readNumberText(text);
    EXPECT_TRUE(back.whole) << c.value;
    EXPECT_EQ(back.value, c.value) << c.value;
  }
  // The largest double in its 309 digits reads back as itself.
  const std::string largest = wholeNumberText(kLargest);
  EXPECT_EQ(largest.size(), 309u);
  EXPECT_EQ(readNumberText(largest).value, kLargest);
}

}  // namespace
