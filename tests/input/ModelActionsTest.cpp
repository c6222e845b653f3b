/*
 * Parses problems whose pbm_input section lists models, each a selector list followed by entries
 * of a consequent and rules, and checks how runs carrying that model are copied once per entry. A
 * copy takes the entry's head as consequent and its rules as cover, keeps the source's other
 * settings such as maxstar and the model, and is named from the source with a three-digit suffix.
 * Results are read from the global runs map in its iteration order, and refusals are checked by
 * their line-numbered message.
 */
#include "input/ModelActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

const char kAttributes[] =
    "attributes { m nominal { a, b } c nominal { yes, no } x linear 20 }\n";

// A problem with the run definitions `runDefs` (line 2) and the pbm_input
// section `models` (from line 3).
std::string withModels(const std::string& runDefs, const std::string& models) {
  return std::string(kAttributes) + "runs { " + runDefs + " }\n" + "pbm_input {\n" + models +
         "\n}\n";
}

// An entry whose rules are one rule on x per value in `values`.
std::string entry(const std::string& head, const std::vector<int>& values) {
  std::string text = "consequent = " + head;
  // For example, entry("[c = yes]", {1, 2}) gives "consequent = [c = yes] <-- [x = 1] <-- [x = 2]"
  // followed by a newline.
  for (int value : values) text += " <-- [x = " + std::to_string(value) + "]";
  return text + "\n";
}

std::vector<std::string> runNames() {
  std::vector<std::string> names;
  for (const auto& run : runs) names.push_back(run.first);
  return names;
}

// attributes.at throws for an unknown name, so a misspelt attribute fails the test instead of
// yielding a null pointer.
const Attribute* attribute(const std::string& name) { return &attributes.at(name); }

class ModelActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(ModelActionsTest, RunWithoutConsequentIsReplacedByItsCopies) {
  ASSERT_EQ(parseResult({withModels("r2 { model = [m = a] maxstar = 9 }",
                                    "[m = a] {\n" + entry("[c = yes]", {1, 2}) +
                                        entry("[c = no]", {3}) + "}")}),
            "accepted");
  // r2 has no consequent, so it is dropped and only its two copies remain, numbered from 000 in
  // entry order.
  EXPECT_EQ(runNames(), (std::vector<std::string>{"r2_000", "r2_001"}));
  const KyRun& first = runs.at("r2_000");
  EXPECT_EQ(first.name_, "r2_000");
  EXPECT_EQ(selectorText(first.consequent_, attribute("c")), "0|?");
  // The first entry's two rules give two input hypotheses and two cover complexes.
  EXPECT_EQ(first.input_hypotheses_.size(), 2u);
  EXPECT_EQ(first.cover_.size(), 2u);
  EXPECT_EQ(first.maxstar_, 9);
  EXPECT_EQ(first.selector_positions_.size(), 3u);
  EXPECT_EQ(selectorText(first.model_, attribute("m")), "0|?");
  const KyRun& second = runs.at("r2_001");
  EXPECT_EQ(selectorText(second.consequent_, attribute("c")), "1|?");
  ASSERT_EQ(second.cover_.size(), 1u);
  EXPECT_EQ(selectorText(second.cover_.front().getComplex(), attribute("x")), "3|?");
  EXPECT_EQ(second.maxstar_, 9);
  // The parser leaves no model open once the section ends.
  EXPECT_EQ(currentModel, nullptr);
}

TEST_F(ModelActionsTest, CopiesAreNumberedByTheRunsOfTheModel) {
  std::string body = "[m = b] {\n";
  // Eleven entries make eleven copies, so the suffix runs from s_000 to s_010.
  for (int i = 0; i < 11; ++i) body += entry("[c = yes]", {i});
  body += "}";
  ASSERT_EQ(parseResult({withModels("s { model = [m = b] }", body)}), "accepted");
  ASSERT_EQ(runs.size(), 11u);
  EXPECT_EQ(runs.begin()->first, "s_000");
  EXPECT_EQ(runs.rbegin()->first, "s_010");
  // Each copy takes the rules of its own entry.
  EXPECT_EQ(selectorText(runs.at("s_010").cover_.front().getComplex(), attribute("x")), "10|?");
}

