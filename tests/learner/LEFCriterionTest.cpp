/*
 * Checks computeQ and the criterion classes that rank rules by one statistic each: how a criterion
 * prints, trims a star to a tolerance band around its best value, picks, sorts and partitions
 * rules, and counts positives, negatives and new positives over events. StarTest builds stars of
 * identical rules that differ only in one statistic set by hand through a member pointer, so each
 * criterion sees nothing but that value. CountTest splits a small weighted event list into
 * positives and negatives for one run, and its rules are built over that run's selector layout.
 * The last test checks that counts made through CountingTables match counts made over the events
 * directly.
 */
#include "learner/LEFCriterion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Every row uses total weights P = N = 10. The table shows that any row with p = 0 gives -1
// whatever the weight, and that a weight of -1.0 gives the same value as weight 0 in the rows
// where both appear.
TEST(ComputeQTest, QualityTable) {
  const struct {
    unsigned p, n;
    double w, q;
  } cases[] = {
      {5, 0, 0.5, 0.5},   {5, 0, 0.0, 1.0},   {5, 0, 1.0, 0.5},
      {5, 0, 0.25, std::pow(0.5, 0.25)},       {2, 8, 0.5, -0.12},
      {2, 8, 0.7, -1.0},  {2, 8, 0.0, -0.6},  {2, 8, -1.0, -0.6},
      {0, 0, 0.5, -1.0},  {0, 3, 0.0, -1.0},  {0, 3, -1.0, -1.0}, {0, 3, 0.7, -1.0},
  };
  for (const auto& c : cases) {
    // The tolerance is 1e-12, so each expected value must be exact up to rounding, including the
    // std::pow entry.
    EXPECT_NEAR(computeQ(10, 10, c.p, c.n, c.w), c.q, 1e-12)
        << "p=" << c.p << " n=" << c.n << " w=" << c.w;
  }
  // The same row again, this time against a rounded decimal: 0.5 to the power 0.25 is about
  // 0.8409.
  EXPECT_NEAR(computeQ(10, 10, 5, 0, 0.25), 0.8409, 1e-4);
}

// Covers totals of zero. The rows show that with N = 0 the value depends only on coverage: 4 of 10
// gives 0.4 at weight 0.5, and 0.4 to the power 0.7 at weight 0.7. With P = 0, any rule that
// covers a positive counts as fully covering and scores 1.0.
TEST(ComputeQTest, RunsWithoutPositiveOrNegativeWeightGiveNumbers) {
  const struct {
    unsigned P, N, p, n;
    double w, q;
  } cases[] = {
      {10, 0, 4, 0, 0.5, 0.4},  // no negative weight: fully consistent
      {10, 0, 4, 0, 0.0, 1.0},
      {10, 0, 4, 0, 0.7, std::pow(0.4, 0.7)},
      {0, 5, 0, 2, 0.5, -1.0},
      {0, 5, 2, 0, 0.5, 1.0},   // no positive weight: coverage counts as complete
      {0, 0, 1, 1, 0.5, 1.0},
  };
  for (const auto& c : cases) {
    const double q = computeQ(c.P, c.N, c.p, c.n, c.w);
    // A zero total must not reach a division that yields NaN. NaN would also fail EXPECT_NEAR, but
    // this check names the cause.
    EXPECT_FALSE(std::isnan(q));
    EXPECT_NEAR(q, c.q, 1e-12) << c.P << " " << c.N << " " << c.p << " " << c.n;
  }
}

// A tolerance inside [0, 1], including both ends, is printed after the name. A tolerance of 1.5 or
// -1.0 prints the bare name.
TEST(LEFCriterionTest, PrintedWithTheToleranceOnlyWhenWithinZeroAndOne) {
  const struct {
    double tolerance;
    const char* text;
  } cases[] = {{0.3, "MaxQ, 0.3"}, {1.0, "MaxQ, 1"},   {0.0, "MaxQ, 0"},
               {1.5, "MaxQ"},      {-1.0, "MaxQ"}, {0.123456, "MaxQ, 0.123456"}};
  for (const auto& c : cases) {
    // At a report's 4 digits, a tolerance is still written as itself.
    std::ostringstream out;
    // With the stream at 4 significant digits, 0.123456 would appear as 0.1235 if the criterion
    // used the stream's precision. The expected text rules that out.
    out.precision(4);
    out << LEFCriterionMaxQ(c.tolerance);
    EXPECT_EQ(out.str(), c.text);
  }
}

