/*
 * Tests Rule on its own: the unset values of a new rule and the statistics line, including very
 * large and infinite qualities. It also covers printing with an exception, fresh ids on copy and
 * assignment, compact complexes answering like whole ones, complexity, resetting, subsumption,
 * centers and the two coverage passes. The fixture gives a nominal a with three values, a linear c
 * with four and a continuous x. Every complex here is parsed against the layout these three
 * attributes make.
 */
#include "representation/Rule.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "representation/PreparedCoverage.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Weight table passed to every complexity call; the expected figures below are worked out for
// these values.
const int kDefaultWeights[7] = {4, 10, 2, 2, 1, 1, 2};

// Renders anything that has an operator<< into a string, so printed output can be compared as
// text.
template <typename T>
std::string printed(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Only the statistics line of a rule, without its complex.
std::string statistics(const Rule& rule) {
  std::ostringstream out;
  rule.printStatistics(out);
  return out.str();
}

// The rule's id as text, the tail that every printed rule ends with after '# '.
std::string id(const Rule& rule) { return std::to_string(rule.getId()); }

class RuleTest : public ::testing::Test {
 protected:
  RuleTest()
      : a_(b_.nominal("a", {"0", "1", "2"})),
        c_(b_.linear("c", {"p", "q", "r", "s"})),
        x_(b_.continuous("x")) {}

  ProblemBuilder b_;
  Attribute* a_;
  Attribute* c_;
  Attribute* x_;
};

// A fresh rule holds -1 in its counts and c, -1000 in q, no mark, an empty complex and no
// exception. Since no statistic is written while unset, it prints as nothing but ' # ' and its id.
TEST_F(RuleTest, NewRulesComputeNothing) {
  const Rule rule;
  EXPECT_EQ(rule.p, -1);
  EXPECT_EQ(rule.cx, -1);
  EXPECT_EQ(rule.c, -1.0);
  EXPECT_EQ(rule.q, -1000.0);
  EXPECT_FALSE(rule.isMarked());
  EXPECT_TRUE(rule.getComplex().isEmpty());
  EXPECT_FALSE(rule.hasException());
  EXPECT_EQ(rule.getException().getP(), -1);
  EXPECT_EQ(printed(rule), " # " + id(rule));
}

// Only the statistics that are set are written, in a fixed order, with q at three significant
// digits: 0.6666 becomes 0.667.
TEST_F(RuleTest, StatisticsLine) {
  Rule rule;
  rule.p = 12;
  rule.n = 0;
  rule.q = 0.6666;
  rule.cx = 4;
  EXPECT_EQ(statistics(rule), " : p=12,n=0,q=0.667,cx=4 # " + id(rule));
  // A rule with only n set writes only n.
  Rule onlyN;
  onlyN.n = 3;
  EXPECT_EQ(statistics(onlyN), " : n=3 # " + id(onlyN));
  Rule all;
  all.p = 0;
  all.np = 1;
  all.ep = 2;
  all.enp = 3;
  all.n = 4;
  all.en = 5;
  all.q = -1.0;
  all.npq = 10.0;
  all.eq = 1234.5;
  all.enpq = -10.0;  // not above -10: not written
  all.u = 6;
  all.cx = 7;
  all.c = 1.5;
  all.s = 0.0;
  // The fixed order is p, np, ep, enp, n, en, q, npq, eq, u, cx, c, s; eq 1234.5 at three digits
  // prints as 1.23e+03, and q -1 prints without decimals.
  EXPECT_EQ(statistics(all), " : p=0,np=1,ep=2,enp=3,n=4,en=5,q=-1,npq=10,eq=1.23e+03,u=6,cx=7,"
                             "c=1.5,s=0 # " + id(all));
  // The stream keeps the precision printStatistics set: a number written after it shows three
  // significant digits, 0.123456 as 0.123.
  std::ostringstream out;
  all.printStatistics(out);
  out << 0.123456;
  EXPECT_EQ(out.str().substr(out.str().size() - 5), "0.123");
}

// s, q and eq (read from qe) print at 3 digits unless those do not read back
// as a number: near the largest double they keep the digits that do.
TEST_F(RuleTest, FiguresNearTheLargestDoubleReadBack) {
  const double largest = std::numeric_limits<double>::max();
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.7949e308, "1.79e+308"},
      {1.7951e308, "1.795e+308"},  // 1.8e+308 is out of the number range
      {1.797e308, "1.797e+308"},
      {largest, "1.798e+308"},
      {1234.5, "1.23e+03"},
  };
  // Each value goes into q, eq and s together, and all three must print the same text.
  for (const Case& c : cases) {
    Rule rule;
    rule.q = c.value;
    rule.eq = c.value;
    rule.s = c.value;
    const std::string text = c.text;
    EXPECT_EQ(statistics(rule),
              " : q=" + text + ",eq=" + text + ",s=" + text + " # " + id(rule))
        << c.value;
  }
}