TEST_F(ModelActionsTest, SourceWithAConsequentStays) {
  ASSERT_EQ(parseResult({withModels("alpha { consequent = [c = yes] model = [m = a] }\n"
                                    "ab_001 { consequent = [c = yes] model = [m = b] }",
                                    "[m = a] {\n" + entry("[c = no]", {1}) +
                                        entry("[c = no]", {2}) + "}\n[m = b] {\n" +
                                        entry("[c = no]", {3}) + "}")}),
            "accepted");
  // alpha, then its copies: "_001" for the first, "_002" for the second
  // (made from alpha_001, the last run of the model). A copy named like its
  // source replaces it in place.
  EXPECT_EQ(runNames(), (std::vector<std::string>{"ab_001", "alpha", "alpha_001", "alpha_002"}));
  // alpha keeps its own consequent [c = yes] and alpha_002 holds the second entry's [c = no];
  // ab_001, which carries [m = b], now has that model's head [c = no] and its one rule, so its
  // copy took its place.
  EXPECT_EQ(selectorText(runs.at("alpha").consequent_, attribute("c")), "0|?");
  EXPECT_EQ(selectorText(runs.at("alpha_002").consequent_, attribute("c")), "1|?");
  EXPECT_EQ(selectorText(runs.at("ab_001").consequent_, attribute("c")), "1|?");
  EXPECT_EQ(runs.at("ab_001").cover_.size(), 1u);
}

TEST_F(ModelActionsTest, TwoRunsOfOneModel) {
  // The last run in name order is the source; nothing is removed.
  ASSERT_EQ(parseResult({withModels("p { model = [m = a] } q { model = [m = a] }",
                                    "[m = a] { " + entry("[c = yes]", {1}) + "}")}),
            "accepted");
  EXPECT_EQ(runNames(), (std::vector<std::string>{"p", "q", "q_002"}));
}

TEST_F(ModelActionsTest, HeadWithoutSelectorsLeavesTheCopyWithoutConsequent) {
  ASSERT_EQ(parseResult({withModels("s { model = [m = a] }",
                                    "[m = a] {\n" + entry("[c = yes, no]", {1}) +
                                        entry("[c = no]", {2}) + "}")}),
            "accepted");
  // Only s_000_000 remains: s_000, the copy for the first entry, lacks a consequent, so like s it
  // gives way to the copy made from it for the next entry.
  EXPECT_EQ(runNames(), (std::vector<std::string>{"s_000_000"}));
}

TEST_F(ModelActionsTest, SelectorOrderDoesNotMatter) {
  ASSERT_EQ(parseResult({withModels("s { model = [m = a] [c = yes] }",
                                    "[c = yes] [m = a] { " + entry("[c = no]", {1}) + "}")}),
            "accepted");
  // The section's [c = yes] [m = a] matches the run declared with [m = a] [c = yes], so s is
  // copied to s_000.
  EXPECT_EQ(runNames(), (std::vector<std::string>{"s_000"}));
}

TEST_F(ModelActionsTest, RefusedModels) {
  const std::string noRun = "For each model there must be defined exactelly one run!";
  // No run has the model, although another model of the section matches.
  EXPECT_EQ(parseResult({withModels("s { model = [m = a] }",
                                    "[m = a] { " + entry("[c = no]", {1}) + "}\n[m = b] { " +
                                        entry("[c = no]", {1}) + "}")}),
            "Error at line 6 : " + noRun);
  // A copy would replace a run of another model.
  EXPECT_EQ(parseResult({withModels("a { consequent = [c = yes] model = [m = a] }\n"
                                    "a_001 { consequent = [c = no] }",
                                    "[m = a] { " + entry("[c = no]", {1}) + "}")}),
            "Error at line 5 : " + noRun);
}

}  // namespace
