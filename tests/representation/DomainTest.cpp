#include "representation/Domain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "representation/NumberText.h"

namespace {

const double kLargest = std::numeric_limits<double>::max();

std::string printed(const Domain& d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

Domain named(unsigned char type, const std::string& name, const std::vector<std::string>& values) {
  Domain d(type, name);
  for (const std::string& v : values) EXPECT_TRUE(d.addValue(v));
  return d;
}

TEST(DomainTest, IntervalIndexPointsMode) {
  const Domain d("d", {4, 1, 2}, 1);
  EXPECT_EQ(d.getSize(), 3u);
  EXPECT_EQ(d.getMin(), 1);
  EXPECT_EQ(d.getMax(), 4);
  const struct {
    double x;
    int index;
  } cases[] = {{1.49, 0}, {1.5, 1}, {2.99, 1}, {3, 2}, {0.5, 0}, {4, 2}, {4.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(d.getIntervalIndex(c.x), c.index) << c.x;
}

TEST(DomainTest, IntervalIndexRangesMode) {
  const Domain d("d", {1, 2, 4}, 0);
  EXPECT_EQ(d.getSize(), 2u);
  // A value at or above the last cut point lies in the last interval; it
  // never becomes the unknown index 2.
  const struct {
    double x;
    int index;
  } cases[] = {{0.5, 0}, {1, 0}, {1.99, 0}, {2, 1}, {3.99, 1}, {4, 1}, {5, 1}};
  for (const auto& c : cases) EXPECT_EQ(d.getIntervalIndex(c.x), c.index) << c.x;
  EXPECT_EQ(d.getValueIndex(4.0), 1);
  EXPECT_EQ(d.getValueIndex(4), 1);
}

// The interval search against a walk from the first cut point, on cut
// points with repeats and on values at, between and beyond them.
TEST(DomainTest, IntervalIndexAgreesWithAWalkFromTheFront) {
  const std::vector<double> cuts = {-3, -3, -1, 0, 0.5, 0.5, 0.5, 2, 7, 7.25, 9};
  for (unsigned char points : {0, 1}) {
    const Domain d("d", cuts, points);
    for (double x = -4; x <= 10; x += 0.125) {
      int expected;
      if (x > cuts.back()) {
        expected = static_cast<int>(d.getSize()) - 1;
      } else if (x < cuts.front()) {
        expected = 0;
      } else {
        const size_t n = cuts.size();
        size_t i = 0;
        if (points) {
          while (i + 1 < n && !(x < (cuts[i] + cuts[i + 1]) * 0.5)) ++i;
        } else {
          while (i + 1 < n && !(x < cuts[i + 1])) ++i;
          if (i == n - 1) i = n - 2;
        }
        expected = static_cast<int>(i);
      }
      EXPECT_EQ(d.getIntervalIndex(x), expected) << x << " points " << int(points);
    }
  }
}

TEST(DomainTest, SingleCutPointNeverWrapsAround) {
  const Domain points("p", {3}, 1);
  const Domain ranges("r", {3}, 0);
  EXPECT_EQ(points.getSize(), 1u);
  EXPECT_EQ(ranges.getSize(), 0u);
  for (double x : {-10.0, 3.0, 10.0}) {
    EXPECT_EQ(points.getIntervalIndex(x), 0) << x;
    EXPECT_EQ(ranges.getIntervalIndex(x), 0) << x;
  }
  EXPECT_EQ(ranges.getValueName(0), "?");
  EXPECT_EQ(Domain(DOMAIN_DISCRETIZED_CONTINUOUS, "none").getIntervalIndex(1.0), -1);
}

TEST(DomainTest, IntervalBoundsAndValues) {
  const Domain points("p", {1, 2, 4}, 1);
  EXPECT_DOUBLE_EQ(points.getIntervalLow(0), 1);
  EXPECT_DOUBLE_EQ(points.getIntervalLow(1), 1.5);
  EXPECT_DOUBLE_EQ(points.getIntervalHigh(1), 2.9999);
  EXPECT_DOUBLE_EQ(points.getIntervalHigh(2), 4);
  EXPECT_EQ(points.getIntervalLow(3), kLargest);
  EXPECT_EQ(points.getIntervalHigh(3), kLargest);
  EXPECT_DOUBLE_EQ(points.getIntervalValue(1), 2);
  EXPECT_EQ(points.getIntervalValue(3), kLargest);
  EXPECT_EQ(points.getIntervalLowName(1), "1.500000");
  EXPECT_EQ(points.getIntervalHighName(1), "2.999900");

  const Domain ranges("r", {1, 2, 4}, 0);
  EXPECT_DOUBLE_EQ(ranges.getIntervalValue(0), 1.5);
  EXPECT_DOUBLE_EQ(ranges.getIntervalValue(1), 3);
  EXPECT_EQ(ranges.getIntervalValue(2), kLargest);
  EXPECT_DOUBLE_EQ(ranges.getIntervalLow(1), 2);
  EXPECT_DOUBLE_EQ(ranges.getIntervalHigh(0), 1.9999);
  EXPECT_DOUBLE_EQ(ranges.getIntervalHigh(1), 3.9999);
  // Every interval's high bound is the next low bound less 0.0001.
  for (unsigned i = 0; i + 1 < 2; ++i) {
    EXPECT_DOUBLE_EQ(ranges.getIntervalHigh(i), ranges.getIntervalLow(i + 1) - 0.0001);
  }
  EXPECT_EQ(ranges.getValueName(0), "1.500000");
  EXPECT_EQ(ranges.findStoredName(0), nullptr);
  EXPECT_EQ(ranges.getValueName(2), "?");
}

// The cut points of `n` equal intervals from low to high, as the input
// language's "discretized continuous n, low, high" makes them.
std::vector<double> evenCuts(int n, double low, double high) {
  std::vector<double> cuts;
  const double step = (high - low) / n;
  for (int i = 0; i <= n; ++i) cuts.push_back(low + static_cast<double>(i) * step);
  return cuts;
}

// The interval the reader puts the number `text` in.
int readBackInterval(const Domain& d, const std::string& text) {
  const NumberReading reading = readNumberText(text);
  EXPECT_TRUE(reading.inRange) << text;
  return d.getIntervalIndex(reading.value);
}

// The cut points of a printed discretized domain line, read back.
std::vector<double> readBackCuts(const std::string& line) {
  std::vector<double> cuts;
  size_t at = line.find('[') + 1;
  const size_t end = line.find(']');
  while (at < end) {
    const size_t comma = std::min(line.find(',', at), end);
    std::string item = line.substr(at, comma - at);
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    cuts.push_back(readNumberText(item).value);
    at = comma + 1;
  }
  return cuts;
}

// Both end texts of every interval read back into that interval, the low
// one not above the high one, and the domain line reads back as the same
// cut points: a condition printed on the domain selects the same intervals
// read back, at any spacing and magnitude of the cut points.
TEST(DomainTest, IntervalEndTextsReadBackIntoTheirInterval) {
  const struct {
    const char* what;
    std::vector<double> cuts;
  } cases[] = {
      {"thirds", evenCuts(3, 0, 1)},
      {"sevenths", evenCuts(7, 0, 7.7)},
      {"negative thirds", evenCuts(3, -3.3333333, 0)},
      {"points with a midpoint", {-12.25, -9.196, -6.142}},
      {"negative", {-3.3333333, -2.2222222, -1.1111111, 0}},
      {"tiny", {1e-7, 2e-7, 3e-7, 4e-7}},
      {"tiny even", evenCuts(5, 0, 1e-7)},
      {"tiny negative", {-4.123e-7, -1.5e-7, 3.25e-8}},
      {"large", {1e13, 2.5e13, 3.3333333e13, 7e13}},
      {"large even", evenCuts(4, 1e20, 1.0000000000001e20)},
      {"huge", {1.6e308, 1.7e308, 1.79e308}},
      {"spread", {-1e6, -0.0003, 0, 0.0002, 5e-7, 1e9}},
      {"closer than 0.0001", {1, 1.00001, 1.00002, 1.0001}},
  };
  for (const auto& c : cases) {
    for (unsigned char points : {0, 1}) {
      const Domain d("x", c.cuts, points);
      for (unsigned i = 0; i < d.getSize(); ++i) {
        const std::string low = d.getIntervalLowName(i);
        const std::string high = d.getIntervalHighName(i);
        EXPECT_EQ(readBackInterval(d, low), static_cast<int>(i))
            << c.what << " points " << int(points) << " interval " << i << " low " << low;
        EXPECT_EQ(readBackInterval(d, high), static_cast<int>(i))
            << c.what << " points " << int(points) << " interval " << i << " high " << high;
        EXPECT_LE(readNumberText(low).value, readNumberText(high).value)
            << c.what << " points " << int(points) << " interval " << i;
      }
      std::ostringstream line;
      line << d;
      EXPECT_EQ(readBackCuts(line.str()), d.getCutPoints()) << line.str();
    }
  }
}

// Where the "%f" texts read back into their interval they are kept; where
// they do not, the fixed text with the fewest decimals from 6 up that does.
// Where the high bound (the next cut point less 0.0001) leaves its
// interval, below its low bound (cut points closer than 0.0001) or into the
// next one (too large for 0.0001 to move them), the interval's value
// stands for its top; a high bound on the low one is the top itself.
TEST(DomainTest, IntervalEndTextsKeepTheirSixDecimalsWhereTheyReadBack) {
  const Domain thirds("x", evenCuts(3, 0, 1), 1);
  const Domain midpoint("x", {-12.25, -9.196, -6.142}, 1);
  const Domain negative("x", evenCuts(3, -3.3333333, 0), 1);
  const Domain tiny("x", {1e-7, 2e-7, 3e-7, 4e-7}, 1);
  const Domain tinyRanges("x", {1e-7, 2e-7, 3e-7, 4e-7}, 0);
  const Domain closeFirst("x", {0, 0.00005, 1}, 0);
  const Domain close("x", {0, 1, 1.00005, 2}, 0);
  const Domain separated("x", {0, 1, 1.0001, 2}, 0);
  const Domain huge("x", {0, 1e17, 2e17}, 0);
  const struct {
    const Domain& domain;
    unsigned interval;
    const char* low;
    const char* high;
  } cases[] = {
      {thirds, 0, "0.000000", "0.166567"},
      {thirds, 1, "0.166667", "0.499900"},
      {thirds, 3, "0.833334", "1.000000"},  // "0.833333" reads into interval 2
      {midpoint, 1, "-10.722999", "-7.669100"},
      {negative, 3, "-0.555555", "0.000000"},
      {tiny, 0, "0.000000", "0.000000"},
      {tiny, 1, "0.0000002", "0.0000002"},
      {tinyRanges, 1, "0.0000002", "0.0000002"},
      {tinyRanges, 2, "0.0000003", "0.0000003"},
      {closeFirst, 0, "0.000000", "0.000025"},
      {close, 1, "1.000000", "1.000025"},
      {separated, 1, "1.000000", "1.000000"},
      {huge, 0, "0.000000", "50000000000000000.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.domain.getIntervalLowName(c.interval), c.low) << c.interval;
    EXPECT_EQ(c.domain.getIntervalHighName(c.interval), c.high) << c.interval;
  }
}

// Next to the largest doubles the middles of intervals stay finite.
TEST(DomainTest, IntervalMiddlesOfHugeCutPoints) {
  const Domain ranges("r", {-1.7e308, 1.35e308, 1.7e308}, 0);
  EXPECT_EQ(ranges.getIntervalValue(0), -1.7e308 * 0.5 + 1.35e308 * 0.5);
  EXPECT_EQ(ranges.getIntervalValue(1), 1.35e308 * 0.5 + 1.7e308 * 0.5);
  EXPECT_EQ(ranges.getValueName(1).find("inf"), std::string::npos);
  EXPECT_EQ(ranges.getIntervalIndex(1.7e308), 1);

  const Domain points("p", {1.6e308, 1.7e308, 1.79e308}, 1);
  EXPECT_EQ(points.getIntervalIndex(1.64e308), 0);
  EXPECT_EQ(points.getIntervalIndex(1.66e308), 1);
  EXPECT_EQ(points.getIntervalIndex(1.75e308), 2);
  EXPECT_EQ(points.getIntervalLow(1), 1.6e308 * 0.5 + 1.7e308 * 0.5);
  EXPECT_LT(points.getIntervalHigh(1), 1.79e308);
}

TEST(DomainTest, CutPointsAndBounds) {
  Domain d("d", {1, 4}, 1);
  EXPECT_FALSE(d.setMax(3));
  EXPECT_EQ(d.getMax(), 4);
  EXPECT_TRUE(d.setMax(4));
  EXPECT_TRUE(d.setMax(6));
  EXPECT_FALSE(d.setMin(2));
  EXPECT_TRUE(d.setMin(0));
  EXPECT_EQ(d.addCutPoint(2), 1);
  EXPECT_EQ(d.getSize(), 3u);
  EXPECT_EQ(d.getMin(), 1);
  EXPECT_EQ(d.getMax(), 4);
  EXPECT_TRUE(d.setRanges(0));
  EXPECT_EQ(d.getSize(), 2u);
  EXPECT_EQ(d.addCutPoint(0), 0);
  EXPECT_EQ(d.getSize(), 3u);
  EXPECT_EQ(d.getMin(), 0);

  Domain built(DOMAIN_DISCRETIZED_CONTINUOUS, "b");
  EXPECT_TRUE(built.setRanges(0));
  EXPECT_EQ(built.addCutPoint(5), 0);
  EXPECT_EQ(built.addCutPoint(1), 0);
  EXPECT_EQ(built.getSize(), 1u);
}

TEST(DomainTest, DomainGivenBySize) {
  Domain d(DOMAIN_NOMINAL, "d");
  EXPECT_TRUE(d.setSize(3));
  EXPECT_EQ(d.getSize(), 3u);
  EXPECT_EQ(d.getValueIndex(2), 2);
  EXPECT_EQ(d.getValueIndex(3), -1);
  EXPECT_EQ(d.getValueIndex(-1), -1);
  EXPECT_EQ(d.getValueIndex(2.0), -1);
  EXPECT_EQ(d.getValueName(1), "1");
  EXPECT_EQ(d.getValueName(3), "?");
  EXPECT_EQ(d.findStoredName(1), nullptr);  // the name is made
  EXPECT_FALSE(d.addValue("x"));
  EXPECT_FALSE(d.addValue(1));
  EXPECT_EQ(d.getValueIndex("1"), -1);

  Domain withNames = named(DOMAIN_NOMINAL, "n", {"a"});
  EXPECT_FALSE(withNames.setSize(4));
  EXPECT_EQ(withNames.getSize(), 1u);
}

TEST(DomainTest, NumericValueNames) {
  Domain d(DOMAIN_NOMINAL, "d");
  EXPECT_TRUE(d.addValue(2.5));
  EXPECT_TRUE(d.addValue(7));
  EXPECT_EQ(d.getValueName(0), "2.500000");
  EXPECT_EQ(d.getValueIndex(2.5), 0);
  EXPECT_EQ(d.getValueIndex("2.5"), -1);
  EXPECT_EQ(d.getValueIndex(7), 1);
  EXPECT_EQ(d.getValueIndex(8), -1);
  EXPECT_EQ(d.getValueName(2), "?");
  ASSERT_NE(d.findStoredName(1), nullptr);
  EXPECT_EQ(*d.findStoredName(1), "7");
  EXPECT_EQ(d.findStoredName(2), nullptr);
  // The "%f" text of the largest double has more than 300 characters.
  EXPECT_TRUE(d.addValue(kLargest));
  EXPECT_GT(d.getValueName(2).size(), 300u);
  EXPECT_EQ(d.getValueIndex(kLargest), 2);
}

TEST(DomainTest, NamesAreExactAndDuplicatesKept) {
  Domain d = named(DOMAIN_LINEAR, "d", {"low", "Low", "low"});
  EXPECT_EQ(d.getSize(), 3u);
  EXPECT_EQ(d.getValueIndex("low"), 0);
  EXPECT_EQ(d.getValueIndex("Low"), 1);
  EXPECT_EQ(d.getValueIndex("LOW"), -1);
}

TEST(DomainTest, StructuredValuesGetNodes) {
  Domain d = named(DOMAIN_STRUCTURED, "s", {"a", "b"});
  ASSERT_EQ(d.getNodes().size(), 2u);
  EXPECT_EQ(d.getNodes()[1].getIndex(), 1u);
  EXPECT_TRUE(named(DOMAIN_NOMINAL, "n", {"a"}).getNodes().empty());
}

TEST(DomainTest, CopiesAreIndependent) {
  Domain d = named(DOMAIN_NOMINAL, "d", {"a"});
  Domain copy(d);
  copy.addValue("b");
  EXPECT_EQ(d.getSize(), 1u);
  Domain assigned;
  assigned = copy;
  EXPECT_EQ(assigned.getSize(), 2u);
  EXPECT_EQ(assigned.getName(), "d");
  const Domain& self = assigned;
  assigned = self;  // assignment to itself
  EXPECT_EQ(assigned.getSize(), 2u);
}

TEST(DomainTest, PrintForms) {
  Domain sized(DOMAIN_NOMINAL, "d");
  sized.setSize(5);
  Domain linearSized(DOMAIN_LINEAR, "l");
  linearSized.setSize(4);
  Domain structured = named(DOMAIN_STRUCTURED, "shape", {"shape", "polygon", "triangle", "circle"});
  structured.addEdge("shape", "polygon", true);
  structured.addEdge("shape", "circle", true);
  structured.addEdge("polygon", "triangle", true);
  Domain bounded(DOMAIN_CONTINUOUS, "x");
  bounded.setMin(0);
  Domain integer(DOMAIN_INTEGER, "k");
  integer.setMin(-2);
  integer.setMax(1e6);
  Domain manyDigits(DOMAIN_CONTINUOUS, "x");
  manyDigits.setMin(-1234.5678);
  manyDigits.setMax(1234567.25);
  Domain integerManyDigits(DOMAIN_INTEGER, "n");
  integerManyDigits.setMin(0);
  integerManyDigits.setMax(1234567);
  Domain integerWide(DOMAIN_INTEGER, "n");
  integerWide.setMin(-97106970);
  integerWide.setMax(1200000);
  const struct {
    Domain domain;
    const char* text;
  } cases[] = {
      {named(DOMAIN_NOMINAL, "colour", {"red", "green"}), "colour nominal  { red, green }"},
      {sized, "d nominal  5"},
      {named(DOMAIN_LINEAR, "size", {"s", "m", "l"}), "size linear  { s, m, l }"},
      {linearSized, "l linear  4"},
      {named(DOMAIN_NOMINAL, "e", {}), "e nominal  {  }"},
      {structured,
       "shape structured  { shape, polygon, triangle, circle } {"
       "  shape <-- polygon,circle  polygon <-- triangle}"},
      {named(DOMAIN_STRUCTURED, "flat", {"a"}), "flat structured  { a } {}"},
      {Domain("age", {20, 40, 60.5}, 1), "age discretized continuous [ 20, 40, 60.5 ]"},
      {Domain("age", {20, 40}, 0), "age discretized continuous ranges [ 20, 40 ]"},
      // Bounds and cut points read back as themselves: they place events in
      // intervals and set the widths of flexible matching.
      {Domain("age", {1.2345678, 40}, 1), "age discretized continuous [ 1.2345678, 40 ]"},
      {Domain(DOMAIN_CONTINUOUS, "x"), "x continuous "},
      // Bounds read back as themselves: the largest double with the digits
      // that read as it, a bound of many digits with all of them.
      {bounded, "x continuous 0, 1.797693135e+308"},
      {manyDigits, "x continuous -1234.5678, 1234567.25"},
      {Domain(DOMAIN_INTEGER, "k"), "k integer "},
      // Integer bounds in whole digits, which an integer domain reads back.
      {integer, "k integer -2, 1000000"},
      {integerManyDigits, "n integer 0, 1234567"},
      {integerWide, "n integer -97106970, 1200000"},
      {Domain(9, "odd"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.domain), c.text);
}

TEST(DomainDeathTest, AssertionsNameTheMembers) {
  EXPECT_DEATH(Domain(DOMAIN_CONTINUOUS, "x").getSize(),
               "Assertion failed: domain_type_ != DOMAIN_CONTINUOUS && domain_type_ != "
               "DOMAIN_INTEGER");
  EXPECT_DEATH(Domain("d", {}, 1), "Assertion failed: !discretized_values_.empty");
  EXPECT_DEATH(Domain(DOMAIN_INTEGER, "k").addValue("a"), "Assertion failed: domain_type_");
  EXPECT_DEATH(named(DOMAIN_NOMINAL, "n", {"a"}).getValueName(2),
               "Assertion failed: value <= values_.size");
  EXPECT_DEATH(Domain(DOMAIN_NOMINAL, "n").getIntervalLowName(0),
               "Assertion failed: domain_type_ == DOMAIN_DISCRETIZED_CONTINUOUS");
}

TEST(DomainTest, RevisionId) {
  EXPECT_EQ(std::string(domainRevisionId()).rfind("$Id: Domain.cpp,v ", 0), 0u);
}

}  // namespace