// Q(w) of a very large w can pass every double; "inf" does not read back,
// the largest double does.
TEST_F(RuleTest, QualitiesBeyondEveryDoubleReadBack) {
  Rule rule;
  // All four qualities set to infinity are expected to print exactly as the largest double does in
  // the cases above.
  rule.q = rule.npq = rule.eq = rule.enpq = std::numeric_limits<double>::infinity();
  EXPECT_EQ(statistics(rule),
            " : q=1.798e+308,npq=1.798e+308,eq=1.798e+308,enpq=1.798e+308 # " + id(rule));
}

TEST_F(RuleTest, PrintsComplexExceptionAndStatistics) {
  Rule rule(b_.complex<Complex>("[a=1][c=q..r]"));
  rule.p = 5;
  EXPECT_EQ(printed(rule), "[a=1] [c=q..r]  : p=5 # " + id(rule));
  rule.getException() = b_.complex<Complex>("[x<=3]");
  rule.getException().setN(2);
  // The exception prints after '|_' with its own counts, between the complex and the rule's
  // statistics.
  EXPECT_EQ(printed(rule), "[a=1] [c=q..r] |_ [x<=3] : n=2  : p=5 # " + id(rule));
}

// Consecutive rules take consecutive ids. A copy takes a new id and keeps content, statistics,
// mark, covered events and exception, but not the source's centers or selector evaluations.
// Assignment renumbers the target, even onto itself, and keeps the target's own centers and
// evaluations.
TEST_F(RuleTest, FreshIdsOnEveryCopy) {
  Rule first;
  Rule second;
  EXPECT_EQ(second.getId(), first.getId() + 1);
  Rule original(b_.complex<Complex>("[a=1]"));
  original.p = 4;
  original.n = 1;
  original.q = 0.5;
  original.setMarked(true);
  const Event covered = b_.event("1, p, 1");
  // coveredPositives holds pointers, so covered must outlive original and its copies; it does here
  // because all of them live to the end of the test.
  original.coveredPositives.push_back(&covered);
  original.getException() = b_.complex<Complex>("[x<=3]");
  original.getException().setP(2);
  original.getComplex().getSelectorEvaluations()[a_].positives_ = 4;
  original.computeCenters();

  const Rule copy(original);
  EXPECT_NE(copy.getId(), original.getId());
  EXPECT_EQ(copy, original);
  EXPECT_EQ(copy.p, 4);
  EXPECT_EQ(copy.q, 0.5);
  EXPECT_TRUE(copy.isMarked());
  EXPECT_EQ(copy.coveredPositives.size(), 1u);
  EXPECT_EQ(copy.getException().getP(), 2);
  EXPECT_TRUE(copy.centers.empty());
  EXPECT_TRUE(copy.getComplex().getSelectorEvaluations().empty());

  Rule target(b_.complex<Complex>("[c=p]"));
  target.getComplex().getSelectorEvaluations()[c_].negatives_ = 9;
  target.computeCenters();
  const unsigned before = target.getId();
  // The target's centers (three, one per attribute) and its evaluation for c_ were made before
  // this assignment and must still be there after it.
  target = original;
  EXPECT_GT(target.getId(), before);
  EXPECT_EQ(target, original);
  EXPECT_EQ(target.n, 1);
  EXPECT_EQ(target.centers.size(), 3u);  // kept
  EXPECT_EQ(target.getComplex().getSelectorEvaluations().count(c_), 1u);  // kept

  const unsigned selfBefore = target.getId();
  const Rule& self = target;
  target = self;  // assignment to itself
  EXPECT_GT(target.getId(), selfBefore);
  EXPECT_EQ(target, original);
  EXPECT_EQ(target.p, 4);
}

