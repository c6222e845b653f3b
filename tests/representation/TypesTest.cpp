#include "representation/Types.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

typedef std::ostream& (*Writer)(uint8_t, std::ostream&);

struct WriterCase {
  const char* label;
  Writer writer;
  uint8_t code;
  const char* expected;
};

TEST(TypesTest, WritersPrintTheirNames) {
  const WriterCase cases[] = {
      {"trim", writeTrimType, 0, "MostGen"},
      {"trim", writeTrimType, 2, "Optimal"},
      {"trim", writeTrimType, 3, "none"},
      {"trim", writeTrimType, 7, "Error in Types: Unknown Type defined"},
      {"ambiguity", writeAmbiguityHandling, 3, "DoNotCheckForAmbiguity"},
      {"ambiguity", writeAmbiguityHandling, 5, "DisplayAmbiguities"},
      {"ambiguity", writeAmbiguityHandling, 6, "Error in Types: Unknown Type defined"},
      {"method", writeTestMethod, 3, "Opal_b"},
      {"method", writeTestMethod, 4, "Error in Types: Unknown Type defined"},
      {"conjunction", writeConjunctionEvaluation, 5, "min-w"},
      {"conjunction", writeConjunctionEvaluation, 8, "avg-w"},
      {"conjunction", writeConjunctionEvaluation, 9, "Error in Types: Unknown Type defined"},
      {"disjunction", writeDisjunctionAggregation, 3, "best_only"},
      {"selector", writeSelectorEvaluation, 1, "flexible"},
      {"selector", writeSelectorEvaluation, 2, "Error in Types: Unknown Type defined"},
      {"operator", writeCIOperator, 1, "-"},
      {"operator", writeCIOperator, 4, "-"},
      {"operator", writeCIOperator, 9, "^"},
      {"operator", writeCIOperator, 12, "tan"},
      {"operator", writeCIOperator, 13, "Error in Types: Unknown Type defined"},
      {"unknown", writeUnknownValueHandling, 0, "program_selected_method"},
      {"unknown", writeUnknownValueHandling, 4, "inside_KY"},
      {"unknown", writeUnknownValueHandling, 255, "Error in Types: Unknown Type defined"},
  };
  for (const WriterCase& c : cases) {
    std::ostringstream out;
    std::ostream& returned = c.writer(c.code, out);
    EXPECT_EQ(&returned, &out);
    EXPECT_EQ(out.str(), c.expected) << c.label << " code " << int(c.code);
  }
}

}  // namespace
