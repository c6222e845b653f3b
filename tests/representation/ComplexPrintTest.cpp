#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "learner/KyRun.h"
#include "representation/ComplexException.h"
#include "tests/support/ProblemBuilder.h"

namespace {

std::vector<std::string> valueNames(unsigned n) {
  std::vector<std::string> names;
  for (unsigned i = 0; i < n; ++i) names.push_back("v" + std::to_string(i));
  return names;
}

template <typename C>
std::string printed(const C& c, const std::string& separator = "") {
  std::ostringstream out;
  c.print(out, separator);
  return out.str();
}

std::string selector(const Complex& c, const Attribute* attr, bool asNames = false) {
  std::ostringstream out;
  const bool written = c.printSelector(out, attr, true, asNames);
  EXPECT_EQ(written, !out.str().empty());
  // A selector is written exactly when it states a condition, the test
  // that tells whether a rule states any (hasAnySelector).
  EXPECT_EQ(written, c.hasSelector(attr));
  return out.str();
}

TEST(ComplexPrintTest, SelectorForms) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green", "blue", "black", "white"});
  Attribute* four = b.nominal("four", {"a", "b", "c", "d"});
  Attribute* n24 = b.nominal("n24", valueNames(24));
  Attribute* n100 = b.nominal("n100", valueNames(100));
  Attribute* k = b.linear("k", {"a", "b", "c", "d", "e", "f", "g"});
  Attribute* age = b.discretized("age", {20, 40, 60, 80}, false);
  Attribute* shape = b.structured("shape", {"shape", "polygon", "triangle", "square", "oval"},
                                  {{"shape", "polygon"},
                                   {"shape", "oval"},
                                   {"polygon", "triangle"},
                                   {"polygon", "square"}});
  Attribute* x = b.continuous("x");
  Attribute* bounded = b.continuous("bounded", 0, 100);
  Attribute* i = b.integer("i");
  const struct {
    const char* selectors;
    const Attribute* attr;
    const char* text;
  } cases[] = {
      {"[color=red,blue]", color, "[color=red,blue]"},
      {"[color<>green]", color, "[color<>green]"},
      {"[four=a,b,c]", four, "[four=a,b,c]"},  // 3 of 4 is not more than 3/4
      {"[n24<>v0,v1,v2,v3,v4]", n24,
       "[n24=v5,v6,v7,v8,v9,v10,v11,v12,v13,v14,v15,v16,v17,v18,v19,v20,v21,v22,v23]"},
      {"[n100<>v1,v2,v3,v99]", n100, "[n100<>v1,v2,v3,v99]"},
      {"[k=a..b,d..e,g]", k, "[k=a..b,d..e,g]"},
      {"[k=c]", k, "[k=c]"},
      {"[age=20]", age, "[age=20.000000..39.999900]"},
      {"[age=20..45]", age, "[age=20.000000..59.999900]"},
      {"[shape=polygon,triangle,square,oval]", shape, "[shape=polygon,oval]"},
      {"[shape=triangle]", shape, "[shape=triangle]"},
      {"[x=2.5..7.125]", x, "[x=2.5..7.125]"},
      {"[x=3]", x, "[x=3]"},
      {"[x>=2.5]", x, "[x>=2.5]"},
      {"[x<=10]", x, "[x<=10]"},
      // 4 digits would move 12346 into the condition (1.235e+04): an end
      // is written with the digits that keep it on or outside itself, and
      // short of the separation beyond it.
      {"[x=12346..123400]", x, "[x=12346..1.234e+05]"},
      {"[x=12345..123456]", x, "[x=12345..123456]"},
      {"[x=8.0001..32.9999]", x, "[x=8.0001..32.9999]"},
      {"[x>=8.0001]", x, "[x>=8.0001]"},
      {"[x<=32.9999]", x, "[x<=32.9999]"},
      // Only a side at the largest double is open: a side at the domain's
      // declared bound, or beyond it, is written as it is.
      {"[bounded=0..50]", bounded, "[bounded=0..50]"},
      {"[bounded=50..100]", bounded, "[bounded=50..100]"},
      {"[bounded=0..100]", bounded, "[bounded=0..100]"},
      {"[bounded=-10..50]", bounded, "[bounded=-10..50]"},
      {"[bounded=50..300]", bounded, "[bounded=50..300]"},
      {"[bounded=-10..300]", bounded, "[bounded=-10..300]"},
      {"[bounded=0..0]", bounded, "[bounded=0]"},
      {"[bounded=100..100]", bounded, "[bounded=100]"},
      {"[i=2..6]", i, "[i=2..6]"},
      {"[i=3]", i, "[i=3]"},
      {"[i=1..2.7]", i, "[i=1..2]"},
      {"[i=2.3..6]", i, "[i=3..6]"},  // a lower bound rounds up
      {"[i>=-0.5]", i, "[i>=0]"},     // rounded up to zero, not minus zero
      {"[i=-2.5..-0.5]", i, "[i=-2..-1]"},
      // A point is written once: read back, both forms give the same
      // interval.
      {"[i=-0.5..0.5]", i, "[i=0]"},
      {"[i=17.9999..18.0001]", i, "[i=18]"},
      // Integer bounds are written in whole digits, never 4 digits and an
      // exponent: an integer reads back as itself.
      {"[i>=123456789]", i, "[i>=123456789]"},
      {"[i<=-97106970]", i, "[i<=-97106970]"},
      {"[i=1200000..97106970.5]", i, "[i=1200000..97106970]"},
      {"[i=1234567]", i, "[i=1234567]"},
      {"[i>=2147483648]", i, "[i>=2147483648]"},
      {"[i=-3e9..3e9]", i, "[i=-3000000000..3000000000]"},
      {"[x=1.23456]", x, "[x=1.23456]"},
      // A narrow interval keeps both ends, each on its own side: never the
      // one value 1.235, which holds neither end.
      {"[x=1.23496..1.23504]", x, "[x=1.2349..1.2351]"},
      {"[x=1.23451..1.23459]", x, "[x=1.2345..1.2346]"},
      {"[x=12345.1..12346]", x, "[x=12345.1..12346]"},
      {"[x=5..1]", x, ""},              // no proper interval: no condition
      {"", color, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selector(b.complex<Complex>(c.selectors), c.attr), c.text) << c.selectors;
  }
  // Learnt conditions reach the largest double on their open side, which
  // is written open wherever the other side lies; the reader puts the
  // largest double back.
  const double kMax = Range::kMax;
  const struct {
    Range range;
    const char* text;
  } learnt[] = {
      {Range(50, kMax), "[bounded>=50]"},   {Range(-kMax, 50), "[bounded<=50]"},
      {Range(200, kMax), "[bounded>=200]"}, {Range(-kMax, -5), "[bounded<=-5]"},
      {Range(0, kMax), "[bounded>=0]"},     {Range(-kMax, 100), "[bounded<=100]"},
  };
  for (const auto& c : learnt) {
    Complex complex(b.layout());
    complex.getRanges()[1] = c.range;
    EXPECT_EQ(selector(complex, bounded), c.text) << c.text;
  }
  Complex markers(b.layout());
  markers.getRanges()[0].setEmpty();
  EXPECT_EQ(selector(markers, x), "");
  markers.getRanges()[0].setUnknown();
  EXPECT_EQ(selector(markers, x), "");
  markers.clearSelector(color);
  EXPECT_EQ(selector(markers, color), "");
  EXPECT_EQ(selector(b.complex<Complex>("[age=20]"), age, true), "[age=30.000000..30.000000]");
  EXPECT_EQ(selector(Complex(), color), "");
}