// A rule keeping its complex compact answers as one keeping it whole:
// equality and hash either way round, the measures, the positions, the
// coverage it prepares; copies and assignments keep the form of their
// source with fresh ids, and a use of the complex restores it.
TEST_F(RuleTest, CompactComplexesAnswerAsWholeOnes) {
  const Complex complex = b_.complex<Complex>("[a=0,2][c=q..r][x=1..4]");
  // Builds a rule from a CompactComplex filled from c; the Rule constructor empties the
  // CompactComplex it is given, as the checks at the end show.
  const auto compactRule = [](const Complex& c) {
    CompactComplex content;
    content.assign(c);
    return Rule(content);
  };
  Rule whole(complex);
  Rule compact = compactRule(complex);
  EXPECT_FALSE(whole.isCompact());
  EXPECT_TRUE(compact.isCompact());
  // Equality is checked both ways round, since a compact rule may be on either side of the
  // comparison.
  EXPECT_TRUE(compact == whole && whole == compact);
  EXPECT_EQ(compact.contentHash(), whole.contentHash());
  EXPECT_NE(compact, Rule(b_.complex<Complex>("[a=0,2][c=q..r]")));
  EXPECT_EQ(compact.conditionLayout(), whole.conditionLayout());
  EXPECT_EQ(compact.conditionSelectors(), 3u);
  EXPECT_EQ(compact.conditionAverageCost(), whole.conditionAverageCost());
  EXPECT_EQ(compact.conditionComplexity(kDefaultWeights),
            whole.conditionComplexity(kDefaultWeights));
  EXPECT_EQ(compact.complexity(kDefaultWeights), whole.complexity(kDefaultWeights));
  EXPECT_EQ(compact.numSelectors(), whole.numSelectors());
  EXPECT_EQ(compact.conditionByteCount(), whole.conditionByteCount());
  std::vector<SelectorPositions::const_iterator> mine;
  std::vector<SelectorPositions::const_iterator> theirs;
  compact.conditionPositions(mine);
  whole.conditionPositions(theirs);
  EXPECT_EQ(mine, theirs);
  PreparedCoverage coverage;
  compact.prepareCoverage(coverage);
  // The event '2, q, 3' meets [a=0,2], [c=q..r] and [x=1..4]; '1, q, 3' fails [a=0,2].
  EXPECT_TRUE(coverage.covers(b_.event("2, q, 3"), false, false));
  EXPECT_FALSE(coverage.covers(b_.event("1, q, 3"), false, false));

  const Rule copy(compact);
  EXPECT_TRUE(copy.isCompact());
  EXPECT_NE(copy.getId(), compact.getId());
  EXPECT_EQ(copy, whole);
  Rule target(b_.complex<Complex>("[c=p]"));
  // Assignment takes the form of its source: the target is compact after a compact rule is
  // assigned, whole after a whole one.
  target = compact;
  EXPECT_TRUE(target.isCompact());
  EXPECT_EQ(target, whole);
  target = whole;
  EXPECT_FALSE(target.isCompact());
  EXPECT_EQ(target, compact);

  // Setting c to any drops its selector from both rules; compact then prints without [c=q..r]
  // below, and the two rules still compare equal.
  compact.setConditionAny(compact.conditionLayout()->find(c_));
  whole.setConditionAny(whole.conditionLayout()->find(c_));
  EXPECT_EQ(compact, whole);

  // Selectors edited one by one: in the scratch complex while compact.
  Complex scratch(b_.layout());
  // A range selector gets its upper bound lowered to 2 and a discrete one loses the first bit of
  // its block. So [x=1..4] becomes [x=1..2] and [a=0,2] becomes [a=2], while c's first value p is
  // not in q..r and that selector stays as it was.
  const auto narrow = [](Complex& c, SelectorPositions::const_iterator pos) {
    if (pos->second.isContinuous) {
      c.getRanges()[pos->second.rangeIndex].setUpper(2);
    } else {
      c.getBits().clearBit(pos->second.firstBit);
    }
  };
  Rule editedCompact = compactRule(complex);
  Rule editedWhole(complex);
  // One position list serves both rules, since the earlier check showed both rules give the same
  // positions.
  editedCompact.conditionPositions(mine);
  editedCompact.editSelectors(mine, scratch, narrow);
  editedWhole.editSelectors(mine, scratch, narrow);
  EXPECT_TRUE(editedCompact.isCompact());
  EXPECT_EQ(editedCompact, editedWhole);
  EXPECT_EQ(printed(editedWhole.getComplex()), "[a=2] [c=q..r] [x=1..2] ");
  // The scratch complex is left blank after the edits, equal to a fresh complex over the layout.
  EXPECT_EQ(scratch, Complex(b_.layout()));
  EXPECT_EQ(printed(compact.getComplex()), "[a=0,2] [x=1..4] ");
  EXPECT_FALSE(compact.isCompact());

  CompactComplex content;
  content.assign(complex);
  // Rule() takes an id, so made is expected to take the next one; renew takes one more after that
  // and resets p to -1.
  const unsigned before = Rule().getId();
  Rule made(content);
  EXPECT_EQ(made.getId(), before + 1);
  EXPECT_TRUE(made.isCompact());
  EXPECT_TRUE(content.empty());
  // The constructor emptied content, so it is refilled before renew.
  content.assign(b_.complex<Complex>("[x=2..3]"));
  made.p = 3;
  made.renew(content);
  EXPECT_EQ(made.getId(), before + 2);
  EXPECT_EQ(made.p, -1);
  EXPECT_EQ(printed(made.getComplex()), "[x=2..3] ");
}

