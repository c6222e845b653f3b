/*
 * Parses small problems whose single run r carries LEF blocks and checks which criterion list of
 * the run each block fills: LEF_star_, LEF_partial_star_ or LEF_sort_. Criterion names match
 * without regard to case, an optional tolerance follows a name after a comma and defaults to 0,
 * and duplicate names or negative tolerances are kept. Unknown names and malformed blocks are
 * refused with a line-numbered message.
 */
#include "input/ListActions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// A problem with one run r whose options are `options`.
std::string withRunOptions(const std::string& options) {
  return "attributes { class nominal { a, b } size linear 3 }\n"
         "runs {\n r { consequent = [class = a]\n" +
         options + "\n}\n}\n";
}

// "Name tolerance" for every criterion, joined by ", ".
std::string criteriaOf(const LEF& lef) {
  std::ostringstream out;
  for (const auto& criterion : lef) {
    // tellp is 0 only before the first criterion is written, so the separator goes before every
    // later one.
    if (out.tellp() > 0) out << ", ";
    out << criterion->getName() << " " << criterion->getTolerance();
  }
  return out.str();
}

class ListActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(ListActionsTest, LEFBlocks) {
  struct Case {
    std::string options;
    std::string star;
    std::string partialStar;
    std::string sort;
  } cases[] = {
      {"lef { MaxNewPositives MinNumSelectors, 0.5 MaxQ, 1 }",
       "MaxNewPositives 0, MinNumSelectors 0.5, MaxQ 1", "", ""},
      {"lef { minnumselectors MINNUMSELECTORS maxestimatednewpositivesq, -0.2 }",
       "MinNumSelectors 0, MinNumSelectors 0, MaxEstimatedNewPositivesQ -0.2", "", ""},
      {"lef { MaxQ } lef { MinCost, 5 }", "MaxQ 0, MinCost 5", "", ""},
      {"lef_partial_star { MaxSignificance MinComplexity } lefps { MaxPositives }", "",
       "MaxSignificance 0, MinComplexity 0, MaxPositives 0", ""},
      {"lefsort { MaxQ } lefsort { minCOST }", "", "", "MinCost 0"},
      {"lefsort { MaxQ } lefsort { }", "", "", ""},
      {"lef_sort { MinNegatives, 0.25 MaxEstimatedPositives MinEstimatedNegatives "
       "MaxEstimatedQ MaxNewPositivesQ MaxNumSelectors MaxEstimatedNewPositives }",
       "", "",
       "MinNegatives 0.25, MaxEstimatedPositives 0, MinEstimatedNegatives 0, MaxEstimatedQ 0, "
       "MaxNewPositivesQ 0, MaxNumSelectors 0, MaxEstimatedNewPositives 0"},
  };
  // Repeated lef and lefps blocks append to their lists, while a second lefsort replaces the
  // first: MaxQ then minCOST leaves only MinCost 0, and an empty lefsort empties the list.
  for (const Case& c : cases) {
    // ASSERT stops at the first case that fails to parse, since runs.at("r") below would then
    // throw.
    ASSERT_EQ(parseResult({withRunOptions(c.options)}), "accepted") << c.options;
    const KyRun& r = runs.at("r");
    EXPECT_EQ(criteriaOf(r.LEF_star_), c.star) << c.options;
    EXPECT_EQ(criteriaOf(r.LEF_partial_star_), c.partialStar) << c.options;
    EXPECT_EQ(criteriaOf(r.LEF_sort_), c.sort) << c.options;
  }
  // The parser leaves no LEF list open once the last block is closed.
  EXPECT_EQ(currentLEF, nullptr);
}

TEST_F(ListActionsTest, RefusedCriteria) {
  struct Case {
    std::string options;
    std::string message;
  } cases[] = {
      {"lef { Min_Cost }", "Error at line 4 : Error inserting LEF"},
      {"lef { MaxQ MinNumSelector }", "Error at line 4 : Error inserting LEF"},
      {"lef { MaxQ, 0.3, MinCost }", "Error at line 4 : parse error"},
      {"lef { }", "Error at line 4 : parse error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withRunOptions(c.options)}), c.message) << c.options;
  }
}

}  // namespace
