/*
 * Tests RuleSet, a list of Rule objects, on five points: copying and assignment, appendNew reusing
 * a spare rule, the complexity and selector totals, printing one line per rule, and the two
 * coverage passes. The fixture builds a nominal attribute a with three values and a continuous x,
 * then three rules from selector texts with p set to 1, 2 and 3 in that order. The printing and
 * totals tests rely on that order and those values.
 */
#include "representation/RuleSet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/ProblemBuilder.h"

namespace {

// Weight table passed to every complexity call; the expected totals below are worked out for these
// exact values.
const int kDefaultWeights[7] = {4, 10, 2, 2, 1, 1, 2};

class RuleSetTest : public ::testing::Test {
 protected:
  // b_ is declared before a_ and x_, so it is constructed first and the member initializers can
  // already ask it for attributes.
  RuleSetTest() : a_(b_.nominal("a", {"0", "1", "2"})), x_(b_.continuous("x")) {
    const char* selectors[] = {"[a=1]", "[a=0,2][x<=3]", "[x=1..2]"};
    // p counts up from 1 so the printed lines can tell the three rules apart as p=1, p=2 and p=3.
    int p = 1;
    for (const char* text : selectors) {
      rules_.push_back(Rule(b_.complex<Complex>(text)));
      rules_.back().p = p++;
    }
  }

