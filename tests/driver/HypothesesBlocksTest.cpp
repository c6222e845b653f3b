/*
 * Checks the text writeHypothesesBlocks produces for a set of runs. Every run with input rules
 * gets an Input_Hypotheses block; after all of those come Output_Hypotheses blocks for runs with a
 * cover. A block holds statistics comments, event counts, optional eliminated and alternative
 * rules, and each rule with its p, n, q and complexity. The fixture builds one small problem with
 * ProblemBuilder, each test fills KyRun fields by hand, and the result is compared after
 * maskRuleIds has replaced rule ids with "ID". The tests also pin down name order, the two passes,
 * and the note written for a learnt run left without rules.
 */
#include "driver/HypothesesBlocks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/ProblemBuilder.h"
#include "tests/support/ReportText.h"

namespace {

// A problem with a nominal, a continuous and a class attribute, and a run
// "yes" whose consequent is [cls=yes].
class HypothesesBlocksTest : public ::testing::Test {
 protected:
  // The trailing "| 2" gives the blue event frequency 2, which shows as the first meta column in
  // its covered row ("2, 1, 2"). The indexes 1 to 3 follow the event order.
  HypothesesBlocksTest() {
    b_.nominal("color", {"red", "green", "blue"});
    b_.continuous("x");
    b_.nominal("cls", {"yes", "no"});
    events_ = b_.events({"red, 1, yes", "blue, 5, no | 2", "green, 2.5, yes"});
  }

  // The reference points into runs_, so fields set after this call show up in later calls to
  // write().
  KyRun& addRun(const std::string& name, const std::string& consequent) {
    return runs_[name] = b_.run(consequent, name);
  }

  // `learnt`: the runs went through learning (no -t).
  std::string write(bool learnt = true) {
    std::ostringstream out;
    writeHypothesesBlocks(out, events_, runs_, learnt);
    // With ids masked, the expected text does not depend on the ids the rules were given.
    return maskRuleIds(out.str());
  }

