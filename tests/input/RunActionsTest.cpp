/*
 * Checks the actions that store runs, driven by whole parses of a fixed attributes section plus a
 * given runs body. A run is stored with its options and output attributes. A consequent with [A =
 * *] on a non-continuous attribute becomes one run per value of A, named with a three-digit suffix
 * and recorded in generatedRunNames and generatedRunOrigins. Repeated names, mismatched outputs
 * and unknown attributes are refused with the line where they are detected. Each test clears the
 * store when it ends.
 */
#include "input/RunActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

const char kAttributes[] =
    "attributes { class nominal { a, b, c } size nominal { big, small } x continuous\n"
    "  twelve linear 12 }\n";

// A problem with the given runs section body.
std::string withRuns(const std::string& body) {
  return std::string(kAttributes) + "runs {\n" + body + "\n}\n";
}

std::vector<std::string> runNames() {
  std::vector<std::string> names;
  for (const auto& entry : runs) names.push_back(entry.first);
  return names;
}

// Names are listed in the set's iteration order, which the expectations take to put class before
// size.
std::vector<std::string> attributeNames(const AttributeSet& set) {
  std::vector<std::string> names;
  for (const Attribute* attribute : set) names.push_back(attribute->getName());
  return names;
}

const Attribute* attribute(const std::string& name) { return &attributes.at(name); }

class RunActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(RunActionsTest, StoresTheRunWithItsOptions) {
  ASSERT_EQ(parseResult({withRuns("r { consequent = [class = a] [size = big] model = [x >= 2]\n"
                                  "    ignore = x, gone }")}),
            "accepted");
  ASSERT_EQ(runNames(), (std::vector<std::string>{"r"}));
  const KyRun& r = runs.at("r");
  EXPECT_EQ(r.name_, "r");
  EXPECT_EQ(selectorText(r.consequent_, attribute("class")), "0|?");
  EXPECT_EQ(selectorText(r.consequent_, attribute("size")), "0|?");
  EXPECT_EQ(r.consequent_.getSelectorPositions(), &selectorPositions);
  EXPECT_EQ(selectorText(r.model_, attribute("x")), "[2,max]");
  // Without a group output list the consequent names the output attributes.
  EXPECT_EQ(attributeNames(r.output_attributes_), (std::vector<std::string>{"class", "size"}));
  EXPECT_EQ(attributeNames(r.ignore_attributes_), (std::vector<std::string>{"x"}));
  EXPECT_EQ(r.ignore_names_, (std::set<std::string>{"gone"}));
  EXPECT_EQ(r.maxstar_, KyRun().maxstar_);  // untouched options keep their defaults
  // Once the run's closing brace is read, no work run, current run or complex is left pending.
  EXPECT_EQ(workRun, nullptr);
  EXPECT_EQ(currentRun, nullptr);
  EXPECT_EQ(currentComplex, nullptr);
}

TEST_F(RunActionsTest, AnyValueConsequentGivesOneRunPerValue) {
  ASSERT_EQ(parseResult({withRuns("r1 { consequent = [class = *] [size = big] lef { MaxQ } }\n"
                                  "r2 { consequent = [size = small] }")}),
            "accepted");
  // r1 itself is not stored: its three class values give r1_000 to r1_002, and r2 follows
  // unexpanded.
  EXPECT_EQ(runNames(), (std::vector<std::string>{"r1_000", "r1_001", "r1_002", "r2"}));
  EXPECT_EQ(generatedRunNames,
            (std::map<std::string, std::vector<std::string>>{
                {"r1", {"r1_000", "r1_001", "r1_002"}}}));
  EXPECT_EQ(generatedRunOrigins,
            (std::map<std::string, std::string>{
                {"r1_000", "r1"}, {"r1_001", "r1"}, {"r1_002", "r1"}}));
  // Run i carries the class value of index i and keeps size = big.
  for (unsigned i = 0; i < 3; ++i) {
    const KyRun& run = runs.at("r1_00" + std::to_string(i));
    EXPECT_EQ(run.name_, "r1_00" + std::to_string(i));
    EXPECT_EQ(selectorText(run.consequent_, attribute("class")), std::to_string(i) + "|?");
    EXPECT_EQ(selectorText(run.consequent_, attribute("size")), "0|?");
    EXPECT_EQ(run.LEF_star_.size(), 1u);  // every option is carried
    EXPECT_EQ(attributeNames(run.output_attributes_),
              (std::vector<std::string>{"class", "size"}));
  }
  // The next run is not expanded.
  EXPECT_EQ(attributeNames(runs.at("r2").output_attributes_),
            (std::vector<std::string>{"size"}));
  EXPECT_EQ(anyValueAttribute, nullptr);
  EXPECT_EQ(expansionAttribute, nullptr);
}

