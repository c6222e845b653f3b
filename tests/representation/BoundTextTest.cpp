#include "representation/BoundText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

#include "representation/GivenBounds.h"
#include "representation/NumberText.h"
#include "representation/Range.h"

namespace {

constexpr double kSep = Range::kSeparation;

// The format of a report's numeric selectors: general notation, 4 digits.
std::ostringstream reportFormat() {
  std::ostringstream format;
  format.precision(4);
  return format;
}

double readBack(const std::string& text) { return readNumberText(text).value; }

// Every text written for a bound reads back on it or outside it, and less
// than the separation beyond it.
void expectKeepsTheCondition(double bound, const std::string& lower, const std::string& upper) {
  EXPECT_GE(bound - readBack(lower), 0) << lower;
  EXPECT_LT(bound - readBack(lower), kSep) << lower;
  EXPECT_GE(readBack(upper) - bound, 0) << upper;
  EXPECT_LT(readBack(upper) - bound, kSep) << upper;
}

TEST(BoundTextTest, BoundsBesideAValueKeepItOut) {
  // Learnt bounds: kept-out value plus the separation for a lower bound,
  // minus it for an upper one. At 4 digits each would land on or past the
  // value it keeps out, or inside the condition.
  const std::ostringstream format = reportFormat();
  const struct {
    double keptOut;
    const char* lower;  // text of keptOut + kSep as a lower bound
    const char* upper;  // text of keptOut - kSep as an upper bound
  } cases[] = {
      {8, "8.0001", "7.9999"},
      {33, "33.0001", "32.9999"},
      {-8, "-7.9999", "-8.0001"},
      {12.34, "12.3401", "12.3399"},
      {1235, "1235.0001", "1234.9999"},
      {12344, "12344.0001", "12343.9999"},  // never 1.234e+04, inside the condition
      {1.2344, "1.2345", "1.2343"},
      // 1235.65 - 0.0001 is a double a little above 1235.6499, which
      // would read back inside it.
      {1235.65, "1235.6501", "1235.64991"},
      {1.2e7, "12000000.0001", "11999999.9999"},
  };
  for (const auto& c : cases) {
    const std::string lower = lowerBoundText(format, c.keptOut + kSep);
    const std::string upper = upperBoundText(format, c.keptOut - kSep);
    EXPECT_EQ(lower, c.lower) << c.keptOut;
    EXPECT_EQ(upper, c.upper) << c.keptOut;
    EXPECT_GT(readBack(lower), c.keptOut);
    EXPECT_LT(readBack(upper), c.keptOut);
    expectKeepsTheCondition(c.keptOut + kSep, lower, upperBoundText(format, c.keptOut + kSep));
    expectKeepsTheCondition(c.keptOut - kSep, lowerBoundText(format, c.keptOut - kSep), upper);
  }
}

TEST(BoundTextTest, BoundsTakeTheFewestDigitsThatKeepTheCondition) {
  const std::ostringstream format = reportFormat();
  const struct {
    double bound;
    const char* lower;
    const char* upper;
  } cases[] = {
      {2.5, "2.5", "2.5"},
      {0.5001, "0.5001", "0.5001"},  // below 1 four digits reach the separation
      {0.3, "0.3", "0.3"},           // reads back as the double 0.3 itself
      // 30 lies less than the separation above: right for an upper bound;
      // a lower bound rounds down, to 29.9999.
      {29.99995, "29.9999", "30"},
      // 1236 lies 0.4 inside a lower bound of 1235.6; rounded to nearest
      // or outward, 5 digits keep it.
      {1235.6, "1235.6", "1235.6"},
      {1234.5, "1234.5", "1234.5"},
      {12345, "12345", "12345"},
      {12345.6, "12345.6", "12345.6"},
      {123456, "123456", "123456"},
      {1235.56, "1235.56", "1235.56"},
      {8.00009999, "8", "8.0001"},  // within the separation on either side
      // Rounded outward across a power of ten: 9.999 up is 10, 1000 down
      // is 999.9 and the like.
      {9.99994, "9.9999", "10"},
      {-9.99994, "-10", "-9.9999"},
      {999.99995, "999.9999", "1000"},
      {1.7e308, "1.7e+308", "1.7e+308"},
      {Range::kMax, "1.798e+308", "1.798e+308"},  // reads back as the largest double
      {0, "0", "0"},
      {-1235.6, "-1235.6", "-1235.6"},
      // Below the resolution of the number the bound is written as itself.
      {1765843200000000000.0, "1.7658432e+18", "1.7658432e+18"},
      {1765843200000000256.0, "1.7658432000000003e+18", "1.7658432000000003e+18"},
      // Below 1e-300 printf's texts: the smallest subnormal at 4 digits.
      {4.94e-324, "4.941e-324", "4.941e-324"},
  };
  for (const auto& c : cases) {
    const std::string lower = lowerBoundText(format, c.bound);
    const std::string upper = upperBoundText(format, c.bound);
    EXPECT_EQ(lower, c.lower) << c.bound;
    EXPECT_EQ(upper, c.upper) << c.bound;
    expectKeepsTheCondition(c.bound, lower, upper);
  }
}

TEST(BoundTextTest, IntervalEndsNeverPassEachOther) {
  const std::ostringstream format = reportFormat();
  const struct {
    double lower;
    double upper;
    const char* lowerText;
    const char* upperText;
  } cases[] = {
      {8 + kSep, 33 - kSep, "8.0001", "32.9999"},
      {15, 35 - kSep, "15", "34.9999"},
      {2.5, 7.125, "2.5", "7.125"},
      {1.23496, 1.23504, "1.2349", "1.2351"},
      // A narrow interval keeps both ends: never the one value 1.235,
      // which holds neither.
      {1.23451, 1.234999, "1.2345", "1.235"},
      {5.00005, 5.00009, "5", "5.0001"},
      {0.000123456, 0.000123457, "0.0001234", "0.0001235"},
      {9007199254740992.0, 9007199254740996.0, "9007199254740992", "9007199254740996"},
      {1234 + kSep, 1234.5 - kSep, "1234.0001", "1234.4999"},
      {12345.1, 12346, "12345.1", "12346"},
      // A point is written once, as itself.
      {18, 18, "18", "18"},
      {1.23456, 1.23456, "1.23456", "1.23456"},
  };
  for (const auto& c : cases) {
    const IntervalTexts texts = intervalTexts(format, c.lower, c.upper);
    EXPECT_EQ(texts.lower, c.lowerText) << c.lower << ".." << c.upper;
    EXPECT_EQ(texts.upper, c.upperText) << c.lower << ".." << c.upper;
    EXPECT_LE(readBack(texts.lower), c.lower);
    EXPECT_GE(readBack(texts.upper), c.upper);
  }
}

// Rounded outward, the digits may run over into the next power of ten:
// 0.09999 up is 0.1, never 0.01 (which lies inside, so that more digits
// would be taken). The same in a format the stream writes itself (here with
// capitals in the exponent).
TEST(BoundTextTest, RoundedOutwardIntoTheNextPowerOfTen) {
  const std::ostringstream report = reportFormat();
  std::ostringstream capitals = reportFormat();
  capitals.setf(std::ios_base::uppercase);
  const struct {
    double bound;
    bool lower;
    const char* text;
  } cases[] = {
      {0.0999949, false, "0.1"},
      {0.99994999, false, "1"},
      {-0.0999949, true, "-0.1"},
      {-0.99994999, true, "-1"},
  };
  const std::ostream* formats[] = {&report, &capitals};
  for (const std::ostream* format : formats) {
    for (const auto& c : cases) {
      const std::string text =
          c.lower ? lowerBoundText(*format, c.bound) : upperBoundText(*format, c.bound);
      EXPECT_EQ(text, c.text) << c.bound << (format == &report ? "" : " in capitals");
    }
  }
}

// The texts made directly are those of the stream's own notation (capitals
// in the exponent aside), for bounds of every scale: a value of a few
// digits and 0.0001 beside it, halfway between two such values, or random.
TEST(BoundTextTest, TheTextsOfTheStreamsOwnNotation) {
  const std::ostringstream report = reportFormat();
  std::ostringstream capitals = reportFormat();
  capitals.setf(std::ios_base::uppercase);
  std::mt19937_64 bits(4);
  auto decimal = [&bits] {
    const int digits = 1 + static_cast<int>(bits() % 10);
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d",
                  static_cast<unsigned long long>(bits() % (uint64_t{1} << (3 * digits + 1))),
                  static_cast<int>(bits() % 20) - 10);
    return std::strtod(text, nullptr) * (bits() % 2 == 0 ? 1 : -1);
  };
  for (int i = 0; i < 1500; ++i) {
    double bound = 0;
    switch (i % 3) {
      case 0:
        bound = decimal() + (bits() % 2 == 0 ? kSep : -kSep);
        break;
      case 1:
        bound = (decimal() + decimal()) / 2;
        break;
      default: {
        const uint64_t b = bits();
        std::memcpy(&bound, &b, sizeof bound);
        if (!std::isfinite(bound)) continue;
      }
    }
    for (const bool lower : {true, false}) {
      std::string text = lower ? lowerBoundText(report, bound) : upperBoundText(report, bound);
      std::replace(text.begin(), text.end(), 'e', 'E');
      ASSERT_EQ(text, lower ? lowerBoundText(capitals, bound) : upperBoundText(capitals, bound))
          << numberTextAt(report, bound, 17) << (lower ? " lower" : " upper");
    }
  }
}