// A structured condition is written with the most general values whose
// whole subtree it admits, so that read back (each written value with every
// value below it) it admits exactly its leaves: a parent kept set over a
// cleared value below it, as trimming leaves one, is written as its
// admitted descendants.
TEST(ComplexPrintTest, StructuredConditionsReadBackToTheirLeaves) {
  ProblemBuilder b;
  // holly lies under tree and under shrub.
  Attribute* p = b.structured(
      "p", {"plant", "flower", "tree", "shrub", "rose", "tulip", "oak", "pine", "holly"},
      {{"plant", "flower"},
       {"plant", "tree"},
       {"flower", "rose"},
       {"flower", "tulip"},
       {"tree", "oak"},
       {"tree", "pine"},
       {"tree", "holly"},
       {"shrub", "holly"}});
  const Domain& domain = *p->getDomain();
  const unsigned first = b.layout()->find(p)->second.firstBit;
  const struct {
    const char* admitted;  // the value bits set, exactly
    const char* text;
  } cases[] = {
      {"[p=flower,rose,tulip]", "[p=flower]"},
      {"[p=rose,tulip]", "[p=rose,tulip]"},
      {"[p=tree,oak,pine]", "[p=oak,pine]"},
      {"[p=tulip,tree,pine]", "[p=tulip,pine]"},
      {"[p=plant,flower,tree,rose,tulip,oak,pine,holly]", "[p=plant]"},
      {"[p=plant,flower,tree,rose,tulip,oak,pine]", "[p=flower,oak,pine]"},
      {"[p=plant,flower,rose,tulip,oak,pine,holly]", "[p=flower,oak,pine,holly]"},
      {"[p=shrub,holly]", "[p=shrub]"},
      {"[p=tree,oak,pine,holly]", "[p=tree]"},
      {"[p=tree,shrub,oak,pine,holly]", "[p=tree,shrub]"},
      {"[p=tree,shrub,oak,holly]", "[p=shrub,oak]"},
      {"[p=tree,holly]", "[p=holly]"},
      {"[p=rose,tulip,oak,pine,holly]", "[p=rose,tulip,oak,pine,holly]"},
      // No leaf: the bare name, which admits no value.
      {"[p=flower,tree]", "[p]"},
  };
  for (const auto& c : cases) {
    const Complex learnt = b.complex<Complex>(c.admitted);
    const std::string text = selector(learnt, p);
    EXPECT_EQ(text, c.text) << c.admitted;
    // Read back as the input language reads it: the same leaves, and the
    // same text again.
    Complex read(b.layout());
    read.clearSelector(p);
    const size_t equals = text.find('=');
    if (equals != std::string::npos) {
      std::istringstream values(text.substr(equals + 1, text.size() - equals - 2));
      std::string value;
      while (std::getline(values, value, ',')) EXPECT_TRUE(read.addValue(p, value)) << value;
      EXPECT_EQ(selector(read, p), c.text) << c.admitted;
    }
    for (unsigned j = 0; j < domain.getSize(); ++j) {
      if (!domain.isLeaf(j)) continue;
      EXPECT_EQ(read.getBits().getBit(first + j), learnt.getBits().getBit(first + j))
          << c.admitted << " " << domain.getValueName(j);
    }
  }
}