// Stars of rules whose statistics are set by hand.
class StarTest : public ::testing::Test {
 protected:
  // Two nominal attributes, so the "[color=red]" rules and the "[size=s]" exceptions can be
  // parsed.
  StarTest() {
    color_ = b_.nominal("color", {"red", "green", "blue"});
    size_ = b_.nominal("size", {"s", "m", "l"});
  }

  // One rule per value, the statistic written through `field`.
  template <typename T>
  RuleSet star(T Rule::*field, const std::vector<T>& values) {
    // Each rule has the same complex, so trimming, sorting and picking can only tell the rules
    // apart by the statistic written through `field`.
    RuleSet rules;
    for (T v : values) {
      // Each built rule has its own id. Later tests use getId to check whether rules were moved or
      // copied.
      rules.push_back(b_.rule("[color=red]"));
      rules.back().*field = v;
    }
    return rules;
  }

  template <typename T>
  static std::vector<T> values(const RuleSet& rules, T Rule::*field) {
    std::vector<T> result;
    for (const Rule& r : rules) result.push_back(r.*field);
    return result;
  }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
};

TEST_F(StarTest, TrimKeepsTheToleranceBandOfTheBestValue) {
  {
    // With best 10 and tolerance 0.3, the cut is 10 - 0.3 * 10 = 7. The rules at 10, 8 and 7 stay
    // and the rule at 6 goes. trim returns true in this case.
    RuleSet s = star(&Rule::np, {10, 8, 7, 6});
    EXPECT_TRUE(LEFCriterionMaxNewPositives(0.3).trim(s));
    EXPECT_EQ(values(s, &Rule::np), (std::vector<int>{10, 8, 7}));
  }
  {
    // For a Min criterion the band reaches upward: best 4, cut 4 + 0.25 * 4 = 5, so 6 is dropped.
    RuleSet s = star(&Rule::n, {4, 5, 6});
    LEFCriterionMinNegatives(0.25).trim(s);
    EXPECT_EQ(values(s, &Rule::n), (std::vector<int>{4, 5}));
  }
  {
    // Tolerance 0 keeps exactly the best value, in order.
    RuleSet s = star(&Rule::p, {3, 5, 1, 5});
    LEFCriterionMaxPositives(0.0).trim(s);
    EXPECT_EQ(values(s, &Rule::p), (std::vector<int>{5, 5}));
  }
  {
    // Best value 0: every non-negative value stays for a Max criterion...
    RuleSet s = star(&Rule::np, {0, 0, -1});
    LEFCriterionMaxNewPositives(0.9).trim(s);
    EXPECT_EQ(values(s, &Rule::np), (std::vector<int>{0, 0}));
  }
  {
    // ... and only the zeros for a Min criterion.
    RuleSet s = star(&Rule::n, {2, 0, 1, 0});
    LEFCriterionMinNegatives(0.9).trim(s);
    EXPECT_EQ(values(s, &Rule::n), (std::vector<int>{0, 0}));
  }
  {
    // Tolerance 1: a Min criterion keeps up to twice the best.
    RuleSet s = star(&Rule::n, {2, 4, 5});
    LEFCriterionMinNegatives(1.0).trim(s);
    EXPECT_EQ(values(s, &Rule::n), (std::vector<int>{2, 4}));
  }
  RuleSet empty;
  // Trimming an empty star returns true and leaves it empty.
  EXPECT_TRUE(LEFCriterionMaxQ(0.3).trim(empty));
  EXPECT_TRUE(empty.empty());
}

// Tolerance 0.3 on a best of 10 gives a cut of 7. The rules at 6 and 2 go to `removed`, after the
// rule already there.
TEST_F(StarTest, TrimMovesTheCutRulesToTheRemovedList) {
  RuleSet s = star(&Rule::np, {6, 10, 2, 8, 7});
  RuleSet removed = star(&Rule::np, {1});
  std::vector<unsigned> ids;
  for (const Rule& rule : s) ids.push_back(rule.getId());
  EXPECT_TRUE(LEFCriterionMaxNewPositives(0.3).trim(s, &removed));
  EXPECT_EQ(values(s, &Rule::np), (std::vector<int>{10, 8, 7}));
  // Moved, not copied: the rules keep their ids, in their star order.
  EXPECT_EQ(values(removed, &Rule::np), (std::vector<int>{1, 6, 2}));
  // The second entry of `removed` is the first rule of the star, the one with np 6. The last entry
  // is the third rule, the one with np 2.
  EXPECT_EQ(std::next(removed.begin())->getId(), ids[0]);
  EXPECT_EQ(removed.back().getId(), ids[2]);
}

