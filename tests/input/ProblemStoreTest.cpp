/*
 * Checks that resetting returns every global of the problem store to its start-up value.
 * expectStartUpState lists the expected value of each global, along with the defaults of the run
 * group and of dciMethod. The test first checks the state right after resetInputState. It then
 * changes each listed global, including heap objects for half-read rows, runs, tests and rules,
 * and checks that resetProblemStore brings them all back.
 */
#include "input/ProblemStore.h"

#include <gtest/gtest.h>

#include "input/NameTables.h"
#include "representation/Complex.h"
#include "tests/support/InputText.h"

namespace {

// A global added to the store needs a line here and a change in the test below; otherwise its
// reset goes unchecked.
void expectStartUpState() {
  EXPECT_TRUE(domains.empty());
  EXPECT_TRUE(attributes.empty());
  EXPECT_TRUE(selectorPositions.empty());
  EXPECT_TRUE(ignoredAttributes.empty());
  EXPECT_TRUE(outputAttributes.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(tevents.empty());
  EXPECT_TRUE(currentRuleSet.empty());
  EXPECT_TRUE(currentElements.empty());
  EXPECT_TRUE(ciDefinitions.empty());
  EXPECT_EQ(currentEvent, nullptr);
  EXPECT_EQ(currentDomain, nullptr);
  EXPECT_EQ(chimergeIntervals, 0);
  EXPECT_TRUE(trainingEventsFlag);
  EXPECT_FALSE(episodeColumnFlag);
  EXPECT_FALSE(keyColumnFlag);
  EXPECT_EQ(nextEventNumber, 1);
  EXPECT_EQ(columnIndex, 0u);
  EXPECT_EQ(columnCount, 0u);
  EXPECT_EQ(anyValueAttribute, nullptr);
  EXPECT_EQ(currentRun, nullptr);
  EXPECT_EQ(currentComplex, nullptr);
  EXPECT_TRUE(ignoredNames.empty());
  EXPECT_TRUE(columnTypes.empty());
  EXPECT_TRUE(chimergeRequests.empty());
  EXPECT_TRUE(generatedRunNames.empty());
  EXPECT_TRUE(generatedRunOrigins.empty());
  EXPECT_TRUE(currentName.empty());
  EXPECT_EQ(attributeCost, 0);
  EXPECT_EQ(attributeEpsilon, 0.0);
  // Every entry of hypothesisCounts must be zero, not only the one the test sets.
  for (int32_t count : hypothesisCounts) EXPECT_EQ(count, 0);
  EXPECT_EQ(workRun, nullptr);
  EXPECT_EQ(expansionAttribute, nullptr);
  // The run group's defaults.
  EXPECT_TRUE(runs.empty());
  // The run group has a fixed default seed, which the reset must restore after the test sets it to
  // 7.
  EXPECT_EQ(runs.random_seed_, 975313573);
  EXPECT_EQ(runs.events_percentage_, 1.0);
  EXPECT_EQ(runs.testing_events_percentage_, 1.0);
  EXPECT_EQ(runs.split_events_, 0.0);
  EXPECT_EQ(runs.cross_validation_, 0);
  EXPECT_EQ(runs.attribute_selection_tolerance_, 1.0);
  EXPECT_TRUE(runs.output_attributes_.empty());
  EXPECT_TRUE(runs.ci_.empty());
  EXPECT_TRUE(ciAdviseElements.empty());
  EXPECT_TRUE(tests.empty());
  EXPECT_EQ(currentTest, nullptr);
  EXPECT_EQ(currentRule, nullptr);
  EXPECT_EQ(currentModel, nullptr);
  EXPECT_EQ(dciMethod.getThreshold(), 1.0);
  EXPECT_EQ(dciMethod.getMaxiter(), 0);
  EXPECT_EQ(dciMethod.getAttributeThreshold(), 0.5);
  EXPECT_EQ(dciMethod.getMaxcost(), 15);
}

TEST(ProblemStoreTest, ResetRestoresTheStartUpState) {
  resetInputState();
  expectStartUpState();

  trainingEventsFlag = false;
  nextEventNumber = 42;
  columnTypes.push_back(COLUMN_KEY);
  ignoredNames.insert("x");
  chimergeRequests["t"] = 4;
  generatedRunOrigins["r_000"] = "r";
  currentName = "colour";
  hypothesisCounts[2] = 7;
  Domain* colours = addDomain(Domain(DOMAIN_NOMINAL, "colours"), "colours");
  Attribute* colour = addAttribute(Attribute(colours, "colour", 1, 0.0), "colour");
  selectorPositions.add(colour);
  outputAttributes.insert(colour);
  events.push_back(Event(&selectorPositions));
  currentRuleSet.push_back(Rule());
  // After the reset, each of these heap pointers must be nullptr again.
  currentEvent = new Event(&selectorPositions);  // a row being read
  currentDomain = new Domain(DOMAIN_LINEAR, "half-read");
  chimergeIntervals = 3;
  runs["r"] = KyRun();
  runs.random_seed_ = 7;
  runs.cross_validation_ = 4;
  runs.attribute_selection_tolerance_ = 0.5;
  runs.output_attributes_.insert(colour);
  workRun = new KyRun();  // a run definition being read
  currentComplex = new Complex(&selectorPositions);
  expansionAttribute = colour;
  ciAdviseElements.push_back(CIAdviseElement());
  // dciMethod is changed before being added to runs.ci_, so both its own fields and the run
  // group's list must be restored.
  dciMethod.setMaxiter(9);
  dciMethod.setMaxcost(1);
  runs.ci_.add(dciMethod);
  tests["t"] = ::Test("t");
  currentTest = new ::Test("half-read");
  currentRule = new Rule();
  currentModel = new Complex(&selectorPositions);
  // resetProblemStore, not resetInputState, is called here, so this call alone must restore
  // everything listed.
  resetProblemStore();
  expectStartUpState();
}

}  // namespace
