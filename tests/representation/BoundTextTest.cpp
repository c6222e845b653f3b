#include "representation/BoundText.h"

#include <gtest/gtest.h>

#include <sstream>

#include "representation/Range.h"

namespace {

constexpr double kSep = Range::kSeparation;

// The format of a report's numeric selectors: general notation, 4 digits.
std::ostringstream reportFormat() {
  std::ostringstream format;
  format.precision(4);
  return format;
}

TEST(BoundTextTest, BoundsBesideAValueKeepItOut) {
  // Learnt bounds: kept-out value plus the separation for a lower bound,
  // minus it for an upper one. At 4 digits each would land on or past the
  // value it keeps out.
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
      {12344, "12344.0001", "1.234e+04"},  // an upper bound rounded down
      {1.2344, "1.2345", "1.234"},  // 1.234 lies past 1.2344
      {1.2e7, "12000000.0001", "11999999.9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lowerBoundText(format, c.keptOut + kSep), c.lower) << c.keptOut;
    EXPECT_EQ(upperBoundText(format, c.keptOut - kSep), c.upper) << c.keptOut;
    EXPECT_GT(readBoundText(lowerBoundText(format, c.keptOut + kSep)), c.keptOut);
    EXPECT_LT(readBoundText(upperBoundText(format, c.keptOut - kSep)), c.keptOut);
  }
}

TEST(BoundTextTest, OtherBoundsKeepTheirFourDigits) {
  const std::ostringstream format = reportFormat();
  const struct {
    double bound;
    const char* lower;
    const char* upper;
  } cases[] = {
      {2.5, "2.5", "2.5"},
      {0.5001, "0.5001", "0.5001"},  // below 1 four digits reach the separation
      {29.99995, "30", "30"},        // 30 lies less than the separation above
      // 1236 lies 0.4 above 1235.6: rounded up, the upper bound would
      // widen by more than the separation, the lower one narrows.
      {1235.6, "1236", "1235.6"},
      {1234.5, "1234.5", "1234"},  // rounds to 1234
      {12345, "12345", "1.234e+04"},
      {12345.6, "1.235e+04", "12345.6"},
      {123456, "1.235e+05", "123456"},
      {1.7e308, "1.7e+308", "1.7e+308"},
      {Range::kMax, "1.798e+308", "1.798e+308"},  // reads back as the largest double
      {0, "0", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lowerBoundText(format, c.bound), c.lower) << c.bound;
    EXPECT_EQ(upperBoundText(format, c.bound), c.upper) << c.bound;
  }
}

TEST(BoundTextTest, IntervalEndsStayInOrder) {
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
      {1.23496, 1.23504, "1.235", "1.235"},  // both within the separation
      // One end would take more digits and read back past the other one,
      // written at four: both ends as they are.
      {1.23451, 1.23459, "1.23451", "1.23459"},
      {1234 + kSep, 1234.5 - kSep, "1234.0001", "1234.4999"},
      {12345.1, 12346, "12345.1", "12346"},
  };
  for (const auto& c : cases) {
    const IntervalTexts texts = intervalTexts(format, c.lower, c.upper);
    EXPECT_EQ(texts.lower, c.lowerText) << c.lower << ".." << c.upper;
    EXPECT_EQ(texts.upper, c.upperText) << c.lower << ".." << c.upper;
  }
}

TEST(BoundTextTest, ReadsAsTheInputLanguage) {
  EXPECT_EQ(readBoundText("8.0001"), 8.0001);
  EXPECT_EQ(readBoundText("1.234e+04"), 12340);
  EXPECT_EQ(readBoundText("1.798e+308"), Range::kMax);
  EXPECT_EQ(readBoundText("-1.798e+308"), -Range::kMax);
}

}  // namespace