// The width uses the size of the best value, so negative bests still give a band that contains
// them.
TEST_F(StarTest, TrimNeverEmptiesAStarWhateverTheSigns) {
  {
    // No rule covers a positive: q = -1 everywhere, t = -1.3.
    RuleSet s = star(&Rule::q, {-1.0, -1.0, -1.0});
    LEFCriterionMaxQ(0.3).trim(s);
    EXPECT_EQ(s.size(), 3u);
  }
  {
    // Best -0.5 gives a cut of -0.5 - 0.3 * 0.5 = -0.65. So -0.6 stays and -1.0 goes.
    RuleSet s = star(&Rule::q, {-0.5, -1.0, -0.6});
    LEFCriterionMaxQ(0.3).trim(s);
    EXPECT_EQ(values(s, &Rule::q), (std::vector<double>{-0.5, -0.6}));
  }
  {
    // Significance not counted yet: the best rule stays.
    RuleSet s = star(&Rule::s, {-1.0, -1.0});
    // Best -1 with tolerance 0.5 gives a cut of -1.5, so both rules at -1 stay.
    LEFCriterionMaxSignificance(0.5).trim(s);
    EXPECT_EQ(s.size(), 2u);
  }
  {
    // Negative attribute costs: the band reaches up from the best, t = -2.
    ProblemBuilder b;
    const std::vector<std::string> ab = {"a", "b"};
    for (int cost : {-3, -4, -1}) {
      // Each attribute gets its own two-value nominal domain, named after the size of its cost.
      Domain* d = b.domain(DOMAIN_NOMINAL, "d" + std::to_string(-cost));
      for (const std::string& v : ab) d->addValue(v);
      // The third argument is the attribute's cost. Here the costs are -3, -4 and -1.
      b.attribute("c" + std::to_string(-cost), d, cost);
    }
    RuleSet s = b.rules({"[c3=a]", "[c4=a]", "[c1=a]"});
    KyRun run;
    EventSet none;
    LEFCriterionMinCost cost(0.5);
    // The event sets are empty: cost is computed from the rule's attributes, not from events.
    cost.evaluateStar(s, none, none, run, nullptr, false, false, false, false);
    EXPECT_EQ(values(s, &Rule::c), (std::vector<double>{-3.0, -4.0, -1.0}));
    // The best (lowest) cost is -4, so the cut is -4 + 0.5 * 4 = -2. The rule at -1 is dropped.
    cost.trim(s);
    EXPECT_EQ(values(s, &Rule::c), (std::vector<double>{-3.0, -4.0}));
  }
  {
    // A negative tolerance keeps the best rule too.
    RuleSet s = star(&Rule::np, {10, 9, 7});
    // A negative tolerance acts like its size. -0.2 on a best of 10 gives a cut of 8, and -0.25 on
    // a best of 4 gives a cut of 5, the same as the positive case above.
    LEFCriterionMaxNewPositives(-0.2).trim(s);
    EXPECT_EQ(values(s, &Rule::np), (std::vector<int>{10, 9}));
    RuleSet m = star(&Rule::n, {4, 5, 6});
    LEFCriterionMinNegatives(-0.25).trim(m);
    EXPECT_EQ(values(m, &Rule::n), (std::vector<int>{4, 5}));
  }
}

