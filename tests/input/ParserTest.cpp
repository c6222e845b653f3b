#include "input/Parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/InputError.h"
#include "input/Scanner.h"
#include "tests/support/InputText.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A small, complete problem that ends with a tevents section followed by
// blank lines and a comment.
const char* const kSmallProblem =
    "attributes {\n"
    "  colour nominal { red, green }\n"
    "  size linear { small, large }\n"
    "}\n"
    "runs {\n"
    "  r1 { consequent = [colour = red] }\n"
    "}\n"
    "events {\n"
    "  red, small\n"
    "  green, large\n"
    "}\n"
    "tevents {\n"
    "  red, large\n"
    "}\n"
    "\n"
    "\n"
    "# the end\n"
    "\n";

const char* const kGoodRows = "red, small\n\ngreen, large\n\n\n";
const char* const kBadThirdLine = "red, small\ngreen, large\nred ; small\n";

TEST(ParserTest, AcceptsEveryConstructOfTheLanguage) {
  const std::string problem = readFile("input/data/full_problem.kyrn");
  ASSERT_FALSE(problem.empty());
  EXPECT_EQ(parseResult({problem}), "accepted");
  EXPECT_EQ(lineNumber, 1);
}

TEST(ParserTest, AcceptsABareEventTable) {
  const std::string sevenColumns =
      "attributes { colour nominal { red, green } size linear { small, large }\n"
      "  n continuous  d continuous  na continuous  u continuous  any continuous }\n"
      "runs { r { consequent = [colour = red] } }\n";
  const std::string rows = "red, small, 1, 2.5, N/A, ?, *\ngreen, large, 3, 4, NA, ?, *";
  EXPECT_EQ(parseResult({sevenColumns, rows}), "accepted");
  EXPECT_EQ(parseResult({kSmallProblem, kGoodRows}), "accepted");
}

TEST(ParserTest, SyntaxErrorsNameTheirLine) {
  const std::string attributes = "attributes { a nominal { x, y } }\n";
  const std::string runs = "runs { r { consequent = [a = x] } }\n";
  struct Case {
    std::string input;
    std::string message;
  } cases[] = {
      {"", "Error at line 1 : parse error"},
      {"\n\n", "Error at line 3 : parse error"},
      {"runs { r { consequent = [a = x] } }", "Error at line 1 : parse error"},
      {"tests { t }", "Error at line 1 : parse error"},
      {"events { x }", "Error at line 1 : parse error"},
      {attributes, "Error at line 2 : parse error"},
      {attributes + "runs { }", "Error at line 2 : parse error"},
      {attributes + "runs { random_seed = 3 }", "Error at line 2 : parse error"},
      {"domains { }\n" + attributes + runs, "Error at line 1 : parse error"},
      {attributes + runs + "tests { }", "Error at line 3 : parse error"},
      {attributes + runs + "events { }", "Error at line 3 : parse error"},
      {attributes + runs + "tevents { x }\nevents { x }", "Error at line 4 : parse error"},
      {attributes + runs + "events { x; }", "Error at line 3 : parse error"},
      {attributes + "runs { events_percentage = 1 r { consequent = [a = x] } }",
       "Error at line 2 : parse error"},
      {attributes + "runs { random_seed = 1.5 r { consequent = [a = x] } }",
       "Error at line 2 : parse error"},
      {attributes + "runs { r { consequent = [a = *, x] } }", "Error at line 2 : parse error"},
      {attributes + "runs { r { consequent = [a = x : 80 %] } }",
       "Error at line 2 : parse error"},
      {"description { never closed\n", "Error at line 2 : parse error"},
  };
  for (const Case& c : cases) {
    ParseOutcome outcome = parseTexts({c.input});
    EXPECT_EQ(outcome.message, c.message) << "input: " << c.input;
    EXPECT_EQ(outcome.exitCode, 1) << "input: " << c.input;
  }
  // Bare event tables, read after a definition file with two columns.
  const std::string twoColumns = "attributes { a nominal { x, y } b nominal { x, y } }\n" + runs;
  const Case tables[] = {
      {"x, y\nx, description { z }\n", "Error at line 2 : parse error"},
      {"x, y,\n", "Error at line 2 : parse error"},
  };
  for (const Case& c : tables) {
    ParseOutcome outcome = parseTexts({twoColumns, c.input});
    EXPECT_EQ(outcome.filesAccepted, 1) << "input: " << c.input;
    EXPECT_EQ(outcome.message, c.message) << "input: " << c.input;
  }
}

TEST(ParserTest, EveryFileCountsItsLinesFromOne) {
  // The first file ends with a tevents section and blank lines; they must not
  // be counted into the second file.
  ParseOutcome two = parseTexts({kSmallProblem, kBadThirdLine});
  EXPECT_EQ(two.filesAccepted, 1);
  EXPECT_EQ(two.message, "Error at line 3 : parse error");

  ParseOutcome three = parseTexts({kSmallProblem, kGoodRows, kBadThirdLine});
  EXPECT_EQ(three.filesAccepted, 2);
  EXPECT_EQ(three.message, "Error at line 3 : parse error");
}

TEST(ParserTest, DeepNestingGrowsTheStackUpToItsLimit) {
  const std::string head =
      "attributes { a continuous }\n"
      "runs {\n"
      "  define d = ";
  const std::string tail = "\n  r { consequent = [a >= 1] }\n}\n";
  auto nested = [](int depth) {
    return std::string(depth, '(') + "a" + std::string(depth, ')');
  };
  EXPECT_EQ(parseResult({head + nested(3000) + tail}), "accepted");
  EXPECT_EQ(parseResult({head + nested(10000) + tail}),
            "Error at line 3 : parser stack overflow");
  // The parser is usable again after the overflow.
  EXPECT_EQ(parseResult({kSmallProblem}), "accepted");
}

TEST(ParserTest, MessagesOfTheGeneratedParser) {
  EXPECT_STREQ(parserMessage("syntax error"), "parse error");
  EXPECT_STREQ(parserMessage("memory exhausted"), "parser stack overflow");
  EXPECT_STREQ(parserMessage("other"), "other");
  EXPECT_STREQ(tokenName(0), "end of input");
  EXPECT_STREQ(tokenName('{'), "'{'");
}

// Replays the fuzzing corpus: every input either parses or ends in an input
// failure, never in a crash.
TEST(ParserTest, FuzzCorpusReplays) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator("fuzz/corpus")) {
    if (!entry.is_regular_file()) continue;
    ParseOutcome outcome = parseTexts({readFile(entry.path().string())});
    if (!outcome.accepted) {
      EXPECT_TRUE(outcome.exitCode == 1 || outcome.exitCode == 2) << entry.path();
    }
    ++replayed;
  }
  EXPECT_GE(replayed, 5);
  resetInputState();
}

}  // namespace
