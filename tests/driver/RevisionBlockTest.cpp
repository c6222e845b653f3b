/*
 * Checks that buildVersionInfo returns a newline-ended block of nine module revision ids in a
 * fixed order, the same text on a second call, and that the main module's id has the $Id keyword
 * form.
 */
#include "driver/RevisionBlock.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "construction/CI.h"
#include "learner/KyLearner.h"
#include "learner/LEF.h"
#include "learner/LEFCriterion.h"
#include "representation/Attribute.h"
#include "representation/BasicComplex.h"
#include "representation/Domain.h"
#include "testing/Tests.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline, so the block's final newline gives no empty last line, and nine
  // ids give nine lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RevisionBlockTest, OneLinePerModuleInBlockOrder) {
  const std::string block = buildVersionInfo();
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(block.back(), '\n');
  const std::vector<std::string> lines = linesOf(block);
  const std::vector<std::string> expected = {
      kyrnRevisionId(),    learnerRevisionId(),   basicComplexRevisionId(),
      lefRevisionId(),     lefCriterionRevisionId(), domainRevisionId(),
      attributeRevisionId(), testsRevisionId(),   ciRevisionId()};
  EXPECT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(buildVersionInfo(), block);
}

TEST(RevisionBlockTest, MainModuleIdHasTheIdKeywordForm) {
  const std::string id = kyrnRevisionId();
  // rfind from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(id.rfind("$Id: kyrn.cpp,v ", 0), 0u) << id;
  EXPECT_EQ(id.substr(id.size() - 6), " Exp $") << id;
}

}  // namespace
