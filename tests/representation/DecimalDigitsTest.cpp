#include "representation/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// What printf writes for `value` at `digits` significant digits.
std::string printed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

TEST(DecimalDigitsTest, RoundedAsPrintfRounds) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {8.0001, 4, "8"},
      {8.0001, 5, "8.0001"},
      {8.0001, 9, "8.0001"},
      {9.9996, 4, "10"},  // the digits run over into the next power of ten
      {-9.9996, 4, "-10"},
      {12344.0001, 4, "1.234e+04"},
      {12344.0001, 9, "12344.0001"},
      {123456, 6, "123456"},
      {1234567, 6, "1.23457e+06"},
      {0.000123456, 4, "0.0001235"},
      {0.0000123456, 4, "1.235e-05"},
      {1e22, 4, "1e+22"},
      {1.5e-300, 15, "1.5e-300"},
      {0, 4, "0"},
      {-0.0, 4, "-0"},
      // The shortest digits end in a 5 just past the digits kept: the
      // double lies below that tie, above it or on it (then to even).
      {0.15, 1, "0.1"},    // 0.1499999999999999944...
      {0.45, 1, "0.5"},    // 0.4500000000000000111...
      {2.675, 3, "2.67"},  // 2.6749999999999998223...
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {5068545045000, 9, "5.06854504e+12"},
      {-5068545055000, 9, "-5.06854506e+12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(generalText(DecimalDigits(c.value).roundedTo(c.digits)), c.text)
        << c.value << " at " << c.digits;
    EXPECT_EQ(printed(c.value, c.digits), c.text) << c.value << " at " << c.digits;
  }
}

TEST(DecimalDigitsTest, NextDecimalsRunIntoTheNextPowerOfTen) {
  const struct {
    double value;
    int digits;
    bool awayFromZero;
    const char* text;
  } cases[] = {
      {8.0001, 4, true, "8.001"},
      {8.0001, 4, false, "7.999"},
      {999.9, 4, true, "1000"},
      {0.09999, 4, true, "0.1"},
      {1000, 4, false, "999.9"},
      {0.1, 4, false, "0.09999"},
      {-0.09999, 4, true, "-0.1"},
      {-1, 1, false, "-0.9"},
  };
  for (const auto& c : cases) {
    const Decimal next = nextDecimal(DecimalDigits(c.value).roundedTo(c.digits), c.awayFromZero);
    EXPECT_EQ(generalText(next), c.text) << c.value;
    EXPECT_EQ(decimalValue(next), std::strtod(c.text, nullptr)) << c.value;
  }
}

// Doubles of every scale, at every number of digits: the text is printf's,
// and the value is the one its text reads back as.
TEST(DecimalDigitsTest, TextsAndValuesOfManyDoubles) {
  std::mt19937_64 bits(20261216);
  for (int i = 0; i < 4000; ++i) {
    double value;
    if (i % 2 == 0) {
      const uint64_t b = bits();
      std::memcpy(&value, &b, sizeof value);
      if (!(std::abs(value) >= 1e-300 && std::abs(value) < 1e300)) continue;
    } else {
      // A decimal of a few digits moved by 0.0001, as a learnt bound is.
      const int digits = 1 + static_cast<int>(bits() % 9);
      const uint64_t m = bits() % (uint64_t{9} * static_cast<uint64_t>(std::pow(10, digits - 1)));
      char text[48];
      std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(m),
                    static_cast<int>(bits() % 16) - 8);
      value = std::strtod(text, nullptr) + (bits() % 2 == 0 ? 0.0001 : -0.0001);
    }
    const DecimalDigits decimal(value);
    for (int digits = 1; digits <= kRoundedDigitsMost; ++digits) {
      const Decimal rounded = decimal.roundedTo(digits);
      const std::string text = generalText(rounded);
      ASSERT_EQ(text, printed(value, digits)) << printed(value, 17);
      ASSERT_EQ(decimalValue(rounded), std::strtod(text.c_str(), nullptr)) << text;
    }
  }
}

}  // namespace
