// Cleaning up a learnt cover: subsumption, trimming, unique coverage and
// truncation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"

namespace {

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

std::vector<unsigned> ids(const RuleSet& rules) {
  std::vector<unsigned> result;
  for (const Rule& r : rules) result.push_back(r.getId());
  return result;
}

// Five positives e1..e5 and one negative e6; rules name the events they
// cover by their id value.
class CoverTest : public ::testing::Test {
 protected:
  CoverTest() {
    b_.nominal("id", {"e1", "e2", "e3", "e4", "e5", "e6"});
    b_.nominal("x", {"a", "b"});
    b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
    split({"e1, a, yes", "e2, a, yes", "e3, b, yes", "e4, b, yes", "e5, b, yes", "e6, a, no"});
  }

  void split(const std::vector<std::string>& rows) {
    positives_.clear();
    negatives_.clear();
    EXPECT_TRUE(b_.split(rows, run_, positives_, negatives_));
  }
  RuleSet rules(const std::vector<std::string>& texts) {
    return b_.rules(texts, &run_.selector_positions_);
  }

  ProblemBuilder b_;
  KyRun run_;
  EventSet positives_;
  EventSet negatives_;
  KyLearner learner_;
};

TEST_F(CoverTest, SubsumedRulesMoveToTheEndOfTheRemovedRules) {
  RuleSet removed = rules({"[x=b]"});

  RuleSet single = rules({"[x=a]"});
  EXPECT_FALSE(moveSubsumedRules(single, removed, positives_, negatives_, run_));
  EXPECT_EQ(single.size(), 1u);

  // Of two equal rules the earlier moves.
  RuleSet twins = rules({"[x=a]", "[x=a]"});
  const std::vector<unsigned> twinIds = ids(twins);
  EXPECT_TRUE(moveSubsumedRules(twins, removed, positives_, negatives_, run_));
  EXPECT_EQ(ids(twins), std::vector<unsigned>{twinIds[1]});
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(printed(removed).back(), "[x=a] ");
  EXPECT_NE(removed.back().getId(), twinIds[0]);  // a copy

  // A rule whose subsumer is itself subsumed moves all the same.
  removed.clear();
  RuleSet chain = rules({"[id=e1][x=a]", "[id=e1,e2][x=a]", "[x=b]", "[x=a]"});
  EXPECT_TRUE(moveSubsumedRules(chain, removed, positives_, negatives_, run_));
  EXPECT_EQ(printed(chain), (std::vector<std::string>{"[x=b] ", "[x=a] "}));
  EXPECT_EQ(printed(removed), (std::vector<std::string>{"[id=e1] [x=a] ", "[id=e1,e2] [x=a] "}));

  RuleSet apart = rules({"[x=a]", "[x=b]"});
  EXPECT_FALSE(moveSubsumedRules(apart, removed, positives_, negatives_, run_));
  EXPECT_EQ(apart.size(), 2u);
}

// A rule without any condition covers every negative, so its quality is
// never positive: it leaves the rules of positive quality in the cover.
TEST_F(CoverTest, ARuleWithoutConditionSubsumesNoRuleOfPositiveQuality) {
  run_.total_positive_weight_ = 5;
  run_.total_negative_weight_ = 1;
  const struct {
    const char* name;
    std::vector<std::string> cover;
    const char* exception;  // of the rule without condition, when not empty
    std::vector<std::string> kept;
    std::vector<std::string> moved;
  } cases[] = {
      // p 3, n 0: q 0.6.
      {"positive quality", {"[x=b]", ""}, "", {"[x=b] ", ""}, {}},
      // p 2, n 1 (e6): q below 0.
      {"negative quality", {"[x=a]", ""}, "", {""}, {"[x=a] "}},
      // p 0: q -1.
      {"no positive", {"[id=e6]", ""}, "", {""}, {"[id=e6] "}},
      // Other subsumers still count; of two equal rules the earlier moves.
      {"other subsumer", {"[id=e3][x=b]", "", "[x=b]"}, "", {"", "[x=b] "}, {"[id=e3] [x=b] "}},
      {"twins", {"", ""}, "", {""}, {""}},
      // With an exception part it need not cover every negative (here it
      // leaves e6 out): it subsumes as any rule does.
      {"with exception", {"[x=b]", ""}, "[x=a]", {""}, {"[x=b] "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RuleSet cover = rules(c.cover);
    if (*c.exception != '\0') {
      for (Rule& rule : cover) {
        if (rule.numSelectors() == 0) {
          rule.getException() =
              b_.complex<ComplexException>(c.exception, &run_.selector_positions_);
        }
      }
    }
    RuleSet removed;
    EXPECT_EQ(moveSubsumedRules(cover, removed, positives_, negatives_, run_), !c.moved.empty());
    EXPECT_EQ(printed(cover), c.kept);
    EXPECT_EQ(printed(removed), c.moved);
  }
}

TEST_F(CoverTest, TrimmingNarrowsEveryRuleAndForgetsSelectorStatistics) {
  RuleSet cover = rules({"[id=e1,e2,e6]", "[id=e3,e4,e6][x=b]"});
  cover.selectorCoverage(positives_, negatives_);
  EXPECT_TRUE(learner_.trimRules(cover, positives_, negatives_, TRIM_MOST_GEN));
  EXPECT_EQ(printed(cover), (std::vector<std::string>{"[id=e1,e2,e6] ", "[id=e3,e4,e6] [x=b] "}));
  for (const Rule& r : cover) EXPECT_TRUE(r.getComplex().getSelectorEvaluations().empty());

  EXPECT_TRUE(learner_.trimRules(cover, positives_, negatives_, TRIM_OPTIMAL));
  EXPECT_EQ(printed(cover), (std::vector<std::string>{"[id=e1,e2] ", "[id=e3,e4] [x=b] "}));
}

TEST_F(CoverTest, TrimmingStopsAtTheFirstRuleThatCannotBeTrimmed) {
  RuleSet cover = rules({"[id=e1,e2,e6]"});
  cover.push_back(Rule());  // no layout: cannot be trimmed
  cover.splice(cover.end(), rules({"[id=e3,e4,e6]"}));
  cover.selectorCoverage(positives_, negatives_);
  EXPECT_FALSE(learner_.trimRules(cover, positives_, negatives_, TRIM_OPTIMAL));
  EXPECT_EQ(printed(cover), (std::vector<std::string>{"[id=e1,e2] ", "", "[id=e3,e4,e6] "}));
  EXPECT_TRUE(cover.front().getComplex().getSelectorEvaluations().empty());
  EXPECT_FALSE(cover.back().getComplex().getSelectorEvaluations().empty());
}

TEST_F(CoverTest, UniqueCoverageCountsThePositivesOfOneRuleOnly) {
  split({"e1, a, yes", "e2, a, yes | 2", "e3, b, yes | 3", "e4, b, yes", "e6, a, no"});
  // [x=a] less its exception [id=e2]: e1 only. [id=e1,e3]: e1 (shared) and
  // e3 (its own). e2 falls in the exception, e4 in no rule.
  RuleSet cover = rules({"[x=a]", "[id=e1,e3]"});
  cover.front().getException() = b_.complex<ComplexException>("[id=e2]", &run_.selector_positions_);
  EXPECT_TRUE(learner_.countUniqueCoverage(cover, positives_));
  const Rule& first = cover.front();
  const Rule& second = cover.back();
  EXPECT_EQ(first.p, 1);
  EXPECT_EQ(first.u, 0);
  EXPECT_EQ(first.getException().getP(), 2);
  EXPECT_EQ(second.p, 4);
  EXPECT_EQ(second.u, 3);

  RuleSet none;
  EXPECT_FALSE(learner_.countUniqueCoverage(none, positives_));
  EventSet noEvents;
  cover.front().p = 7;
  EXPECT_FALSE(learner_.countUniqueCoverage(cover, noEvents));
  EXPECT_EQ(cover.front().p, 7);
}

TEST_F(CoverTest, TruncationRemovesRulesOfTooLittleUniqueCoverage) {
  run_.mode_ = MODE_TF;
  run_.minimum_u_ = 2;
  run_.cover_ = rules({"[id=e1,e2,e3]", "[id=e3,e4]", "[id=e4,e5]"});
  // By descending p: A (3), then C before B (2 each, the later first). B
  // covers nothing alone and goes; then C covers e4 and e5 alone.
  EXPECT_EQ(learner_.truncateRuleSet(run_.cover_, positives_, negatives_, run_), 1);
  EXPECT_EQ(printed(run_.cover_), (std::vector<std::string>{"[id=e1,e2,e3] ", "[id=e4,e5] "}));
  EXPECT_EQ(printed(run_.removed_rules_), std::vector<std::string>{"[id=e3,e4] "});
  EXPECT_EQ(run_.cover_.front().u, 3);
  EXPECT_EQ(run_.cover_.back().u, 2);

  // A minimum below 1 counts as 1; the removed rules accumulate.
  run_.minimum_u_ = -3;
  run_.cover_ = rules({"[id=e1,e2]", "[id=e2,e3]", "[id=e1,e3]", "[id=e4,e5]"});
  EXPECT_EQ(learner_.truncateRuleSet(run_.cover_, positives_, negatives_, run_), 2);
  // All four cover 2: reversed, the last goes first, after which the
  // others each cover one positive alone.
  EXPECT_EQ(printed(run_.cover_),
            (std::vector<std::string>{"[id=e4,e5] ", "[id=e1,e3] ", "[id=e2,e3] "}));
  EXPECT_EQ(printed(run_.removed_rules_).back(), "[id=e1,e2] ");
}

// Truncation finds each rule's positives over the run's tables when it has
// them: the same rules go, with the same counts, an exception's included.
TEST_F(CoverTest, TruncationOverTheTablesCountsAlike) {
  split({"e1, a, yes | 2", "e2, a, yes", "e3, b, yes | 3", "e4, b, yes", "e5, ?, yes",
         "e6, a, no"});
  run_.minimum_u_ = 1;
  auto truncated = [&](bool withTables) {
    CountingTables tables;
    tables.positives = &positives_;
    tables.packedPositives.assign(positives_);
    run_.counting_tables_.set(withTables ? &tables : nullptr);
    run_.removed_rules_.clear();
    RuleSet cover = rules({"[x=a]", "[id=e3,e5]", "[id=e3,e4]", "[id=e4,e5]", "[x=b]"});
    cover.front().getException() =
        b_.complex<ComplexException>("[id=e2]", &run_.selector_positions_);
    const int removed = learner_.truncateRuleSet(cover, positives_, negatives_, run_);
    run_.counting_tables_.set(nullptr);
    std::ostringstream out;
    out << removed << ":";
    for (const Rule& rule : cover) {
      out << " " << Complex(rule.getComplex()) << rule.p << "/" << rule.u << "/"
          << rule.getException().getP();
    }
    for (const std::string& text : printed(run_.removed_rules_)) out << " -" << text;
    return out.str();
  };
  const std::string expected = truncated(false);
  EXPECT_EQ(truncated(true), expected);
  EXPECT_EQ(expected,
            "2: [x=b] 4/1/-1 [id=e3,e5] 4/1/-1 [x=a] 2/2/1 -[id=e4,e5]  -[id=e3,e4] ");
}

TEST_F(CoverTest, TruncationCanEmptyTheCover) {
  run_.minimum_u_ = 5;
  RuleSet cover = rules({"[id=e1]", "[id=e1,e2]", "[id=e2]"});
  // By descending p: [id=e1,e2], then [id=e2] before [id=e1]. The last goes
  // first, then [id=e2]; [id=e1,e2], alone, still covers only 2 < 5 and goes
  // too. The set is then empty: -1, the rules kept in removed_rules_.
  EXPECT_EQ(learner_.truncateRuleSet(cover, positives_, negatives_, run_), -1);
  EXPECT_TRUE(cover.empty());
  EXPECT_EQ(printed(run_.removed_rules_),
            (std::vector<std::string>{"[id=e1] ", "[id=e2] ", "[id=e1,e2] "}));

  // A single rule that covers enough alone stays.
  run_.minimum_u_ = 2;
  run_.removed_rules_.clear();
  cover = rules({"[id=e1,e2]"});
  EXPECT_EQ(learner_.truncateRuleSet(cover, positives_, negatives_, run_), 0);
  EXPECT_EQ(printed(cover), std::vector<std::string>{"[id=e1,e2] "});
  EXPECT_EQ(cover.front().u, 2);

  RuleSet none;
  EXPECT_EQ(learner_.truncateRuleSet(none, positives_, negatives_, run_), -1);
  EventSet noEvents;
  EXPECT_EQ(learner_.truncateRuleSet(cover, noEvents, negatives_, run_), -1);
}

}  // namespace
