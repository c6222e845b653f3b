#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "representation/CompactComplex.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

const double kMax = std::numeric_limits<double>::max();

// One attribute of every domain kind, in this layout order:
// nom {a, b, c}; lin 0..9; str r > {p, q}, p > c (only c and q are leaves);
// d discretized with cuts 1, 2, 3; x continuous; i integer.
class ExtensionTest : public ::testing::Test {
 protected:
  ExtensionTest() {
    nom_ = b_.nominal("nom", {"a", "b", "c"});
    lin_ = b_.linear("lin", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    str_ = b_.structured("str", {"r", "p", "q", "c"}, {{"r", "p"}, {"r", "q"}, {"p", "c"}});
    d_ = b_.discretized("d", {1, 2, 3}, false);
    x_ = b_.continuous("x");
    i_ = b_.integer("i");
  }

  // The complexes of a partial star in the builder's selector syntax.
  std::vector<std::string> texts(const RuleSet& star) {
    std::vector<std::string> result;
    for (const Rule& r : star) {
      std::ostringstream out;
      out << r.getComplex();
      result.push_back(out.str());
    }
    return result;
  }

  // The printed form of a complex given in the builder's syntax.
  std::string text(const std::string& selectors) {
    std::ostringstream out;
    out << b_.complex<Complex>(selectors);
    return out.str();
  }

  ProblemBuilder b_;
  KyLearner learner_;
  Attribute* nom_;
  Attribute* lin_;
  Attribute* str_;
  Attribute* d_;
  Attribute* x_;
  Attribute* i_;
};

TEST_F(ExtensionTest, OneSelectorPerDomainKind) {
  // Seed and negative differ on one attribute only (the last two rows
  // differ on none); "" expects no rule.
  const struct {
    const char* seed;
    const char* negative;
    const char* expected;
  } cases[] = {
      {"b, 0, c, 0.5, 0, 0", "a, 0, c, 0.5, 0, 0", "[nom=b,c]"},
      {"a, 3, c, 0.5, 0, 0", "a, 6, c, 0.5, 0, 0", "[lin=0..5]"},
      {"a, 7, c, 0.5, 0, 0", "a, 4, c, 0.5, 0, 0", "[lin=5..9]"},
      {"a, 0, c, 0.5, 0, 0", "a, 9, c, 0.5, 0, 0", "[lin=0..8]"},
      {"a, 0, c, 0.5, 0, 0", "a, 0, q, 0.5, 0, 0", "[str=p,c]"},
      {"a, 0, q, 0.5, 0, 0", "a, 0, c, 0.5, 0, 0", "[str=q]"},
      {"a, 0, c, 0.5, 0, 0", "a, 0, c, 2.5, 0, 0", "[d=0.5..1.5]"},
      {"a, 0, c, 3.5, 0, 0", "a, 0, c, 1.5, 0, 0", "[d=2.5..3.5]"},
      // Special values on either side, discrete or numeric: no rule.
      {"?, 0, c, 0.5, 0, 0", "a, 0, c, 0.5, 0, 0", ""},
      {"a, 0, c, 0.5, 0, 0", "?, 0, c, 0.5, 0, 0", ""},
      {"a, N/A, c, 0.5, 0, 0", "a, 4, c, 0.5, 0, 0", ""},
      {"a, 3, c, 0.5, 0, 0", "a, *, c, 0.5, 0, 0", ""},
      {"a, 0, c, 0.5, 5, 0", "a, 0, c, 0.5, ?, 0", ""},
      {"a, 0, c, 0.5, N/A, 0", "a, 0, c, 0.5, 3, 0", ""},
      {"a, 0, c, 0.5, 0, *", "a, 0, c, 0.5, 0, 3", ""},
      {"a, 0, c, 0.5, 0, 0", "a, 0, c, 0.5, 0, 0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.seed) + " vs " + c.negative);
    const Event seed = b_.event(c.seed);
    const Event negative = b_.event(c.negative);
    RuleSet star = b_.rules({"[nom=a]"});  // emptied first
    const bool made = learner_.extendAgainstNegative(seed, negative, star);
    if (*c.expected == '\0') {
      EXPECT_FALSE(made);
      EXPECT_TRUE(star.empty());
      continue;
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(texts(star), std::vector<std::string>{text(c.expected)});
    const Rule& rule = star.front();
    // The unknown bit stays set, every other attribute is free, and the
    // rule is fresh: unmarked, no statistics.
    EXPECT_EQ(rule.getComplex(), b_.complex(c.expected));
    EXPECT_FALSE(rule.isMarked());
    EXPECT_EQ(rule.p, -1);
    EXPECT_EQ(rule.n, -1);
    EXPECT_TRUE(seed.isCoveredBy(rule.getComplex(), false, false));
    EXPECT_FALSE(negative.isCoveredBy(rule.getComplex(), true, true));
  }
}

TEST_F(ExtensionTest, StructuredValuesRelatedByTheHierarchyGiveNoRule) {
  // Events normally hold leaves; these hold the inner value p directly.
  auto withValue = [&](const char* row, unsigned index) {
    Event e = b_.event(row);
    const SelectorPosition& p = b_.layout()->find(str_)->second;
    e.getBits().clearBits(p.firstBit, p.lastBit);
    e.getBits().setBit(p.firstBit + index);
    return e;
  };
  const unsigned kP = 1;
  const unsigned kC = 3;
  const char* row = "a, 0, c, 0.5, 0, 0";
  RuleSet star;
  // Seed p, negative c: the seed's descendant c is the negative's value.
  EXPECT_FALSE(learner_.extendAgainstNegative(withValue(row, kP), withValue(row, kC), star));
  // Seed c, negative p: c is a descendant of the negative's value.
  EXPECT_FALSE(learner_.extendAgainstNegative(withValue(row, kC), withValue(row, kP), star));
  EXPECT_TRUE(star.empty());

  // A builder that answers false leaves the complex unconstrained.
  Complex complex = b_.complex<Complex>("[nom=a]");
  EXPECT_FALSE(learner_.extendOnAttribute(withValue(row, kC), withValue(row, kP), complex,
                                          b_.layout()->find(str_)));
  EXPECT_EQ(complex, b_.complex<Complex>(""));
}

TEST_F(ExtensionTest, AFailedDifferenceTestLeavesTheComplexAlone) {
  const Event seed = b_.event("a, 3, c, 0.5, 5, 2");
  const Event negative = b_.event("b, 3, c, 0.5, 5, 2");
  Complex complex = b_.complex<Complex>("[lin=1..4]");
  const Complex before = complex;
  for (Attribute* attr : {lin_, x_, i_}) {
    EXPECT_FALSE(learner_.extendOnAttribute(seed, negative, complex, b_.layout()->find(attr)));
    EXPECT_EQ(complex, before);
  }
  EXPECT_TRUE(learner_.extendOnAttribute(seed, negative, complex, b_.layout()->find(nom_)));
  EXPECT_EQ(complex, b_.complex<Complex>("[nom=a,c]"));
}

TEST_F(ExtensionTest, NumericBoundsStepPastTheNegative) {
  const struct {
    bool integer;
    double seed;
    double negative;
    double low;
    double high;
  } cases[] = {
      {false, 5.0, 3.0, 3.0001, kMax},
      {false, 5.0, 7.0, -kMax, 6.9999},
      {false, 0.0, -1.0, -0.9999, kMax},
      {true, 5, 3, 4.0, kMax},
      {true, 3, 5, -kMax, 4.0},
      {true, -1, 0, -kMax, -1.0},
      // Closer than the step: the bound lies midway, so the seed stays in.
      {false, 1.00005, 1.0, 1.000025, kMax},
      {false, 0.99995, 1.0, -kMax, 0.999975},
      // Too large for the step to move the bound: midway as well.
      {false, 1e17 + 64, 1e17, 1e17 + 32, kMax},
  };
  for (const auto& c : cases) {
    Attribute* attr = c.integer ? i_ : x_;
    SCOPED_TRACE(attr->getName() + " " + std::to_string(c.seed) + " vs " +
                 std::to_string(c.negative));
    Event seed(b_.layout());
    Event negative(b_.layout());
    ASSERT_TRUE(seed.setValue(attr, c.seed));
    ASSERT_TRUE(negative.setValue(attr, c.negative));
    Complex complex(b_.layout());
    ASSERT_TRUE(learner_.extendOnAttribute(seed, negative, complex, b_.layout()->find(attr)));
    const Range& range = complex.getRanges()[b_.layout()->find(attr)->second.rangeIndex];
    EXPECT_DOUBLE_EQ(range.getLower(), c.low);
    EXPECT_DOUBLE_EQ(range.getUpper(), c.high);
  }
}

TEST_F(ExtensionTest, EveryNumericRuleCoversItsSeedAndExcludesTheNegative) {
  // Pairs at every scale, down to neighbouring doubles.
  setRandomSeed(4242);
  std::vector<std::pair<double, double>> pairs = {
      {1.0, std::nextafter(1.0, 2.0)}, {-3.0, std::nextafter(-3.0, 0.0)}, {0.0, 5e-324},
      {1e300, -1e300}, {1e12, 1e12 + 0.0001}, {-7.0, -7.00009}};
  for (int k = 0; k < 200; ++k) {
    const double scale = std::pow(10.0, static_cast<int>(randomBelow(30)) - 15);
    const double a = (static_cast<double>(randomUnit()) - 0.5) * scale;
    const double gap = static_cast<double>(randomUnit()) * 0.0003 * (k % 2 == 0 ? 1 : scale);
    pairs.push_back({a, a + gap});
  }
  for (const auto& pair : pairs) {
    for (int order = 0; order < 2; ++order) {
      const double s = order == 0 ? pair.first : pair.second;
      const double x = order == 0 ? pair.second : pair.first;
      if (s == x) continue;
      Event seed(b_.layout());
      Event negative(b_.layout());
      ASSERT_TRUE(seed.setValue(x_, s));
      ASSERT_TRUE(negative.setValue(x_, x));
      RuleSet star;
      ASSERT_TRUE(learner_.extendAgainstNegative(seed, negative, star)) << s << " " << x;
      ASSERT_EQ(star.size(), 1u);
      EXPECT_TRUE(seed.isCoveredBy(star.front().getComplex(), false, false))
          << std::hexfloat << s << " vs " << x;
      EXPECT_FALSE(negative.isCoveredBy(star.front().getComplex(), true, true))
          << std::hexfloat << s << " vs " << x;
    }
  }
}

TEST_F(ExtensionTest, RulesComeInLayoutOrderOrInTheChosenOrder) {
  const Event seed = b_.event("b, 3, c, 0.5, 5, 5");
  const Event negative = b_.event("a, 6, q, 2.5, 3, ?");  // i cannot separate
  RuleSet star;
  ASSERT_TRUE(learner_.extendAgainstNegative(seed, negative, star));
  EXPECT_EQ(texts(star), (std::vector<std::string>{text("[nom=b,c]"), text("[lin=0..5]"),
                                                    text("[str=p,c]"), text("[d=0.5..1.5]"),
                                                    text("[x>=3.0001]")}));

  ProblemBuilder other;
  Attribute* stranger = other.nominal("nom", {"a", "b", "c"});
  const std::vector<Attribute*> chosen = {x_, i_, stranger, str_, lin_, nom_, d_};
  const struct {
    int maxExtend;
    std::vector<std::string> expected;
  } cases[] = {
      {2, {text("[x>=3.0001]"), text("[str=p,c]")}},
      {1, {text("[x>=3.0001]")}},
      {0,
       {text("[x>=3.0001]"), text("[str=p,c]"), text("[lin=0..5]"), text("[nom=b,c]"),
        text("[d=0.5..1.5]")}},
      {-4,
       {text("[x>=3.0001]"), text("[str=p,c]"), text("[lin=0..5]"), text("[nom=b,c]"),
        text("[d=0.5..1.5]")}},
      {9,
       {text("[x>=3.0001]"), text("[str=p,c]"), text("[lin=0..5]"), text("[nom=b,c]"),
        text("[d=0.5..1.5]")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxExtend);
    EXPECT_TRUE(learner_.extendAgainstNegativeLimited(seed, negative, star, chosen, c.maxExtend));
    EXPECT_EQ(texts(star), c.expected);
  }
  // Nothing separable in the list: false and an empty partial star.
  EXPECT_FALSE(learner_.extendAgainstNegativeLimited(seed, negative, star, {i_, stranger}, 0));
  EXPECT_TRUE(star.empty());
}

// On a wide layout the rules keep their one selector compact: each is the
// complex extendOnAttribute makes for its attribute, in the chosen order,
// and takes one id, as on a narrow layout.
TEST_F(ExtensionTest, OnAWideLayoutTheRulesKeepTheirSelectorCompact) {
  std::vector<Attribute*> chosen = {str_, x_, nom_, i_, lin_, d_};
  std::string seedRow = "b, 3, c, 0.5, 5, 5";
  std::string negativeRow = "a, 6, q, 2.5, 3, ?";
  for (int k = 0; k < 200; ++k) {
    chosen.push_back(b_.continuous("w" + std::to_string(k)));
    seedRow += ", " + std::to_string(k);
    negativeRow += ", " + std::to_string(k % 2 == 0 ? k : k + 1);
  }
  ASSERT_TRUE(CompactComplex::worthKeeping(*b_.layout()));
  const Event seed = b_.event(seedRow);
  const Event negative = b_.event(negativeRow);
  RuleSet star;
  const unsigned before = Rule().getId();
  ASSERT_TRUE(learner_.extendAgainstNegativeLimited(seed, negative, star, chosen, 0));
  // One id for the working rule, then one per rule.
  unsigned id = before + 2;
  auto rule = star.begin();
  for (Attribute* attr : chosen) {
    Complex expected;
    if (!seed.hasSelector(attr) || !negative.hasSelector(attr) ||
        !learner_.extendOnAttribute(seed, negative, expected, b_.layout()->find(attr))) {
      continue;
    }
    ASSERT_NE(rule, star.end());
    EXPECT_TRUE(rule->isCompact()) << attr->getName();
    EXPECT_EQ(*rule, Rule(expected)) << attr->getName();
    EXPECT_EQ(rule->getId(), id++);
    ++rule;
  }
  EXPECT_EQ(rule, star.end());
  EXPECT_EQ(star.size(), 105u);
}

}  // namespace