  ProblemBuilder b_;
  EventSet events_;
  KyRuns runs_;
};

TEST_F(HypothesesBlocksTest, OutputBlockWithAlternativesAndCoveredEvents) {
  KyRun& run = addRun("yes", "[cls=yes]");
  // The complexities add up: [color=red,blue] has cx=9, [x=1..3] has cx=7 and [color=green][x>=4]
  // has cx=12, for 28 over 3 rules and 4 conditions. Likewise the second alternative is 5 + 7 =
  // 12.
  run.cover_ = b_.rules({"[color=red,blue]", "[x=1..3]", "[color=green][x>=4]"});
  // Only the first rule gets p, n and q. The others show cx alone, and q is printed to three
  // digits, so 0.66666 becomes 0.667.
  Rule& first = run.cover_.front();
  first.p = 3;
  first.n = 2;
  first.q = 0.66666;
  run.total_positive_weight_ = 4;
  run.total_negative_weight_ = 2;
  // The distinct counts 3 and 1 are both below the weights 4 and 2, so both distinct lines are
  // written.
  run.num_positives_ = 3;
  run.num_negatives_ = 1;
  run.cpu_seconds_ = 0.25;
  run.elapsed_seconds_ = 1;
  run.average_star_size_ = 1.5;
  run.uncovered_positive_weight_ = 1;
  // [color=red,blue] covers the red positive and the blue negative. [x=1..3] covers x=1 and x=2.5,
  // both positives. [color=green][x>=4] matches no event, so its rule has only empty lines where
  // the lists would be.
  run.display_events_covered_ = true;
  run.display_alternative_covers_ = true;
  run.alternative_covers_.push_back(b_.rules({"[color=red]"}));
  run.alternative_covers_.push_back(b_.rules({"[x<=2]", "[color=blue]"}));
  // The removed rule is written as an "Eliminated" comment ahead of the alternatives.
  run.removed_rules_ = b_.rules({"[color=green]"});

  EXPECT_EQ(write(),
            "Output_Hypotheses yes\n"
            "{\n"
            "  # -- This learning took = \n"
            "  # -- System (CPU) time  = 0.25\n"
            "  # -- User (Total) time  = 1\n"
            "  # -- Number of rules in the cover = 3\n"
            "  # -- Number of conditions         = 4\n"
            "  # -- Complexity for this cover    = 28\n"
            "  # -- Average number of rules kept from each stars = 1.5\n"
            "  # -- Uncovered Positives = 1\n"
            "\n"
            "  positive_events           = 4\n"
            "  negative_events           = 2\n"
            "  positive_distinct_events  = 3\n"
            "  negative_distinct_events  = 1\n"
            "\n"
            "  # -- 1 Rule(s) Eliminated because not necessary\n"
            "  # -- [color=green]  # ID\n"
            "\n"
            "(# Alternative ruleset 1\n"
            "    Number of rules      = 1\n"
            "    Number of conditions = 1\n"
            "    Complexity           = 7\n"
            "\n"
            "[cls=yes] \n"
            "   <-- [color=red]  : cx=7 # ID\n"
            "#)\n"
            "(# Alternative ruleset 2\n"
            "    Number of rules      = 2\n"
            "    Number of conditions = 2\n"
            "    Complexity           = 12\n"
            "\n"
            "[cls=yes] \n"
            "   <-- [x<=2]  : cx=5 # ID\n"
            "   <-- [color=blue]  : cx=7 # ID\n"
            "#)\n"
            "\n"
            "[cls=yes] \n"
            "       # Rule 1\n"
            "   <-- [color=red,blue]\n"
            "        : p=3,n=2,q=0.667,cx=9 # ID\n"
            "\n"
            "         covered_positives\n"
            "         # number of distinct covered positives = 1\n"
            "         {\n"
            "         red, 1, yes,     1, 1, 1\n"
            "         }\n"
            "\n"
            "         covered_negatives\n"
            "         # number of distinct covered negatives = 1\n"
            "         {\n"
            "         blue, 5, no,     2, 1, 2\n"
            "         }\n"
            "\n"
            "\n"
            "       # Rule 2\n"
            "   <-- [x=1..3]\n"
            "        : cx=7 # ID\n"
            "\n"
            "         covered_positives\n"
            "         # number of distinct covered positives = 2\n"
            "         {\n"
            "         red, 1, yes,     1, 1, 1\n"
            "         green, 2.5, yes,     1, 1, 3\n"
            "         }\n"
            "\n"
            "\n"
            "       # Rule 3\n"
            "   <-- [color=green]\n"
            "       [x>=4]\n"
            "        : cx=12 # ID\n"
            "\n"
            "\n"
            "\n"
            "}\n"
            "\n");
}

TEST_F(HypothesesBlocksTest, InputBlockEstimatesSelectorsFromTheValueTables) {
  ProblemBuilder& b = b_;
  KyRun& run = addRun("yes", "[cls=yes]");
  run.input_hypotheses_ = b.rules({"[color=red,green][x<=2]"});
  run.total_positive_weight_ = 4;
  run.total_negative_weight_ = 2;
  run.num_positives_ = 4;
  run.num_negatives_ = 1;
  // Entries are (positives, negatives) per value: red {1,0}, green {2,1}, blue {0,3}. For
  // [color=red,green] that gives 1+2 = 3 and 0+1 = 1, so 3/(3+1) = 75%.
  run.value_distribution_[b.find("color")] = {{1, 0}, {2, 1}, {0, 3}, {0, 0}, {0, 0}, {0, 0}};
  // For [x<=2] only the value 1.0 qualifies, giving {1,0} and 1/(1+0) = 100%. The conjunction's cx
  // is 9 + 5 = 14.
  run.numeric_value_distribution_[b.find("x")] = {
      {1.0, {1, 0}}, {2.5, {1, 1}}, {5.0, {0, 2}}};

  // The input block is written whatever the mode, and no output block
  // follows for a run without a cover.
  run.mode_ = MODE_TEST;
  // The positives, 4, equal the weight of 4. So although the negatives differ (1 against 2), no
  // distinct lines appear.
  EXPECT_EQ(write(),
            "Input_Hypotheses yes\n"
            "{\n"
            "  # -- Number of rules in the cover = 1\n"
            "  # -- Number of conditions         = 2\n"
            "  # -- Complexity for this cover    = 14\n"
            "\n"
            "  positive_events           = 4\n"
            "  negative_events           = 2\n"
            "\n"
            "[cls=yes] \n"
            "       # Rule 1\n"
            "   <-- [color=red,green : 3,1,75%]\n"
            "       [x<=2 : 1,0,100%]\n"
            "        : cx=14 # ID\n"
            "\n"
            "}\n"
            "\n");
}

TEST_F(HypothesesBlocksTest, InputBlockOfARunNeverLearntKeepsItsStatistics) {
  KyRun& run = addRun("yes", "[cls=yes]");
  run.input_hypotheses_ = b_.rules({"[color=blue]", "[x>=4]"});
  // The rule keeps its own p=5 in the output, and the rule left at zero prints cx alone.
  run.input_hypotheses_.front().p = 5;
  // Under -t: no learning, so no note about it either.
  EXPECT_EQ(write(false),
            "Input_Hypotheses yes\n"
            "{\n"
            "  # -- Number of rules in the cover = 2\n"
            "  # -- Number of conditions         = 2\n"
            "  # -- Complexity for this cover    = 12\n"
            "\n"
            "  positive_events           = 0\n"
            "  negative_events           = 0\n"
            "\n"
            "[cls=yes] \n"
            "       # Rule 1\n"
            "   <-- [color=blue]\n"
            "        : p=5,cx=7 # ID\n"
            "\n"
            "       # Rule 2\n"
            "   <-- [x>=4]\n"
            "        : cx=5 # ID\n"
            "\n"
            "}\n"
            "\n");
}

// The distinct counts are written only when both differ from the weights.
TEST_F(HypothesesBlocksTest, DistinctCountsNeedBothFiguresToDiffer) {
  struct Case {
    unsigned positiveWeight, negativeWeight;
    int positives, negatives;
    bool distinct;
  };
  // Only the last case has both counts below their weights.
  const Case cases[] = {
      {4, 2, 4, 2, false}, {4, 2, 3, 2, false}, {4, 2, 4, 1, false}, {4, 2, 3, 1, true}};
  for (const Case& c : cases) {
    runs_.clear();
    KyRun& run = addRun("yes", "[cls=yes]");
    // The run has both input rules and a cover, so it gets both blocks.
    run.input_hypotheses_ = b_.rules({"[color=blue]"});
    run.cover_ = b_.rules({"[color=red]"});
    run.total_positive_weight_ = c.positiveWeight;
    run.total_negative_weight_ = c.negativeWeight;
    run.num_positives_ = c.positives;
    run.num_negatives_ = c.negatives;
    const std::string text = write();
    const size_t lines = c.distinct ? 2 : 0;
    size_t found = 0;
    // Counts each occurrence of the shared suffix, so a positive and a negative distinct line add
    // one each.
    for (size_t at = text.find("_distinct_events  = "); at != std::string::npos;
         at = text.find("_distinct_events  = ", at + 1)) {
      ++found;
    }
    // Once in the input block, once in the output block.
    EXPECT_EQ(found, 2 * lines) << c.positives << " " << c.negatives;
  }
}

TEST_F(HypothesesBlocksTest, AlternativesNeedTheFlagAndAtLeastOneCover) {
  // Removed rules without alternatives, alternatives without the flag:
  // neither is written, and no empty line is added.
  KyRun& run = addRun("yes", "[cls=yes]");
  run.cover_ = b_.rules({"[color=red]"});
  run.removed_rules_ = b_.rules({"[color=green]"});
  run.display_alternative_covers_ = true;
  // The cover is a single [color=red] of cx 7. No empty line follows negative_events, because
  // neither the removed rule nor any alternative is written.
  const std::string expected =
      "Output_Hypotheses yes\n"
      "{\n"
      "  # -- This learning took = \n"
      "  # -- System (CPU) time  = 0\n"
      "  # -- User (Total) time  = 0\n"
      "  # -- Number of rules in the cover = 1\n"
      "  # -- Number of conditions         = 1\n"
      "  # -- Complexity for this cover    = 7\n"
      "  # -- Average number of rules kept from each stars = 0\n"
      "  # -- Uncovered Positives = 0\n"
      "\n"
      "  positive_events           = 0\n"
      "  negative_events           = 0\n"
      "[cls=yes] \n"
      "       # Rule 1\n"
      "   <-- [color=red]\n"
      "        : cx=7 # ID\n"
      "\n"
      "\n"
      "}\n"
      "\n";
  EXPECT_EQ(write(), expected);

  run.display_alternative_covers_ = false;
  // The alternatives now exist but the flag is off, so the text stays the same.
  run.alternative_covers_.push_back(b_.rules({"[x<=2]"}));
  EXPECT_EQ(write(), expected);

  // With the flag and a cover but no removed rule: only the empty line
  // before the alternatives.
  run.display_alternative_covers_ = true;
  run.removed_rules_.clear();
  const std::string text = write();
  EXPECT_NE(text.find("  negative_events           = 0\n"
                      "\n"
                      "(# Alternative ruleset 1\n"),
            std::string::npos);
  EXPECT_EQ(text.find("Eliminated"), std::string::npos);
}

TEST_F(HypothesesBlocksTest, ARuleCoveringNoEventGetsTwoEmptyLines) {
  KyRun& run = addRun("yes", "[cls=yes]");
  // No event has x at 7 or above (the values are 1, 5 and 2.5), so the flag leaves no covered
  // lists.
  run.cover_ = b_.rules({"[x>=7]"});
  run.display_events_covered_ = true;
  const std::string text = write();
  EXPECT_NE(text.find("   <-- [x>=7]\n        : cx=5 # ID\n\n\n\n}\n\n"), std::string::npos);
  EXPECT_EQ(text.find("covered_"), std::string::npos);
}

TEST_F(HypothesesBlocksTest, BlocksInTwoPassesInNameOrder) {
  // "No" sorts before "a" (byte order); a run with an empty cover gets no
  // output block, nor does a run in mode test whose cover is its input
  // hypotheses, while one whose cover was given apart from them (the rules
  // its tests take) does; rule numbers restart in every block.
  KyRun& lower = addRun("a", "[cls=yes]");
  // "a" has two cover rules, which gives Rule 1 and Rule 2 in its output block.
  lower.input_hypotheses_ = b_.rules({"[color=red]"});
  lower.cover_ = b_.rules({"[color=red]", "[color=blue]"});
  KyRun& upper = addRun("No", "[cls=no]");
  upper.input_hypotheses_ = b_.rules({"[color=green]"});
  upper.cover_ = b_.rules({"[color=green]"});
  KyRun& tested = addRun("t", "[cls=no]");
  tested.input_hypotheses_ = b_.rules({"[color=green]"});
  tested.cover_ = b_.rules({"[color=green]"});
  // "t" is in mode test and its cover equals its input hypotheses, so it gets no output block. "u"
  // is also in mode test, but its cover differs from its input hypotheses, so it keeps one.
  tested.mode_ = MODE_TEST;
  KyRun& given = addRun("u", "[cls=no]");
  given.input_hypotheses_ = b_.rules({"[color=green]"});
  given.cover_ = b_.rules({"[color=blue]"});
  given.mode_ = MODE_TEST;
  // "empty" has neither input rules nor a cover, so it has no block in either pass.
  addRun("empty", "[cls=no]");

  const std::string text = write();
  std::vector<std::string> openings;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Only block and rule openings are kept, so notes and other lines drop out of the list.
    if (line.find("_Hypotheses ") != std::string::npos ||
        line.find("# Rule ") != std::string::npos) {
      openings.push_back(line);
    }
  }
  EXPECT_EQ(openings,
            (std::vector<std::string>{
                "Input_Hypotheses No", "       # Rule 1", "Input_Hypotheses a", "       # Rule 1",
                "Input_Hypotheses t", "       # Rule 1", "Input_Hypotheses u", "       # Rule 1",
                "Output_Hypotheses No", "       # Rule 1", "Output_Hypotheses a",
                "       # Rule 1", "       # Rule 2", "Output_Hypotheses u", "       # Rule 1"}));
}