TEST_F(RunActionsTest, GeneratedNamesHaveThreeDigits) {
  // twelve's twelve values give t_000 to t_011; the map is sorted, so begin and rbegin are the
  // first and last, and t_009 and t_010 check the change of the tens digit.
  ASSERT_EQ(parseResult({withRuns("t { consequent = [twelve = *] }")}), "accepted");
  ASSERT_EQ(runs.size(), 12u);
  EXPECT_EQ(runs.begin()->first, "t_000");
  EXPECT_EQ(runs.rbegin()->first, "t_011");
  EXPECT_EQ(runs.count("t_009") + runs.count("t_010"), 2u);
}

TEST_F(RunActionsTest, OnlyAConsequentExpands) {
  // [A = *] in a model, or in a consequent that a later one replaced, names
  // no expansion.
  ASSERT_EQ(parseResult({withRuns("r { consequent = [class = a] model = [size = *] }\n"
                                  "s { consequent = [class = *] consequent = [class = b] }")}),
            "accepted");
  // s keeps its own name, since its last consequent, [class = b], has no any-value selector.
  EXPECT_EQ(runNames(), (std::vector<std::string>{"r", "s"}));
  EXPECT_EQ(selectorText(runs.at("r").model_, attribute("size")), "|?");
}

TEST_F(RunActionsTest, OutputAttributes) {
  const std::string group = "output = class\n";
  EXPECT_EQ(parseResult({withRuns(group + "r { consequent = [class = a] }")}), "accepted");
  EXPECT_EQ(attributeNames(runs.at("r").output_attributes_),
            (std::vector<std::string>{"class"}));
  const std::string mismatch =
      "Error at line 5 : The conditions in the consequent do not match the output attributes ";
  // With output = class, a consequent on size, or on both class and size, does not match.
  EXPECT_EQ(parseResult({withRuns(group + "r { consequent = [size = big] }")}), mismatch);
  EXPECT_EQ(parseResult({withRuns(group + "r { consequent = [class = a] [size = big] }")}),
            mismatch);
  EXPECT_EQ(parseResult({withRuns(group + "r { consequent = [class = *] }")}), "accepted");
  EXPECT_EQ(runs.size(), 3u);
  // A second consequent meets the run's own output attributes.
  EXPECT_EQ(parseResult({withRuns("r {\nconsequent = [class = a]\nconsequent = [class = b] }")}),
            "accepted");
  EXPECT_EQ(selectorText(runs.at("r").consequent_, attribute("class")), "1|?");
  EXPECT_EQ(parseResult({withRuns("r {\nconsequent = [class = a]\nconsequent = [size = big] }")}),
            "Error at line 6 : The conditions in the consequent do not match the output "
            "attributes ");
}

TEST_F(RunActionsTest, RefusedDefinitions) {
  struct Case {
    std::string body;
    std::string message;
  } cases[] = {
      // Refused as soon as the name has been read.
      {"r { consequent = [class = a] }\nr { consequent = [class = b] }",
       "Error at line 5 : This run name was already used"},
      {"r { consequent = [class = *] }\nr_001 { consequent = [class = b] }",
       "Error at line 5 : This run name was already used"},
      // A generated run would replace a stored one: refused at the run's end.
      {"r_001 { consequent = [class = b] }\nr { consequent = [class = *]\n}",
       "Error at line 6 : This run name was already used"},
      {"r { consequent = [x = *]\n}",
       "Error at line 5 : Cannot have a selector continuous anyvalue in the output complex"},
      {"output = class, colr\nr { consequent = [class = a] }",
       "Error at line 4 : colr Attribute, does not exist"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withRuns(c.body)}), c.message) << c.body;
  }
}

// The group's list keeps size once and puts Class into ignore_names_, since names are
// case-sensitive; r's own list replaces both, while s, which has no list, takes the group's.
TEST_F(RunActionsTest, IgnoreListsReplaceTheGroupsList) {
  ASSERT_EQ(parseResult({withRuns("ignore = size, Class, size\n"
                                  "r { consequent = [class = a] ignore = x }\n"
                                  "s { consequent = [class = b] }")}),
            "accepted");
  EXPECT_EQ(attributeNames(runs.ignore_attributes_), (std::vector<std::string>{"size"}));
  EXPECT_EQ(runs.ignore_names_, (std::set<std::string>{"Class"}));
  EXPECT_EQ(attributeNames(runs.at("r").ignore_attributes_), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(runs.at("r").ignore_names_.empty());
  EXPECT_EQ(attributeNames(runs.at("s").ignore_attributes_), (std::vector<std::string>{"size"}));
  EXPECT_EQ(runs.at("s").ignore_names_, (std::set<std::string>{"Class"}));
}

}  // namespace
