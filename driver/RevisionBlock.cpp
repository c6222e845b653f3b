/*
 * Gathers the revision-id text of each module into one block, one line per module in a fixed
 * order, for the report's debugging block.
 */
#include "driver/RevisionBlock.h"

#include "construction/CI.h"
#include "learner/KyLearner.h"
#include "learner/LEF.h"
#include "learner/LEFCriterion.h"
#include "representation/Attribute.h"
#include "representation/BasicComplex.h"
#include "representation/Domain.h"
#include "testing/Tests.h"

const char* kyrnRevisionId() { return "$Id: kyrn.cpp,v 1.31 2026/12/14 17:05:44 kyrn Exp $"; }

std::string buildVersionInfo() {
  const std::string lines[] = {
      kyrnRevisionId(),       learnerRevisionId(), basicComplexRevisionId(),
      lefRevisionId(),        lefCriterionRevisionId(), domainRevisionId(),
      attributeRevisionId(),  testsRevisionId(),   ciRevisionId(),
  };
  std::string block;
  // A newline follows every id, the last one too, so the block ends on a line break.
  for (const std::string& line : lines) {
    block += line;
    block += '\n';
  }
  return block;
}