TEST_F(StarTest, BestSortAndBetter) {
  RuleSet s = star(&Rule::np, {3, 7, 7, 1});
  const LEFCriterionMaxNewPositives maxNp(0.0);
  // best returns the first of tied rules, not the last.
  EXPECT_EQ(maxNp.best(s), std::next(s.begin()));  // the first of the 7s
  EXPECT_TRUE(maxNp.better(*std::next(s.begin()), s.front()));
  // better is strict: two rules with equal np are not better than each other.
  EXPECT_FALSE(maxNp.better(*std::next(s.begin()), *std::next(s.begin(), 2)));
  // The call operator returns true when its first rule ranks below its second. Here 3 comes before
  // 7.
  EXPECT_TRUE(maxNp(s.front(), *std::next(s.begin())));

  const unsigned firstSeven = std::next(s.begin())->getId();
  // sortStar puts the highest np last and keeps tied rules in their star order. The id check shows
  // the rules themselves moved, not copies of them.
  maxNp.sortStar(s);
  EXPECT_EQ(values(s, &Rule::np), (std::vector<int>{1, 3, 7, 7}));
  EXPECT_EQ(std::next(s.begin(), 2)->getId(), firstSeven);  // stable, no copies

  RuleSet n = star(&Rule::n, {3, 1, 1});
  const LEFCriterionMinNegatives minN(0.0);
  EXPECT_EQ(minN.best(n), std::next(n.begin()));
  EXPECT_TRUE(minN.better(*std::next(n.begin()), n.front()));
  // For MinNegatives, sortStar leaves n ascending, so the fewest negatives come first.
  minN.sortStar(n);
  EXPECT_EQ(values(n, &Rule::n), (std::vector<int>{1, 1, 3}));

  RuleSet empty;
  // best on an empty star returns end, and sorting an empty star must simply do nothing.
  EXPECT_EQ(maxNp.best(empty), empty.end());
  maxNp.sortStar(empty);
}

