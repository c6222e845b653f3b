/*
 * Runs the parser over whole texts through parseResult, which gives "accepted" or the failure
 * message. It also uses parseTexts, which reads several texts in order and reports the message,
 * the exit code, whether the parse was accepted and how many texts were accepted before a failure.
 * The tests cover a full example using every construct and the store it leaves, syntax errors and
 * their line numbers, line counts that start anew in each file, the depth limit of the parser
 * stack, the generated parser's messages and a replay of the fuzzing corpus. The example and
 * corpus paths are relative to the working directory.
 */
#include "input/Parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

// A path that cannot be opened gives an empty string, which the first test refuses before parsing.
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

// The rows file has blank lines between and after its rows; the bad file breaks the row syntax on
// its third line with ';' in place of ','.
const char* const kGoodRows = "red, small\n\ngreen, large\n\n\n";
const char* const kBadThirdLine = "red, small\ngreen, large\nred ; small\n";

TEST(ParserTest, AcceptsEveryConstructOfTheLanguage) {
  const std::string problem = readFile("input/data/full_problem.kyrn");
  ASSERT_FALSE(problem.empty());
  EXPECT_EQ(parseResult({problem}), "accepted");
  // After an accepted parse, the line counter is expected back at 1.
  EXPECT_EQ(lineNumber, 1);
}

// Map iteration gives run names in sorted order, which is the order t2 is expected to list when it
// names every run.
std::vector<std::string> keysOf(const std::map<std::string, KyRun>& table) {
  std::vector<std::string> keys;
  for (const auto& entry : table) keys.push_back(entry.first);
  return keys;
}

// What every section of the full example leaves in the store.
TEST(ParserTest, StoresEveryConstructOfTheLanguage) {
  // Stdout is captured because the parse prints the definition of the bonus CI attribute, which is
  // checked below.
  testing::internal::CaptureStdout();
  const std::string result = parseResult({readFile("input/data/full_problem.kyrn")});
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, "accepted");
  EXPECT_NE(printed.find("# DEFINITION OF CI ATTR: bonus = count, 2, *, \n"), std::string::npos);
  EXPECT_EQ(descriptionText, " \n  A small problem about coloured shapes.\n");

  // Domains, attributes and columns.
  EXPECT_EQ(domains.size(), 15u);  // 14 named, weight's inline
  EXPECT_EQ(domains.at("sized").getCutPoints(),
            (std::vector<double>{0, 25.125, 50.25, 75.375, 100.5}));
  EXPECT_EQ(attributes.at("weight").getCost(), 3);
  EXPECT_EQ(attributes.at("weight").getEpsilon(), 1.0);
  EXPECT_EQ(attributes.at("shape").getDomain(), &domains.at("shapes"));
  EXPECT_EQ(selectorPositions.size(), 7u);
  EXPECT_EQ(columnTypes, (std::vector<ColumnType>{0, 0, 0, 0, 0, 0, 0, 5, 4, 1, 2, 3, 5}));
  EXPECT_TRUE(keyColumnFlag);
  EXPECT_TRUE(episodeColumnFlag);
  EXPECT_EQ(chimergeRequests,
            (std::map<std::string, int>{{"count", 2}, {"height", 3}, {"temp", 4}, {"weight", 5}}));

  // The run group.
  EXPECT_EQ(runs.random_seed_, 12345);
  EXPECT_EQ(runs.events_percentage_, 0.9);
  EXPECT_EQ(runs.split_events_, 0.25);
  EXPECT_EQ(runs.attribute_selection_method_, ATTRIBUTE_SELECTION_PROMISE);
  EXPECT_EQ(runs.ignore_names_, (std::set<std::string>{"nothing"}));
  EXPECT_EQ(runs.ci_.size(), 5u);  // counting, two dci, definitions, advice
  // Keys come out sorted, so generated names such as r2_000 follow r1_002 and come before r3.
  EXPECT_EQ(keysOf(runs), (std::vector<std::string>{"r1", "r1_001", "r1_002", "r2_000", "r2_001",
                                                    "r2_002", "r3", "r4_000"}));
  EXPECT_EQ(generatedRunOrigins.at("r2_001"), "r2");

  // A run with every kind of option.
  const KyRun& r1 = runs.at("r1");
  EXPECT_EQ(r1.maxstar_, 3);
  EXPECT_EQ(r1.w_, 0.25);
  EXPECT_EQ(r1.mode_, MODE_TF);
  EXPECT_EQ(r1.attribute_selection_method_, ATTRIBUTE_SELECTION_GAIN_RATIO);
  EXPECT_EQ(r1.ignore_attributes_.size(), 1u);
  EXPECT_EQ(r1.LEF_star_.size(), 3u);
  EXPECT_EQ(r1.LEF_partial_star_.size(), 1u);
  EXPECT_TRUE(r1.LEF_sort_.empty());
  EXPECT_EQ(r1.ignore_events_.size(), 1u);
  EXPECT_EQ(r1.ci_.size(), 2u);  // the genetic counting method and the definitions
  EXPECT_EQ(selectorText(r1.model_, &attributes.at("colour")), "0,1|?");
  // The top-level blocks came last: the input block's three rules and the
  // output block's counts and cover.
  EXPECT_EQ(r1.input_hypotheses_.size(), 3u);
  EXPECT_EQ(r1.cover_.size(), 1u);
  EXPECT_EQ(r1.total_positive_weight_, 3u);
  EXPECT_EQ(r1.num_negatives_, 1);
  EXPECT_TRUE(r1.input_hypotheses_.front().hasException());
  // A rule without condition, written "<--" and its parameters.
  ASSERT_EQ(runs.at("r3").input_hypotheses_.size(), 2u);
  EXPECT_EQ(runs.at("r3").input_hypotheses_.back().getComplex().getNumSelectors(), 0u);

  // Problem models: copies of r1 and the replacement of r4.
  EXPECT_EQ(runs.at("r1_002").maxstar_, 3);
  EXPECT_EQ(selectorText(runs.at("r1_002").cover_.front().getComplex(), &attributes.at("size")),
            "2|?");
  EXPECT_EQ(selectorText(runs.at("r4_000").consequent_, &attributes.at("colour")), "1|?");

  // Tests.
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_EQ(tests.at("t1").getRuns(),
            (std::vector<std::string>{"r1", "r2_000", "r2_001", "r2_002"}));
  EXPECT_EQ(tests.at("t1").getSdaProbe(), 5u);
  ASSERT_EQ(tests.at("t1").getIgnoreEvents().size(), 2u);
  EXPECT_EQ(tests.at("t1").getIgnoreEvents().back().getComplex().getNumSelectors(), 1u);
  // t2 is expected to name every stored run, in sorted order.
  EXPECT_EQ(tests.at("t2").getRuns(), keysOf(runs));

  // Events.
  ASSERT_EQ(events.size(), 3u);
  ASSERT_EQ(tevents.size(), 1u);
  EXPECT_EQ(events[2].getKey(), "3.500000");
  EXPECT_EQ(events[0].getWeight(), 2);
  EXPECT_EQ(tevents[0].getNumber(), 4);
  // The store is global, so it is cleared here to let later tests start empty.
  resetInputState();
}

