// Selector tuning of stars and covers against the run's value tables.
#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"

namespace {

const double kMax = DBL_MAX;

// The selectors of every rule, without their statistics.
std::vector<std::string> printed(const RuleSet& rules) {
  std::vector<std::string> result;
  for (const Rule& r : rules) {
    std::ostringstream out;
    out << Complex(r.getComplex());
    result.push_back(out.str());
  }
  return result;
}

// (key, positive weight, negative weight)
typedef std::vector<std::tuple<double, unsigned, unsigned>> Entries;

std::map<double, WeightPair> numericTable(const Entries& entries) {
  std::map<double, WeightPair> table;
  for (const auto& e : entries) table[std::get<0>(e)] = WeightPair(std::get<1>(e), std::get<2>(e));
  return table;
}

// One selector of a one-selector rule tuned against hand-made tables; the
// tuned rule is the last of the result.
class SelectorTuningTest : public ::testing::Test {
 protected:
  SelectorTuningTest() {
    x_ = b_.continuous("x");
    bounded_ = b_.continuous("bounded", 0.0, 10.0);
    k_ = b_.integer("k");
    color_ = b_.nominal("color", {"red", "green", "blue", "black", "white"});
    abc_ = b_.nominal("abc", {"a", "b", "c"});
    shape_ = b_.structured("shape", {"shape", "polygon", "triangle", "square", "circle"},
                           {{"shape", "polygon"}, {"shape", "circle"},
                            {"polygon", "triangle"}, {"polygon", "square"}});
  }

  // Tunes a rule holding only [attr=lo..hi] on the numeric table.
  const Rule& tuneRange(Attribute* attr, const Entries& entries, unsigned P, unsigned N,
                        double lo, double hi, int probe = 5, double w = 0.5) {
    run_.numeric_value_distribution_[attr] = numericTable(entries);
    run_.total_positive_weight_ = P;
    run_.total_negative_weight_ = N;
    run_.continuous_optimization_probe_ = probe;
    run_.w_ = w;
    Complex c(b_.layout());
    c.getRanges()[b_.layout()->find(attr)->second.rangeIndex] = Range(lo, hi);
    rules_.clear();
    rules_.push_back(Rule(c));
    EXPECT_TRUE(optimizeContinuousRanges(rules_, events_, events_, run_, nullptr, false));
    return rules_.back();
  }

  // Tunes the rules of `texts` on a discrete table of `attr` (the value
  // entries, then "?", "N/A", "*").
  void tuneValues(Attribute* attr, const std::vector<WeightPair>& table, unsigned P, unsigned N,
                  const std::vector<std::string>& texts) {
    run_.value_distribution_[attr] = table;
    run_.total_positive_weight_ = P;
    run_.total_negative_weight_ = N;
    rules_ = b_.rules(texts);
    EXPECT_TRUE(optimizeContinuousRanges(rules_, events_, events_, run_, nullptr, false));
  }

  static Range rangeOf(const Rule& rule, Attribute* attr) {
    const Complex& c = rule.getComplex();
    return c.getRanges()[c.getSelectorPositions()->find(attr)->second.rangeIndex];
  }
  static std::pair<int, int> recordOf(const Rule& rule, Attribute* attr) {
    const SelectorEvaluations& records = rule.getComplex().getSelectorEvaluations();
    const auto it = records.find(attr);
    if (it == records.end()) return std::make_pair(-9, -9);
    return std::make_pair(it->second.positives_, it->second.negatives_);
  }