TEST_F(StarTest, PartitionGathersTheBandInFrontByExchangingContents) {
  RuleSet s = star(&Rule::np, {3, 5});
  const unsigned firstId = s.front().getId();
  const unsigned secondId = s.back().getId();
  // With tolerance 0 only the 5 is in the band. It must move in front of the 3, and the returned
  // boundary is the first rule outside the band.
  const auto boundary = LEFCriterionMaxNewPositives(0.0).partition(s.begin(), s.end());
  EXPECT_EQ(values(s, &Rule::np), (std::vector<int>{5, 3}));
  EXPECT_EQ(boundary, std::next(s.begin()));
  // Neither position keeps the rule that held the front id. The contents were exchanged, not the
  // rule objects swapped.
  EXPECT_NE(s.front().getId(), firstId);
  EXPECT_NE(s.front().getId(), secondId);
  EXPECT_NE(s.back().getId(), secondId);

  // Rules already in place keep their ids; only failing rules that must
  // trade places are exchanged.
  RuleSet ordered = star(&Rule::np, {9, 8, 2});
  std::vector<unsigned> ids;
  for (const Rule& r : ordered) ids.push_back(r.getId());
  // Tolerance 0.3 on a best of 9 gives a cut of 6.3. The band 9, 8 is already in front, so nothing
  // is exchanged and every id is unchanged.
  const auto end = LEFCriterionMaxNewPositives(0.3).partition(ordered.begin(), ordered.end());
  EXPECT_EQ(end, std::next(ordered.begin(), 2));
  std::vector<unsigned> after;
  for (const Rule& r : ordered) after.push_back(r.getId());
  EXPECT_EQ(after, ids);

  RuleSet mixed = star(&Rule::n, {6, 1, 7, 2, 1});
  // Best 1 with tolerance 1 gives a cut of 2, so three of the five rules (1, 2, 1) are in the
  // band. Their order in front is not fixed, so they are sorted before the comparison.
  const auto band = LEFCriterionMinNegatives(1.0).partition(mixed.begin(), mixed.end());
  const std::vector<int> all = values(mixed, &Rule::n);
  std::vector<int> front(all.begin(), all.begin() + std::distance(mixed.begin(), band));
  std::sort(front.begin(), front.end());
  EXPECT_EQ(front, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(mixed.size(), 5u);

  // An empty range returns its own begin.
  EXPECT_EQ(LEFCriterionMaxQ(0.0).partition(mixed.begin(), mixed.begin()), mixed.begin());
}

TEST_F(StarTest, MinComplexityOrdersByTheComplexAndCutsByTheStoredValue) {
  // This criterion never evaluates anything. It is used only at the end, to show that orderValue
  // does not depend on the run's weights.
  const LEFCriterionMinComplexity plain(0.0);
  KyRun run;
  EventSet none;
  // A: [color=red] with exception [size=s]; B: [color=red][size=s].
  RuleSet s;
  s.push_back(b_.rule("[color=red][size=s]"));
  s.push_back(b_.rule("[color=red]"));
  s.back().getException() = b_.complex<ComplexException>("[size=s]");
  LEFCriterionMinComplexity criterion(0.0);
  // evaluateStar fills cx from the run's complexity weights. The rule with an exception part gets
  // the higher cx.
  criterion.evaluateStar(s, none, none, run, nullptr, false, false, false, false);
  const Rule& b = s.front();
  const Rule& a = s.back();
  ASSERT_GT(a.cx, b.cx);  // the exception counts twice
  // A has the higher stored cx, yet the lower orderValue. best and sortStar go by orderValue, so A
  // is picked and sorted to the front.
  ASSERT_LT(criterion.orderValue(a), criterion.orderValue(b));
  EXPECT_EQ(criterion.best(s), std::next(s.begin()));
  criterion.sortStar(s);
  EXPECT_TRUE(s.front().hasException());
  // t is A's stored cx, which B's stays below.
  criterion.trim(s);
  // With tolerance 0 the cut equals A's cx. B's cx is lower, so it passes a Min band and both
  // rules stay.
  EXPECT_EQ(s.size(), 2u);

  // The weights are the run's.
  run.complexity_weights_ = {{0, 0, 0, 0, 0, 0, 0}};
  criterion.evaluateStar(s, none, none, run, nullptr, false, false, false, false);
  EXPECT_EQ(values(s, &Rule::cx), (std::vector<int>{0, 0}));
  EXPECT_GT(plain.orderValue(s.front()), 0.0);
}

TEST_F(StarTest, MinCostIsComputedWhileBelowOne) {
  KyRun run;
  EventSet none;
  // A rule with an empty complex has no selector, so its cost is 0.
  RuleSet s = b_.rules({""});
  LEFCriterionMinCost cost(0.0);
  EXPECT_TRUE(cost.evaluateRule(s.front(), none, none, run, nullptr, false, false, false, false));
  EXPECT_EQ(s.front().c, 0.0);
  s.front().getComplex() = b_.complex<Complex>("[color=red]");
  // The stored 0 is not kept as final: the same call without force recomputes and gives 1 for the
  // new selector.
  cost.evaluateRule(s.front(), none, none, run, nullptr, false, false, false, false);
  EXPECT_EQ(s.front().c, 1.0);  // builder attributes cost 1
}

// Counting over the events of a split weather problem.
class CountTest : public ::testing::Test {
 protected:
  // In a row, "?" marks an unknown value and "*" another special value. The numbers after "|" set
  // the event's count and weight, which decide p, n and s below.
  CountTest() {
    color_ = b_.nominal("color", {"red", "green", "blue"});
    size_ = b_.nominal("size", {"s", "l"});
    b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
    // The positives are counts 2, 1, 1 and 1, which add to 5. The negatives are 3, 1 and 1, which
    // also add to 5. The totals set next match these.
    EXPECT_TRUE(b_.split({"red, s, yes | 2 0.5", "red, ?, yes", "red, l, yes", "green, s, yes",
                          "red, s, no | 3", "red, ?, no", "blue, *, no"},
                         run_, positives_, negatives_));
    run_.total_positive_weight_ = 5;
    run_.total_negative_weight_ = 5;
  }

  // A rule over the run's own layout.
  Rule rule(const std::string& selectors) { return b_.rule(selectors, &run_.selector_positions_); }

  ProblemBuilder b_;
  Attribute* color_;
  Attribute* size_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
};

TEST_F(CountTest, PositivesStrictNegativesLenient) {
  Rule r = rule("[size=s]");
  const LEFCriterionMaxPositives positives(0.0);
  // The arguments after the uncovered list are keepPositives, keepNegatives, estimates, force and
  // significance. Here keepPositives is set, so the covered list is filled.
  EXPECT_TRUE(positives.countPositives(r, positives_, negatives_, run_, nullptr, true, false,
                                       false, false, false));
  // "red, ?" is not counted for p; weights, not events, are summed.
  EXPECT_EQ(r.p, 3);
  EXPECT_EQ(r.coveredPositives.size(), 2u);
  EXPECT_DOUBLE_EQ(r.s, 2 * 0.5 + 1.0);
  EXPECT_TRUE(positives.countNegatives(r, positives_, negatives_, run_, nullptr, false, true,
                                       false, false));
  // "?" and "*" negatives count.
  EXPECT_EQ(r.n, 5);
  EXPECT_EQ(r.coveredNegatives.size(), 3u);

  // Known values are counted again only when asked.
  EXPECT_FALSE(positives.countPositives(r, positives_, negatives_, run_, nullptr, false, false,
                                        false, false, false));
  EXPECT_FALSE(positives.countPositives(r, positives_, negatives_, run_, nullptr, true, false,
                                        false, false, false));  // list already filled
  r.coveredPositives.clear();
  // An empty list counts as not yet filled, so the same call counts again.
  EXPECT_TRUE(positives.countPositives(r, positives_, negatives_, run_, nullptr, true, false,
                                       false, false, false));
  // The force flag alone makes it count again.
  EXPECT_TRUE(positives.countPositives(r, positives_, negatives_, run_, nullptr, false, false,
                                       false, true, false));
  r.s = -1.0;
  // With s reset to -1, the significance flag makes the statistics count again.
  EXPECT_TRUE(positives.countPositives(r, positives_, negatives_, run_, nullptr, false, false,
                                       false, false, true));
}

TEST_F(CountTest, ExceptionPartTakesItsShare) {
  Rule r = rule("[color=red]");
  // The exception is built over the same selector positions as the rule, so it is matched against
  // the same layout.
  r.getException() = b_.complex<ComplexException>("[size=s]", &run_.selector_positions_);
  const LEFCriterionMaxPositives criterion(0.0);
  criterion.countPositives(r, positives_, negatives_, run_, nullptr, false, false, false, false,
                           false);
  criterion.countNegatives(r, positives_, negatives_, run_, nullptr, false, false, false, false);
  // Positives: red/s (weight 2) falls into the exception; red/l and red/?
  // count, the unknown size being outside the exception when tested
  // strictly.
  EXPECT_EQ(r.getException().getP(), 2);
  EXPECT_EQ(r.p, 2);
  // Negatives: red/s (3) and red/? (leniently inside the exception) go to it.
  EXPECT_EQ(r.getException().getN(), 4);
  EXPECT_EQ(r.n, 0);
}

TEST_F(CountTest, NewPositivesNeedTheUncoveredList) {
  Rule r = rule("[size=s]");
  const LEFCriterionMaxNewPositives criterion(0.0);
  // Without an uncovered list, new positives cannot be counted. The call returns false and np
  // stays at -1.
  EXPECT_FALSE(criterion.countNewPositives(r, positives_, negatives_, run_, nullptr, false,
                                           false, false, false));
  EXPECT_EQ(r.np, -1);
  EventSetPtr uncovered;
  uncovered.push_back(&positives_[3]);  // green, s
  uncovered.push_back(&positives_[1]);  // red, ?
  // Of the two uncovered events, only "green, s" matches [size=s] strictly. "red, ?" has an
  // unknown size, so np = 1.
  EXPECT_TRUE(criterion.countNewPositives(r, positives_, negatives_, run_, &uncovered, true,
                                          false, false, false));
  EXPECT_EQ(r.np, 1);
  EXPECT_EQ(r.coveredNewPositives, (CoveredEvents{&positives_[3]}));
  // With keepPositives it always counts again.
  EXPECT_TRUE(criterion.countNewPositives(r, positives_, negatives_, run_, &uncovered, true,
                                          false, false, false));
  // Without keepPositives, the np already stored is reused and the call returns false.
  EXPECT_FALSE(criterion.countNewPositives(r, positives_, negatives_, run_, &uncovered, false,
                                           false, false, false));
}

TEST_F(CountTest, EstimatesComeFromTheValueTables) {
  unsigned P = 0;
  unsigned N = 0;
  // Builds the per-value count tables from the events and returns the positive and negative totals
  // in P and N.
  ASSERT_TRUE(computeValueDistributions(positives_, negatives_, run_.value_distribution_,
                                        run_.numeric_value_distribution_, P, N));
  run_.total_positive_weight_ = P;
  run_.total_negative_weight_ = N;
  run_.uncovered_value_distribution_ = run_.value_distribution_;
  // The uncovered table starts as a copy of the full one, then the value s is left with a single
  // positive.
  run_.uncovered_value_distribution_.at(size_)[0].first = 1;  // s: one positive left
  Rule r = rule("[size=s]");
  const LEFCriterionMaxPositives criterion(0.0);
  // The third flag after the list asks for estimates. These are read from the value tables, not
  // from the events.
  EXPECT_TRUE(criterion.countPositives(r, positives_, negatives_, run_, nullptr, false, false,
                                       true, false, false));
  // Value s has 3 positives ("red, s" 2 and "green, s" 1) and 3 negatives ("red, s" 3). The
  // estimates are also written into p and n.
  EXPECT_EQ(r.ep, 3);
  EXPECT_EQ(r.en, 3);
  EXPECT_EQ(r.p, 3);
  EXPECT_EQ(r.n, 3);
  EXPECT_EQ(r.s, -1.0);  // untouched by estimates
  LEFCriterionMaxEstimatedNewPositivesQ enpq(0.0);
  EXPECT_TRUE(enpq.evaluateRule(r, positives_, negatives_, run_, nullptr, false, false, false,
                                false));
  // enp comes from the uncovered table, where the value s now has 1 positive. enpq is then Q of 1
  // positive and 3 negatives.
  EXPECT_EQ(r.enp, 1);
  EXPECT_DOUBLE_EQ(r.enpq, computeQ(P, N, 1, 3, 0.5));
  // A known value is not recomputed on force alone.
  r.enpq = 0.25;
  EXPECT_FALSE(enpq.evaluateRule(r, positives_, negatives_, run_, nullptr, false, false, false,
                                 true));
  EXPECT_EQ(r.enpq, 0.25);
}

TEST_F(CountTest, QCriteriaReuseKnownValuesUnlessAsked) {
  Rule r = rule("[color=red]");
  LEFCriterionMaxQ maxQ(0.0);
  EXPECT_TRUE(maxQ.evaluateRule(r, positives_, negatives_, run_, nullptr, false, false, false,
                                false));
  // [color=red] covers positives with counts 2, 1 and 1, so p = 4. It covers the negatives "red,
  // s" (3) and "red, ?" (1), so n = 4.
  EXPECT_EQ(r.p, 4);
  EXPECT_EQ(r.n, 4);
  EXPECT_DOUBLE_EQ(r.q, computeQ(5, 5, 4, 4, 0.5));

  // After these hand-set values, a known q is reused as it stands, even if it no longer fits p.
  r.q = -1.0;
  r.p = 0;
  EXPECT_FALSE(maxQ.evaluateRule(r, positives_, negatives_, run_, nullptr, false, false, false,
                                 false));
  EXPECT_EQ(r.q, -1.0);
  // Force recounts p and recomputes q from the events.
  EXPECT_TRUE(maxQ.evaluateRule(r, positives_, negatives_, run_, nullptr, false, false, false,
                                true));
  EXPECT_EQ(r.p, 4);
  EXPECT_DOUBLE_EQ(r.q, computeQ(5, 5, 4, 4, 0.5));

  // Without the uncovered list np stays uncounted; its Q is that of no
  // coverage, not of a huge count.
  LEFCriterionMaxNewPositivesQ npq(0.0);
  Rule fresh = rule("[color=red]");
  EXPECT_TRUE(npq.evaluateRule(fresh, positives_, negatives_, run_, nullptr, false, false, false,
                               false));
  EXPECT_EQ(fresh.np, -1);
  // npq is computed from np -1 as no coverage and comes out as -1.
  EXPECT_EQ(fresh.npq, -1.0);
}

// The counts made over the run's packed tables equal those made over the
// events: statistics, exception shares and covered-event lists, for random
// rules with and without exception parts over events with special values,
// also after two negatives were exchanged as star generation exchanges them.
TEST(CountingTablesTest, CountsAsOverTheEvents) {
  // Nominal, linear and continuous attributes, so the tables are checked against every kind of
  // selector.
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  b.linear("size", {"s", "m", "l"});
  b.continuous("x", 0, 10);
  b.nominal("class", {"yes", "no"});
  KyRun run = b.run("[class=yes]");
  const char* const colors[] = {"red", "green", "blue", "?", "*"};
  const char* const sizes[] = {"s", "m", "l", "?"};
  const char* const numbers[] = {"1", "2.5", "4", "7.5", "9", "?", "*", "N/A"};
  std::vector<std::string> rows;
  // A fixed-seed linear congruential generator, so the same 240 rows are built on every run.
  unsigned state = 7;
  auto draw = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int i = 0; i < 240; ++i) {
    // About one row in five draws from the full value lists, which include "?", "*" and "N/A". The
    // other rows use ordinary values only.
    const bool special = draw(5) == 0;
    rows.push_back(std::string(colors[draw(special ? 5 : 3)]) + ", " + sizes[draw(special ? 4 : 3)] +
                   ", " + numbers[draw(special ? 8 : 5)] + ", " + (draw(3) == 0 ? "yes" : "no") +
                   " | " + std::to_string(1 + draw(3)) + " " + (draw(2) == 0 ? "0.5" : "1"));
  }
  EventSet positives;
  EventSet negatives;
  ASSERT_TRUE(b.split(rows, run, positives, negatives));
  run.total_positive_weight_ = static_cast<unsigned>(positives.getTotalWeight());
  run.total_negative_weight_ = static_cast<unsigned>(negatives.getTotalWeight());
  EventSetPtr uncovered;
  // Every other positive, starting with the first, is treated as still uncovered.
  for (size_t i = 0; i < positives.size(); i += 2) uncovered.push_back(&positives[i]);

  CountingTables tables;
  // The tables are built from the same three event sets that the direct counts read.
  tables.assign(positives, negatives, uncovered);

  const char* const selectors[] = {"[color=red]", "[color=red,blue][size=s..m]", "[x>=2.5]",
                                   "[x=1..7.5][size=m..l]", "[size=l]", ""};
  const char* const exceptions[] = {"", "[x<=2.5]", "[color=green]"};
  const LEFCriterionMaxQ criterion(0.0);
  // The counts of one rule, with or without the tables.
  auto counted = [&](const Rule& given, bool withTables, bool keepPositives, bool keepNegatives) {
    Rule r = given;
    run.counting_tables_.set(withTables ? &tables : nullptr);
    criterion.countPositives(r, positives, negatives, run, &uncovered, keepPositives,
                             keepNegatives, false, true, false);
    criterion.countNewPositives(r, positives, negatives, run, &uncovered, keepPositives,
                                keepNegatives, false, true);
    criterion.countNegatives(r, positives, negatives, run, &uncovered, keepPositives,
                             keepNegatives, false, true);
    run.counting_tables_.set(nullptr);
    std::ostringstream out;
    // The covered lists are written as event addresses, so the two ways must report the same
    // events in the same order.
    out << r.p << " " << r.np << " " << r.n << " " << r.s << " " << r.getException().getP()
        << " " << r.getException().getN() << " |";
    for (const CoveredEvents* list :
         {&r.coveredPositives, &r.coveredNewPositives, &r.coveredNegatives}) {
      for (const Event* e : *list) out << " " << e;
      out << " |";
    }
    return out.str();
  };
  int rules = 0;
  for (int round = 0; round < 2; ++round) {
    // The second round repeats every comparison after exchangeNegatives has been applied to the
    // negatives at positions 0 and size / 2.
    if (round == 1) tables.exchangeNegatives(negatives, 0, negatives.size() / 2);
    for (const char* selector : selectors) {
      for (const char* exception : exceptions) {
        Rule r = b.rule(selector, &run.selector_positions_);
        if (*exception != '\0') {
          r.getException() =
              b.complex<ComplexException>(exception, &run.selector_positions_);
        }
        for (int keep = 0; keep < 4; ++keep) {
          SCOPED_TRACE(std::string(selector) + " except " + exception + " keep " +
                       std::to_string(keep) + " round " + std::to_string(round));
          // Bit 0 of `keep` sets keepPositives and bit 1 sets keepNegatives, so all four
          // combinations are compared.
          EXPECT_EQ(counted(r, true, keep & 1, keep & 2), counted(r, false, keep & 1, keep & 2));
          ++rules;
        }
      }
    }
  }
  // 6 selectors × 3 exception choices × 4 keep combinations × 2 rounds = 144 comparisons.
  EXPECT_EQ(rules, 144);
}

}  // namespace