  ProblemBuilder b_;
  Attribute* a_;
  Attribute* x_;
  RuleSet rules_;
};

// A copied set holds equal rules with the same p but new ids; assignment replaces whatever the
// target held, and assigning a set to itself leaves its ids and size as they were.
TEST_F(RuleSetTest, CopiesTakeNewIds) {
  const RuleSet copy(rules_);
  ASSERT_EQ(copy.size(), 3u);
  auto original = rules_.begin();
  for (const Rule& rule : copy) {
    EXPECT_EQ(rule, *original);
    EXPECT_EQ(rule.p, original->p);
    EXPECT_NE(rule.getId(), original->getId());
    ++original;
  }
  RuleSet assigned;
  // The extra rule must be dropped by the assignment: the size afterwards is 3, not 4.
  assigned.push_back(Rule());
  assigned = rules_;
  ASSERT_EQ(assigned.size(), 3u);
  EXPECT_EQ(assigned.front(), rules_.front());
  const unsigned id = assigned.front().getId();
  const RuleSet& self = assigned;
  assigned = self;  // assignment to itself
  EXPECT_EQ(assigned.front().getId(), id);
  EXPECT_EQ(assigned.size(), 3u);
}

TEST_F(RuleSetTest, AppendNewReusesASpareRuleAsACopyOfTheWorkingRule) {
  // A spare rule carrying everything a rule can hold.
  RuleSet spare;
  spare.push_back(rules_.front());
  Rule& used = spare.front();
  // Each field the reuse must clear gets a value unlike a fresh rule's, so anything carried over
  // from the spare would show in the checks below.
  used.np = used.n = used.enp = used.ep = used.en = used.u = used.cx = 4;
  used.c = used.s = used.q = used.npq = used.eq = used.enpq = 0.5;
  used.setMarked(true);
  used.coveredPositives.push_back(nullptr);
  used.coveredNewPositives.push_back(nullptr);
  used.coveredNegatives.push_back(nullptr);
  used.centers[a_].value = 1.0;
  used.getComplex().getSelectorEvaluations()[a_].positives_ = 3;
  used.getException() = b_.complex<Complex>("[a=0]");
  used.getException().setP(2);
  used.getException().getSelectorEvaluations()[a_].negatives_ = 1;

  // Runs once with an empty set and once with the spare set; only the second run consumes the
  // spare, as the last check asserts.
  for (const bool withSpare : {false, true}) {
    SCOPED_TRACE(withSpare);
    Rule working(b_.complex<Complex>("[a=0,2][x<=3]"));
    const Complex held = working.getComplex();
    RuleSet copies;
    // The push_back copy is made just before appendNew, so the rule appendNew makes is expected to
    // take the copy's id + 1.
    copies.push_back(working);
    RuleSet made;
    RuleSet none;
    made.appendNew(working, withSpare ? spare : none);
    ASSERT_EQ(made.size(), 1u);
    const Rule& copy = copies.front();
    const Rule& rule = made.front();
    EXPECT_EQ(rule.getComplex(), held);
    EXPECT_EQ(rule, copy);
    EXPECT_FALSE(rule.hasException());
    EXPECT_EQ(rule.getException().getP(), -1);
    EXPECT_EQ(rule.getException().getN(), -1);
    EXPECT_TRUE(rule.getException().getSelectorEvaluations().empty());
    EXPECT_TRUE(rule.getComplex().getSelectorEvaluations().empty());
    EXPECT_TRUE(rule.centers.empty());
    EXPECT_TRUE(rule.coveredPositives.empty());
    EXPECT_TRUE(rule.coveredNewPositives.empty());
    EXPECT_TRUE(rule.coveredNegatives.empty());
    EXPECT_FALSE(rule.isMarked());
    // The same statistics, and the next id, as the copy would have taken.
    std::ostringstream copyText;
    std::ostringstream ruleText;
    copy.printStatistics(copyText);
    rule.printStatistics(ruleText);
    // The statistics lines are compared up to the copy's last '#', and the id tail is rebuilt as
    // the copy's id + 1.
    EXPECT_EQ(ruleText.str(), copyText.str().substr(0, copyText.str().rfind('#')) +
                                  "# " + std::to_string(copy.getId() + 1));
    EXPECT_EQ(rule.np, -1);
    EXPECT_EQ(rule.q, -1000.0);
    EXPECT_TRUE(spare.empty() == withSpare);
  }
}

// An empty set totals 0 for both measures.
TEST_F(RuleSetTest, Totals) {
  EXPECT_EQ(RuleSet().complexity(kDefaultWeights), 0);
  EXPECT_EQ(RuleSet().numSelectors(), 0);
  // The total is the sum of the per-rule figures, 7 + 14 + 7 = 28; complexity() also stores each
  // rule's figure in its cx, as the first rule's 7 shows.
  EXPECT_EQ(rules_.complexity(kDefaultWeights), (3 + 4) + (5 + 4 + 1 + 4) + (3 + 4));
  EXPECT_EQ(rules_.front().cx, 7);
  EXPECT_EQ(rules_.numSelectors(), 4);
}

// Each rule prints on its own line as three spaces, '<-- ', its complex, its statistics and '# '
// with its id; an empty set prints nothing at all.
TEST_F(RuleSetTest, Printing) {
  std::ostringstream out;
  out << rules_;
  auto rule = rules_.begin();
  std::string expected = "   <-- [a=1]  : p=1 # " + std::to_string(rule->getId()) + "\n";
  ++rule;
  expected += "   <-- [a=0,2] [x<=3]  : p=2 # " + std::to_string(rule->getId()) + "\n";
  ++rule;
  expected += "   <-- [x=1..2]  : p=3 # " + std::to_string(rule->getId()) + "\n";
  EXPECT_EQ(out.str(), expected);
  std::ostringstream none;
  none << RuleSet();
  EXPECT_EQ(none.str(), "");
}

TEST_F(RuleSetTest, CoveragePasses) {
  ValueDistribution discrete;
  // The first rule's [a=1] is expected to take the 2 of the second pair as its positives.
  discrete[a_] = {{1, 0}, {2, 0}, {4, 0}, {0, 0}, {0, 0}, {0, 0}};
  rules_.coverage(discrete, NumericValueDistribution(), 10, 10);
  EXPECT_EQ(rules_.front().getComplex().getSelectorEvaluations().at(a_).positives_, 2);
  EventSet positives;
  positives.push_back(b_.event("0, 2.5"));
  // The one positive event has a=0 and x=2.5: it fails the first rule's [a=1], so that count falls
  // from 2 to 0, and meets the second rule's [x<=3], giving 1.
  rules_.selectorCoverage(positives, EventSet());
  EXPECT_EQ(rules_.front().getComplex().getSelectorEvaluations().at(a_).positives_, 0);
  EXPECT_EQ((++rules_.begin())->getComplex().getSelectorEvaluations().at(x_).positives_, 1);
}

}  // namespace
