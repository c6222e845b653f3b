#include "representation/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(FormatTest, Texts) {
  EXPECT_EQ(formatFixed(2.5), "2.500000");
  EXPECT_EQ(formatFixed(-0.25), "-0.250000");
  EXPECT_EQ(formatInteger(-3), "-3");
  EXPECT_EQ(formatKeyNumber(3), "   3.00000");
  EXPECT_EQ(formatKeyNumber(-12.5), " -12.50000");
  EXPECT_EQ(formatKeyNumber(123456.5), "123456.50000");
  const std::string largest = formatFixed(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.size(), 316u);
  EXPECT_EQ(largest.substr(largest.size() - 7), ".000000");
  // The write forms leave what printf writes to the format functions.
  char text[kFixedRoom];
  EXPECT_EQ(std::string(text, writeKeyNumber(-2.5, text)), "  -2.50000");
  EXPECT_EQ(std::string(text, writeFixed(0.25, text)), "0.250000");
  EXPECT_EQ(writeKeyNumber(std::numeric_limits<double>::infinity(), text), 0u);
  EXPECT_EQ(writeFixed(1e12, text), 0u);
}

// What printf itself writes.
std::string printed(const char* format, double value) {
  const int length = std::snprintf(nullptr, 0, format, value);
  std::string text(static_cast<size_t>(length), ' ');
  std::snprintf(&text[0], text.size() + 1, format, value);
  return text;
}

TEST(FormatTest, NumbersAsPrintfWritesThem) {
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 2.675, 1e-7, -1e-7, 5e-324,
                                -5e-324, 0.000005, 0.0000049999, 1e11, 999999999999.9999,
                                1e12, -1e12, 1e15, 123456.5, 0.5, 1.5, 2.5, 1e-6, 5e-7,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan(""),
                                std::numeric_limits<double>::max(),
                                std::nextafter(1e12, 0.0)};
  // Exact halves of the last printed digit, which printf rounds to even:
  // odd multiples of 1/64 have six binary fraction digits, so at five
  // decimals k/64 ends in an exact 5 in the sixth.
  for (int k = -1000; k <= 1000; ++k) {
    values.push_back(k / 64.0);
    values.push_back(k / 128.0);
    values.push_back(k / 1024.0 + 300.0);
  }
  // Values of every magnitude from their bit patterns, and short decimals.
  uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 5000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double value;
    std::memcpy(&value, &state, sizeof value);
    values.push_back(value);
    values.push_back(std::ldexp(static_cast<double>(state >> 11), -60 + static_cast<int>(i % 80)));
    values.push_back(static_cast<double>(static_cast<int64_t>(state % 20000001) - 10000000) /
                     1000.0);
  }
  for (double value : values) {
    ASSERT_EQ(formatFixed(value), printed("%f", value)) << printed("%.17g", value);
    ASSERT_EQ(formatKeyNumber(value), printed("%10.5f", value)) << printed("%.17g", value);
  }
}

}  // namespace