  ProblemBuilder b_;
  Attribute* x_;
  Attribute* bounded_;
  Attribute* k_;
  Attribute* color_;
  Attribute* abc_;
  Attribute* shape_;
  KyRun run_;
  EventSet events_;
  RuleSet rules_;
};

TEST_F(SelectorTuningTest, NumericBoundsMoveByTheTable) {
  struct Case {
    const char* what;
    const char* attr;
    Entries table;
    unsigned P, N;
    double lo, hi;
    int probe;
    double w;
    double lo2, hi2;  // bounds after tuning
    int p2, n2;       // the selector's counts after tuning
  };
  const Case cases[] = {
      {"widen the lower bound to the entry that makes it consistent", "x",
       {{1, 0, 1}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 0, 1}}, 3, 2, 3, 4, 5, 0.5,
       1.0001, 4, 3, 0},
      {"ties: the farther of equal widenings wins, reaching the open minimum", "x",
       {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {5, 0, 1}, {6, 1, 0}}, 3, 1, 3, 4, 5, 0.5,
       -kMax, 4, 2, 0},
      {"ties: between equal widening and narrowing the lower bound widens", "x",
       {{1, 2, 0}, {2, 0, 1}, {3, 2, 1}}, 4, 5, 2, 3.5, 5, 0.0, -kMax, 3.5, 4, 2},
      {"ties: between equal widening and narrowing the upper bound narrows", "x",
       {{1, 2, 1}, {2, 0, 1}, {4, 2, 0}}, 4, 5, 0.5, 2, 5, 0.0, 0.5, 1.9999, 2, 1},
      {"several entries away the lower bound widens and the upper narrows", "x",
       {{1, 3, 0}, {2, 0, 1}, {3, 1, 0}, {5, 0, 2}}, 4, 3, 3, 4, 5, 0.5, -kMax, 1.9999, 3, 0},
      {"probe 1 looks at the nearest entry only", "x",
       {{1, 3, 0}, {2, 0, 1}, {3, 1, 0}, {5, 0, 2}}, 4, 3, 3, 4, 1, 0.5, 3, 4, 1, 0},
      {"an open upper bound narrows from the last entry", "x",
       {{1, 0, 1}, {2, 1, 0}, {3, 1, 0}, {4, 0, 1}}, 2, 2, 1.5, kMax, 5, 0.5, 1.5, 3.9999, 2, 0},
      {"an open lower bound cannot widen but narrows", "x",
       {{1, 0, 1}, {2, 1, 0}, {3, 1, 0}, {4, 0, 1}}, 2, 2, -kMax, 3.5, 5, 0.5, 1.0001, 3.5, 2,
       0},
      {"widening over the highest entry reaches the domain's maximum", "bounded",
       {{1, 0, 1}, {2, 1, 0}, {3, 1, 0}}, 2, 1, 2, 2.5, 5, 0.5, 2, 10, 2, 0},
      {"an integer bound on a table key: that entry is inside, not taken again", "k",
       {{1, 1, 0}, {4, 1, 0}, {6, 1, 1}}, 3, 1, 1, 4, 5, 0.5, 1, 4, 2, 0},
      {"an integer bound on a table key: narrowing gives that entry up with its weight", "k",
       {{1, 1, 0}, {2, 1, 0}, {3, 0, 1}, {4, 1, 0}, {6, 0, 2}}, 3, 3, 1, 4, 5, 0.5, 1, 2.9999,
       2, 0},
      {"a narrowed lower bound counts what it gives up, floor weight or not", "x",
       {{-kMax, 1, 0}, {2, 0, 1}, {3, 1, 0}}, 2, 1, 1, 5, 5, 0.5, 2.0001, 5, 1, 0},
  };
  for (const Case& c : cases) {
    Attribute* attr = b_.find(c.attr);
    const Rule& tuned = tuneRange(attr, c.table, c.P, c.N, c.lo, c.hi, c.probe, c.w);
    const Range r = rangeOf(tuned, attr);
    EXPECT_DOUBLE_EQ(r.getLower(), c.lo2) << c.what;
    EXPECT_DOUBLE_EQ(r.getUpper(), c.hi2) << c.what;
    EXPECT_EQ(recordOf(tuned, attr), std::make_pair(c.p2, c.n2)) << c.what;
    run_.numeric_value_distribution_.clear();
  }
}