TEST(ComplexPrintTest, NumericSelectorsLeavePrecisionFour) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  std::ostringstream out;
  b.complex<Complex>("").printSelector(out, x, false, false);
  out << 3.14159;
  EXPECT_EQ(out.str(), "3.142");
}

TEST(ComplexPrintTest, CoverageAnnotations) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green", "blue", "black", "white"});
  Attribute* x = b.continuous("x");
  const struct {
    SelectorEvaluation evaluation;
    const char* text;
  } cases[] = {
      {{12, 3, -1, -1}, "[color=red,blue : 12,3,80%]"},
      {{0, 0, -1, -1}, "[color=red,blue : 0,0]"},
      {{2, 1, -1, -1}, "[color=red,blue : 2,1,66%]"},
      {{20, 5, 12, 1}, "[color=red,blue : 20,5,80%,12,1,92%]"},
      {{0, 4, 0, 0}, "[color=red,blue : 0,4,0%,0,0]"},
      {{-1, -1, -1, -1}, "[color=red,blue]"},
  };
  for (const auto& c : cases) {
    Complex complex = b.complex<Complex>("[color=red,blue][x<=10]");
    complex.getSelectorEvaluations()[color] = c.evaluation;
    EXPECT_EQ(selector(complex, color), c.text);
    std::ostringstream plain;
    complex.printSelector(plain, color, false, false);
    EXPECT_EQ(plain.str(), "[color=red,blue]");
  }
  Complex complex = b.complex<Complex>("[x<=10]");
  complex.getSelectorEvaluations()[x] = {20, 5, 12, 1};
  EXPECT_EQ(selector(complex, x), "[x<=10 : 20,5,80%,12,1,92%]");
}