TEST_F(HypothesesBlocksTest, TimesTakeThePrecisionTheRulesLeave) {
  KyRun& first = addRun("a", "[cls=yes]");
  first.cover_ = b_.rules({"[color=red]"});
  first.cpu_seconds_ = 0.123456;
  KyRun& second = addRun("b", "[cls=no]");
  second.cover_ = b_.rules({"[color=blue]"});
  second.cpu_seconds_ = 0.123456;
  const std::string text = write();
  const size_t fresh = text.find("  # -- System (CPU) time  = 0.123456\n");
  ASSERT_NE(fresh, std::string::npos);
  // The second block is searched for after the first. The rules written in the first block leave
  // the stream at three digits, so the same time prints as 0.123 there.
  EXPECT_NE(text.find("  # -- System (CPU) time  = 0.123\n", fresh + 1), std::string::npos);
}

TEST_F(HypothesesBlocksTest, NothingForRunsWithoutRulesWhenNothingWasLearnt) {
  addRun("yes", "[cls=yes]");
  // A run with no rules and learnt false writes nothing at all.
  EXPECT_EQ(write(false), "");
}

TEST_F(HypothesesBlocksTest, ARunLeftWithoutRulesByLearningIsNoted) {
  // In its block's place among the output blocks; runs in mode test and
  // runs without a consequent are not learnt and get no line.
  KyRun& learnt = addRun("a", "[cls=yes]");
  learnt.cover_ = b_.rules({"[color=red]"});
  addRun("b", "[cls=no]");
  KyRun& tested = addRun("c", "[cls=no]");
  tested.mode_ = MODE_TEST;
  // A default KyRun has no consequent.
  runs_["d"] = KyRun();
  KyRun& last = addRun("e", "[cls=yes]");
  last.cover_ = b_.rules({"[color=blue]"});
  const std::string text = write();
  const size_t first = text.find("Output_Hypotheses a\n");
  // The note sits where b's output block would stand, between a's closing brace and e's opening,
  // with an empty line on each side.
  const size_t note = text.find("}\n\n# -- No rules learnt for run b\n\nOutput_Hypotheses e\n");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(note, std::string::npos);
  EXPECT_LT(first, note);
  EXPECT_EQ(text.find("run c"), std::string::npos);
  EXPECT_EQ(text.find("run d"), std::string::npos);
  // Under -t nothing was learnt: no line.
  EXPECT_EQ(write(false).find("No rules learnt"), std::string::npos);
}

}  // namespace