TEST_F(SelectorTuningTest, DiscreteValuesAreRemovedAndAddedInIndexOrder) {
  // red (2,0), green (1,1), blue (0,2), black (1,0), white (0,0); no "?",
  // "N/A" or "*". Green goes (quality rises), dropping blue would leave
  // [color=red] consistent and is proposed apart, black comes in, and white
  // comes in on a tie.
  tuneValues(color_, {{2, 0}, {1, 1}, {0, 2}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 4, 3,
             {"[color=red,green,blue]"});
  EXPECT_EQ(printed(rules_), (std::vector<std::string>{"[color=red,green,blue] ",
                                                        "[color=red] ",
                                                        "[color<>green] "}));
  EXPECT_EQ(recordOf(rules_.back(), color_), std::make_pair(3, 2));
}

TEST_F(SelectorTuningTest, DiscreteTuningKeepsTheStarWeightAndNeverAdmitsEverything) {
  // a (1,1), b (1,0), c (0,1). Taking a out would leave p = 0, the star
  // weight; taking b in would admit all P and N; taking c out ties at 0.
  tuneValues(abc_, {{1, 1}, {1, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}}, 2, 2, {"[abc=a,c]"});
  EXPECT_EQ(printed(rules_), (std::vector<std::string>{"[abc=a,c] ", "[abc=a] "}));

  // With a "?" positive, P exceeds what the values hold: taking c (0,0) in
  // ties and the selector ends admitting every value, so it goes; the rule
  // keeps [color=red] (quality 1.0, not tuned, and proposed as consistent:
  // the tuned rule equals the proposal and remains once, last).
  run_.value_distribution_[color_] = {{3, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0},
                                      {0, 0}, {0, 0}, {0, 0}};
  tuneValues(abc_, {{1, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}}, 3, 1,
             {"[color=red][abc=a,b]"});
  EXPECT_EQ(printed(rules_), (std::vector<std::string>{"[color=red] [abc=a,b] ", "[abc=b] ",
                                                        "[color=red] "}));
  EXPECT_EQ(recordOf(rules_.back(), abc_), std::make_pair(3, 1));
}

TEST_F(SelectorTuningTest, ARuleWhoseOnlyConditionWidensAwayGoes) {
  // w = 0.3: [abc=a] has q -1 on (1,1) of P 3 and N 2, the least there is,
  // so b (0,1) and c (0,0) come in on ties, and the selector admits every
  // value. Without its only condition the rule would cover every event: the
  // tuned rule goes and the rule as it was remains.
  run_.w_ = 0.3;
  tuneValues(abc_, {{1, 1}, {0, 1}, {0, 0}, {2, 0}, {0, 0}, {0, 0}}, 3, 2, {"[abc=a]"});
  EXPECT_EQ(printed(rules_), std::vector<std::string>{"[abc=a] "});

  // The same on the tables of the uncovered positives, where P counts the
  // covered positives too.
  run_.uncovered_value_distribution_[abc_] = {{1, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  EventSetPtr uncovered;
  rules_ = b_.rules({"[abc=a]"});
  EXPECT_TRUE(optimizeContinuousRanges(rules_, events_, events_, run_, &uncovered, true));
  EXPECT_EQ(printed(rules_), std::vector<std::string>{"[abc=a] "});
}

TEST_F(SelectorTuningTest, StructuredValuesCarryTheirAncestors) {
  // Leaves only: triangle (1,0), square (1,0), circle (0,1), "?" (1,0).
  // Taking square in completes polygon and, with circle, shape; dropping
  // circle would be consistent, proposed without circle and shape.
  tuneValues(shape_, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 0}, {0, 0}}, 3, 1,
             {"[shape=triangle,circle]"});
  ASSERT_EQ(rules_.size(), 2u);
  const Rule& proposed = rules_.back();
  const SelectorPosition& p = b_.layout()->find(shape_)->second;
  std::string bits;
  for (unsigned v = p.firstBit; v < p.lastBit; ++v) {
    bits += proposed.getComplex().getBits().getBit(v) ? '1' : '0';
  }
  EXPECT_EQ(bits, "01110");
  // The tuned selector admits every value and is gone, and so is the rule
  // it was the only condition of: the rule as it was remains first.
  EXPECT_EQ(printed(rules_).front(), "[shape=triangle,circle] ");
}

TEST_F(SelectorTuningTest, AGoodSelectorStaysAndAConsistentOneIsProposed) {
  // [abc=b] has quality 1.0: not tuned, but being consistent it is proposed
  // again (as a duplicate of the rule, which then occurs once).
  tuneValues(abc_, {{0, 1}, {1, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}}, 1, 2, {"[abc=b]"});
  EXPECT_EQ(printed(rules_), (std::vector<std::string>{"[abc=b] "}));
  EXPECT_EQ(rules_.back().q, -1000.0);  // the tuned rule leaves unevaluated
}

TEST_F(SelectorTuningTest, NothingHappensWithoutRulesTablesOrInModeTf) {
  RuleSet none;
  run_.value_distribution_[abc_] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}};
  run_.total_positive_weight_ = 2;
  run_.total_negative_weight_ = 2;
  EXPECT_FALSE(optimizeContinuousRanges(none, events_, events_, run_, nullptr, false));
  EXPECT_TRUE(none.empty());

  RuleSet rules = b_.rules({"[abc=a,c]"});
  const unsigned id = rules.front().getId();
  run_.mode_ = MODE_TF;
  EXPECT_FALSE(optimizeContinuousRanges(rules, events_, events_, run_, nullptr, false));
  run_.mode_ = MODE_PD;
  // The uncovered tables are empty.
  EXPECT_FALSE(optimizeContinuousRanges(rules, events_, events_, run_, nullptr, true));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules.front().getId(), id);
  EXPECT_EQ(printed(rules), std::vector<std::string>{"[abc=a,c] "});
}