TEST(ComplexPrintTest, ComplexesAndExceptions) {
  ProblemBuilder b;
  b.nominal("a", {"0", "1", "2"});
  b.nominal("b", {"1", "2", "3"});
  b.nominal("z", {"a", "b", "c"});
  const Complex rule = b.complex<Complex>("[a=1][b=2]");
  EXPECT_EQ(printed(rule), "[a=1] [b=2] ");
  EXPECT_EQ(printed(rule, "\n       "), "[a=1]\n       [b=2]\n       ");
  std::ostringstream viaOperator;
  viaOperator << rule;
  EXPECT_EQ(viaOperator.str(), "[a=1] [b=2] ");
  EXPECT_EQ(printed(b.complex<Complex>("")), "");
  EXPECT_EQ(printed(Complex()), "");

  ComplexException exception = b.complex<ComplexException>("[z=b]");
  const struct {
    int p, n;
    const char* text;
  } cases[] = {
      {0, 4, "|_ [z=b] : p=0, n=4 "},
      {-1, 4, "|_ [z=b] : n=4 "},
      {3, -1, "|_ [z=b] : p=3"},
      {-1, -1, "|_ [z=b] "},
  };
  for (const auto& c : cases) {
    exception.setP(c.p);
    exception.setN(c.n);
    EXPECT_EQ(printed(exception), c.text);
  }
  ComplexException unconstrained = b.complex<ComplexException>("");
  unconstrained.setP(1);
  unconstrained.setN(2);
  EXPECT_EQ(printed(unconstrained, "|"), "|_|: p=1, n=2|");
  EXPECT_EQ(printed(ComplexException()), "");
}

// The report's run-aware print: selectors followed by the run's per-value
// weights.
class RunPrintTest : public ::testing::Test {
 protected:
  RunPrintTest() {
    color_ = b_.nominal("color", {"red", "green", "blue"});
    age_ = b_.discretized("age", {20, 40, 60, 80}, false);
    x_ = b_.continuous("x");
    run_.display_values_coverage_ = true;
    run_.value_distribution_[color_] = {{8, 2}, {3, 3}, {4, 1}, {1, 0}, {5, 5}, {0, 0}};
    // age: one pair per interval, then "?", "N/A" and "*".
    std::vector<WeightPair>& ages = run_.value_distribution_[age_];
    ages.assign(age_->getDomain()->getSize() + 3, WeightPair(0, 0));
    ages[0] = {2, 0};
    ages[1] = {0, 3};
    ages.back() = {0, 6};
    run_.value_distribution_[x_] = {{2, 1}, {9, 9}, {0, 4}};
    run_.numeric_value_distribution_[x_] = {
        {2.0, {7, 7}}, {2.5, {1, 0}}, {3.0, {2, 0}}, {4.5, {1, 1}}, {7.125, {0, 2}}, {8.0, {5, 5}}};
  }

  std::string statistics(const Complex& c, const Attribute* attr, bool asNames = false) {
    std::ostringstream out;
    const bool written = c.printSelectorStatistics(out, run_, attr, asNames);
    EXPECT_EQ(written, !out.str().empty());
    return out.str();
  }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* age_;
  Attribute* x_;
  KyRun run_;
};