// complexity() returns the figure and stores it in cx; an exception adds twice its own figure, 14
// + 2 * 7 = 28, and adds one selector to the count.
TEST_F(RuleTest, ComplexityAndSelectors) {
  Rule rule(b_.complex<Complex>("[a=1][x=1..2]"));
  EXPECT_EQ(rule.complexity(kDefaultWeights), (1 + 2 + 4) + (3 + 4));
  EXPECT_EQ(rule.cx, 14);
  EXPECT_EQ(rule.numSelectors(), 2);
  rule.getException() = b_.complex<Complex>("[c=p]");
  EXPECT_EQ(rule.complexity(kDefaultWeights), 14 + 2 * (3 + 4));
  EXPECT_EQ(rule.numSelectors(), 3);
}

// Counts go back to -1, c-like measures to -1.0 and qualities such as enpq to -1000; the
// exception's counts are reset only once the exception holds a complex.
TEST_F(RuleTest, ResetStatistics) {
  Rule rule(b_.complex<Complex>("[a=1]"));
  rule.p = 3;
  rule.s = 2.0;
  rule.enpq = 0.5;
  rule.getException().setP(3);
  rule.getException().setN(1);
  rule.resetStatistics();
  EXPECT_EQ(rule.p, -1);
  EXPECT_EQ(rule.s, -1.0);
  EXPECT_EQ(rule.enpq, -1000.0);
  // Without an exception part its counts stay.
  EXPECT_EQ(rule.getException().getP(), 3);
  rule.getException() = b_.complex<Complex>("[c=p]");
  rule.resetStatistics();
  EXPECT_EQ(rule.getException().getP(), -1);
  EXPECT_EQ(rule.getException().getN(), -1);
}