TEST_F(SelectorTuningTest, NewPositivesTuneOnTheUncoveredTables) {
  // Over all positives [abc=a,b] is as good as it gets; once b's positive
  // is covered, b brings only a negative and goes.
  run_.value_distribution_[abc_] = {{1, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}};
  run_.uncovered_value_distribution_[abc_] = {{1, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}};
  run_.total_positive_weight_ = 2;
  run_.total_negative_weight_ = 3;
  run_.mode_ = MODE_PD;
  EventSetPtr uncovered;
  rules_ = b_.rules({"[abc=a,b]"});
  EXPECT_TRUE(optimizeContinuousRanges(rules_, events_, events_, run_, &uncovered, false));
  EXPECT_EQ(printed(rules_), std::vector<std::string>{"[abc=a,b] "});
  rules_ = b_.rules({"[abc=a,b]"});
  EXPECT_TRUE(optimizeContinuousRanges(rules_, events_, events_, run_, &uncovered, true));
  EXPECT_EQ(printed(rules_), (std::vector<std::string>{"[abc=a,b] ", "[abc=a] "}));
}

// Whole rules over events: the quality comparison of the selector-drop step
// and the deletion of rules without positives.
class RuleTuningTest : public ::testing::Test {
 protected:
  RuleTuningTest() {
    b_.nominal("x", {"a", "b"});
    b_.nominal("y", {"c", "d"});
    b_.nominal("z", {"e", "f"});
    b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
    EXPECT_TRUE(b_.split({"a, c, e, yes", "a, d, e, yes", "a, d, f, no", "b, c, f, no"}, run_,
                         positives_, negatives_));
    computeValueDistributions(positives_, negatives_, run_.value_distribution_,
                              run_.numeric_value_distribution_, run_.total_positive_weight_,
                              run_.total_negative_weight_);
  }

  std::vector<std::string> tune(const std::vector<std::string>& texts) {
    RuleSet rules = b_.rules(texts, &run_.selector_positions_);
    EXPECT_TRUE(optimizeContinuousRanges(rules, positives_, negatives_, run_, nullptr, false));
    return printed(rules);
  }

  ProblemBuilder b_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
};

TEST_F(RuleTuningTest, SelectorsDropOnlyWhenTheExactQualityHolds) {
  // [x=a][y=c] covers one positive and no negative (q 0.5 counted); its
  // estimate from the tables is q 0. [y=c] alone (q 0) must not replace it.
  // [x=a] alone is no better than the rule either, but is proposed, being
  // better than the rule's estimate.
  EXPECT_EQ(tune({"[x=a][y=c]"}), (std::vector<std::string>{"[x=a] ", "[x=a] [y=c] "}));
  // [z=e] alone is as good as [x=a][z=e]: x goes, and the rule remains
  // also as it was.
  EXPECT_EQ(tune({"[x=a][z=e]"}), (std::vector<std::string>{"[x=a] [z=e] ", "[z=e] "}));
}

TEST_F(RuleTuningTest, ARuleWithoutPositivesLeavesOnlyItsSnapshot) {
  RuleSet rules = b_.rules({"[x=b]", "[z=e]"}, &run_.selector_positions_);
  const unsigned tunedId = rules.back().getId();
  EXPECT_TRUE(optimizeContinuousRanges(rules, positives_, negatives_, run_, nullptr, false));
  EXPECT_EQ(printed(rules), (std::vector<std::string>{"[x=b] ", "[z=e] "}));
  // [z=e] was left as it was: it remains once, in its tuned place, with its
  // statistics reset.
  EXPECT_EQ(rules.back().getId(), tunedId);
  EXPECT_EQ(rules.back().p, -1);
}

}  // namespace