// Minus zero is written 0: no condition tells it from zero, and the input
// language reads "-0" as zero, so a report read back restates the same text.
TEST(BoundTextTest, MinusZeroIsWrittenZero) {
  const std::ostringstream format = reportFormat();
  EXPECT_EQ(lowerBoundText(format, -0.0), "0");
  EXPECT_EQ(upperBoundText(format, -0.0), "0");
  EXPECT_EQ(intervalTexts(format, -0.0, 1).lower, "0");
  EXPECT_EQ(intervalTexts(format, -0.0, -0.0).upper, "0");
  noteGivenBound(-0.0);
  EXPECT_EQ(upperBoundText(format, -0.0), "0");
  forgetGivenBounds();
}

// A bound read from the input is written as itself, with the fewest digits
// (4 or more) that read back as it: never moved outward, so a report read
// back and written again keeps it, round after round. Until it is noted, the
// same number is written as a learnt bound.
TEST(BoundTextTest, GivenBoundsAreWrittenAsThemselves) {
  const std::ostringstream format = reportFormat();
  const struct {
    double bound;
    const char* learntLower;
    const char* learntUpper;
    const char* given;
  } cases[] = {
      {10000.30009, "10000.3", "10000.3001", "10000.30009"},
      {0.39991, "0.3999", "0.4", "0.39991"},
      {0.30000000000000004, "0.3", "0.30001", "0.30000000000000004"},
      {0.000123456, "0.0001234", "0.0001235", "0.000123456"},
      {2.00005, "2", "2.0001", "2.00005"},
      {8, "8", "8", "8"},
  };
  for (const auto& c : cases) {
    forgetGivenBounds();
    EXPECT_EQ(lowerBoundText(format, c.bound), c.learntLower) << c.bound;
    EXPECT_EQ(upperBoundText(format, c.bound), c.learntUpper) << c.bound;
    noteGivenBound(c.bound);
    EXPECT_EQ(lowerBoundText(format, c.bound), c.given) << c.bound;
    EXPECT_EQ(upperBoundText(format, c.bound), c.given) << c.bound;
    EXPECT_EQ(readBack(c.given), c.bound);
  }
  forgetGivenBounds();
}

}  // namespace
