#include "driver/RevisionBlock.h"

#include "representation/Attribute.h"
#include "representation/BasicComplex.h"
#include "representation/Domain.h"
#include "testing/Tests.h"

const char* kyrnRevisionId() { return "$Id: kyrn.cpp,v 1.31 2026/12/14 17:05:44 kyrn Exp $"; }

std::string buildVersionInfo() {
  // Still to come, at their places in the order: KyLearner after kyrn, LEF
  // and LEFCriterion after BasicComplex, CI after Tests.
  const std::string lines[] = {
      kyrnRevisionId(),
      basicComplexRevisionId(),
      domainRevisionId(),
      attributeRevisionId(),
      testsRevisionId(),
  };
  std::string block;
  for (const std::string& line : lines) {
    block += line;
    block += '\n';
  }
  return block;
}