TEST(ParserTest, AcceptsABareEventTable) {
  const std::string sevenColumns =
      "attributes { colour nominal { red, green } size linear { small, large }\n"
      "  n continuous  d continuous  na continuous  u continuous  any continuous }\n"
      "runs { r { consequent = [colour = red] } }\n";
  // The rows form a second text, read as a bare event table against the seven attributes of the
  // first; N/A, NA, ? and * are accepted as cell values.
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
      {attributes + "runs { events_percentage = all r { consequent = [a = x] } }",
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
  // These cases follow a two-column definition file, so filesAccepted must be 1 and the line
  // number counts within the second text only.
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

  // With a good rows file between them, two files are accepted, and the count still restarts for
  // the third.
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
  // Wraps "a" in depth parentheses; for example, nested(2) is "((a))".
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
  // parserMessage renames the generated parser's "syntax error" and "memory exhausted" and passes
  // any other text through; tokenName names token 0 as end of input and quotes a character token.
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
  // directory_iterator throws if fuzz/corpus cannot be opened, which fails the test.
  for (const auto& entry : std::filesystem::directory_iterator("fuzz/corpus")) {
    if (!entry.is_regular_file()) continue;
    ParseOutcome outcome = parseTexts({readFile(entry.path().string())});
    if (!outcome.accepted) {
      // A refused input may end with exit code 1 or 2; any other code, or a crash, fails the
      // replay.
      EXPECT_TRUE(outcome.exitCode == 1 || outcome.exitCode == 2) << entry.path();
    }
    ++replayed;
  }
  // At least five files must be replayed, so a corpus with fewer files fails.
  EXPECT_GE(replayed, 5);
  resetInputState();
}

}  // namespace
