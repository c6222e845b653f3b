/*
 * Checks the name writers for the enumerated option codes. Each writer writes the name of its code
 * to the stream and returns that same stream, and any code past its table writes one fixed error
 * text instead. The first test picks cases by hand, including code 255. The second walks every
 * code of each table plus the first code past its end.
 */
#include "representation/Types.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The signature every writer shares: code first, stream second, with the stream returned for
// chaining.
typedef std::ostream& (*Writer)(uint8_t, std::ostream&);

struct WriterCase {
  const char* label;
  Writer writer;
  uint8_t code;
  const char* expected;
};

TEST(TypesTest, WritersPrintTheirNames) {
  // Operator codes 1 and 4 both print '-', so a name alone does not identify its code.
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
    // The writer must return the very stream it was given, checked by address.
    EXPECT_EQ(&returned, &out);
    EXPECT_EQ(out.str(), c.expected) << c.label << " code " << int(c.code);
  }
}

TEST(TypesTest, EveryCodeOfEveryTable) {
  struct Table {
    Writer writer;
    std::vector<std::string> names;
  };
  const Table tables[] = {
      {writeTrimType, {"MostGen", "MostSpec", "Optimal", "none"}},
      {writeAmbiguityHandling,
       {"IgnoreForLearning", "IncludeInPos", "IncludeInNeg", "DoNotCheckForAmbiguity",
        "IncludeInMajority", "DisplayAmbiguities"}},
      {writeTestMethod, {"Gauge", "Opal", "Opal_p", "Opal_b"}},
      {writeConjunctionEvaluation,
       {"strict", "coverage_ratio", "selectors_ratio", "flexible", "min", "min-w", "prod", "avg",
        "avg-w"}},
      {writeDisjunctionAggregation, {"average", "prob_sum", "max", "best_only"}},
      {writeSelectorEvaluation, {"strict", "flexible"}},
      {writeCIOperator,
       {"+", "-", "*", "/", "-", "max", "min", "avg", "abs", "^", "sin", "cos", "tan"}},
      {writeUnknownValueHandling,
       {"program_selected_method", "estimate", "remove_examples", "induction", "inside_KY"}},
  };
  for (const Table& t : tables) {
    // code runs up to names.size() inclusive, so the last pass tests the first code past the
    // table.
    for (size_t code = 0; code <= t.names.size(); ++code) {
      std::ostringstream out;
      // The '|' written through the returned stream shows that chaining works and that the writer
      // adds nothing after the name.
      t.writer(static_cast<uint8_t>(code), out) << "|";
      const std::string expected =
          code < t.names.size() ? t.names[code] : "Error in Types: Unknown Type defined";
      EXPECT_EQ(out.str(), expected + "|") << "code " << code;
    }
  }
}

}  // namespace