TEST_F(RunPrintTest, SelectorStatisticsBlocks) {
  const struct {
    const char* selectors;
    const Attribute* attr;
    const char* text;
  } cases[] = {
      {"[color=red,blue]", color_, "[color=red,blue] (# red :8, 2; blue :4, 1; ? : 1, 0;  #)"},
      // A negated selector lists the missing value, the block the admitted.
      {"[color<>green]", color_, "[color=red,blue] (# red :8, 2; blue :4, 1; ? : 1, 0;  #)"},
      {"[color=green]", color_, "[color=green] (# green :3, 3; ? : 1, 0;  #)"},
      {"[age=20..45]", age_,
       "[age=20.000000..59.999900] (# 20.000000..39.999900 :2, 0; "
       "40.000000..59.999900 :0, 3; * : 0, 6;  #)"},
      // Both bounds are listed; the walk stops above the upper one. "?"
      // and "*" come from the three-entry vector; "N/A" never shows.
      {"[x=2.5..7.125]", x_,
       "[x=2.5..7.125] (# 2.5 :1, 0; 3 :2, 0; 4.5 :1, 1; 7.125 :0, 2; ? : 2, 1; * : 0, 4;  #)"},
      {"", color_, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(statistics(b_.complex<Complex>(c.selectors), c.attr), c.text) << c.selectors;
  }
  EXPECT_EQ(statistics(b_.complex<Complex>("[age=45]"), age_, true),
            "[age=50.000000..50.000000] (# 50.000000..50.000000 :0, 3; * : 0, 6;  #)");
}

TEST_F(RunPrintTest, MissingTablesShortenTheBlock) {
  const Complex c = b_.complex<Complex>("[color=red][x=3..4]");
  run_.value_distribution_.erase(color_);
  EXPECT_EQ(statistics(c, color_), "[color=red] (#  #)");
  run_.numeric_value_distribution_.erase(x_);
  // Special counts alone do not fill the block of a numeric selector.
  EXPECT_EQ(statistics(c, x_), "[x=3..4] (#  #)");

  run_.value_distribution_.clear();
  run_.numeric_value_distribution_.clear();
  EXPECT_EQ(statistics(c, color_), "[color=red]");
}

TEST_F(RunPrintTest, DisplayOptionsDecideWhatFollowsTheSelector) {
  Complex c = b_.complex<Complex>("[color=red]");
  c.getSelectorEvaluations()[color_].positives_ = 8;
  c.getSelectorEvaluations()[color_].negatives_ = 2;
  run_.display_values_coverage_ = false;
  EXPECT_EQ(statistics(c, color_), "[color=red : 8,2,80%]");
  run_.display_selectors_coverage_ = false;
  EXPECT_EQ(statistics(c, color_), "[color=red]");
  run_.display_values_coverage_ = true;
  EXPECT_EQ(statistics(c, color_), "[color=red] (# red :8, 2; ? : 1, 0;  #)");
}

TEST_F(RunPrintTest, ComplexAndExceptionPrintEverySelectorWithItsBlock) {
  const std::string separator = "\n       ";
  const Complex c = b_.complex<Complex>("[color=red][x=8]");
  std::ostringstream out;
  c.print(out, run_, separator);
  EXPECT_EQ(out.str(),
            "[color=red] (# red :8, 2; ? : 1, 0;  #)\n       "
            "[x=8] (# 8 :5, 5; ? : 2, 1; * : 0, 4;  #)\n       ");
  std::ostringstream blank;
  c.print(blank, run_, "");
  EXPECT_EQ(blank.str(),
            "[color=red] (# red :8, 2; ? : 1, 0;  #) [x=8] (# 8 :5, 5; ? : 2, 1; * : 0, 4;  #) ");

  ComplexException exception = b_.complex<ComplexException>("[color=green]");
  exception.setP(1);
  exception.setN(3);
  std::ostringstream ex;
  exception.print(ex, run_, separator);
  EXPECT_EQ(ex.str(),
            "|_\n       [color=green] (# green :3, 3; ? : 1, 0;  #)\n       : p=1, n=3\n       ");

  std::ostringstream nothing;
  Complex().print(nothing, run_, separator);
  ComplexException().print(nothing, run_, separator);
  EXPECT_EQ(nothing.str(), "");

  // Events and plain basic complexes are not printed this way.
  std::ostringstream warning;
  const BasicComplex& asBase = b_.event("red, 20, 1");
  asBase.print(warning, run_, "|");
  EXPECT_EQ(warning.str(), "You should not be printing a BasicComplex!!|");
}

}  // namespace