// A rule is subsumed by any rule at least as general, itself included.
TEST_F(RuleTest, Subsumption) {
  const Rule general(b_.complex<Complex>("[a=0,1]"));
  const Rule special(b_.complex<Complex>("[a=1][c=p..q]"));
  EXPECT_TRUE(special.isSubsumedBy(general));
  EXPECT_FALSE(general.isSubsumedBy(special));
  EXPECT_TRUE(special.isSubsumedBy(special));

  Rule withException = general;
  withException.getException() = b_.complex<Complex>("[c=r]");
  // Nothing special covers falls into the exception.
  EXPECT_TRUE(special.isSubsumedBy(withException));
  const Rule overlapping(b_.complex<Complex>("[a=1][c=q..r]"));
  // overlapping's [c=q..r] lets c=r through, which general's exception [c=r] takes out, so it is
  // not subsumed; with the same exception it is.
  EXPECT_FALSE(overlapping.isSubsumedBy(withException));
  Rule sameException = overlapping;
  sameException.getException() = b_.complex<Complex>("[c=r]");
  EXPECT_TRUE(sameException.isSubsumedBy(withException));
}

TEST_F(RuleTest, Centers) {
  Rule empty(b_.complex<Complex>("[a=1]"));
  // With no covered events every attribute still gets a center: a's holds all of its value bits,
  // c's value is 0.
  EXPECT_TRUE(empty.computeCenters());
  ASSERT_EQ(empty.centers.size(), 3u);
  const Complex& aCenter = empty.centers.at(a_).complex;
  EXPECT_TRUE(aCenter.getBits().allSet(0, 2));
  EXPECT_TRUE(aCenter.getBits().noneSet(4, 7));  // other attributes cleared
  EXPECT_EQ(empty.centers.at(c_).value, 0.0);

  EventSet covered;
  for (const char* row :
       {"1, p, 1", "2, s, 1", "1, q, 1", "2, q, 1", "?, ?, 1", "0, N/A, 1", "*, *, 1"}) {
    covered.push_back(b_.event(row));
  }
  // The covered events are set directly here, not found by a coverage pass.
  Rule rule(b_.complex<Complex>(""));
  for (const Event& e : covered) rule.coveredPositives.push_back(&e);
  EXPECT_TRUE(rule.computeCenters());
  const BitVector& bits = rule.centers.at(a_).complex.getBits();
  // Values 1 and 2 tie at two events each; "?" and "*" are not counted
  // (a "*" would otherwise count as the first value).
  EXPECT_EQ(bits.toString().substr(0, 3), "011");
  // Offsets + 1 of p, s, q, q: (1 + 4 + 2 + 2) / 4; "?", "N/A" and "*"
  // skipped.
  EXPECT_DOUBLE_EQ(rule.centers.at(c_).value, 2.25);
  EXPECT_EQ(rule.centers.at(x_).value, 0.0);
}

// coverage returns a pair of counts for the whole rule and records each selector's negatives.
// selectorCoverage then recounts from events: both events pass [a=1], giving 2, and only '1, p, 1'
// also passes [c=p..q], giving a cumulative 1.
TEST_F(RuleTest, CoverageRecordsSelectorStatistics) {
  Rule rule(b_.complex<Complex>("[a=1][c=p..q]"));
  ValueDistribution discrete;
  discrete[a_] = {{1, 1}, {5, 2}, {3, 3}, {0, 0}, {0, 0}, {0, 0}};
  discrete[c_] = {{2, 0}, {1, 4}, {7, 7}, {7, 7}, {0, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(rule.coverage(discrete, NumericValueDistribution(), 10, 10), std::make_pair(3u, 2u));
  EXPECT_EQ(rule.getComplex().getSelectorEvaluations().at(c_).negatives_, 4);

  EventSet positives;
  positives.push_back(b_.event("1, p, 1"));
  positives.push_back(b_.event("1, s, 1"));
  rule.selectorCoverage(positives, EventSet());
  EXPECT_EQ(rule.getComplex().getSelectorEvaluations().at(a_).positives_, 2);
  EXPECT_EQ(rule.getComplex().getSelectorEvaluations().at(c_).cumulative_positives_, 1);
}

TEST_F(RuleTest, RevisionId) {
  // rfind from position 0 checks that the revision text starts with the given prefix.
  EXPECT_EQ(std::string(ruleRevisionId()).rfind("$Id: Rule.cpp,v ", 0), 0u);
}

}  // namespace
