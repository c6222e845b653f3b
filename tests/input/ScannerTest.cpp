#include "input/Scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "input/InputError.h"
#include "input/Parser.h"
#include "tests/support/InputText.h"

namespace {

// "NAME x", "INT 3", "DOUBLE 0.5", "'{'", "DOMAINS", ...
std::string describeToken(int code) {
  const std::string name = tokenName(code);
  if (name == "NAME") return "NAME " + yylval.text();
  if (name == "INT") return "INT " + std::to_string(yylval.intValue);
  if (name == "DOUBLE") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", yylval.doubleValue);
    return "DOUBLE " + std::string(buffer);
  }
  return name;
}

// Scans the whole text from a fresh scanner; the tokens, space-separated.
std::string scan(const std::string& text) {
  resetInputState();
  InputText input(text);
  restartScanner(input.file());
  std::string tokens;
  for (int code = yylex(); code != 0; code = yylex()) {
    if (!tokens.empty()) tokens += " | ";
    tokens += describeToken(code);
  }
  return tokens;
}

// Scans text expecting an InputFailure; returns it (or fails the test).
InputFailure scanFailure(const std::string& text) {
  try {
    scan(text);
  } catch (const InputFailure& failure) {
    return failure;
  }
  ADD_FAILURE() << "no failure for: " << text;
  return InputFailure(0, FAILURE_SILENT, "");
}

struct ScanCase {
  const char* input;
  const char* tokens;
};

void expectScans(const std::vector<ScanCase>& cases) {
  for (const ScanCase& c : cases) EXPECT_EQ(scan(c.input), c.tokens) << "input: " << c.input;
}

TEST(ScannerTest, KeywordsMatchInAnyCaseAndOnlyAsWholeWords) {
  expectScans({
      {"DOMAINS Domains domains common_DOMAINS", "DOMAINS | DOMAINS | DOMAINS | DOMAINS"},
      {"domainsX", "NAME domainsX"},
      {"strength lefty indexes stru", "NAME strength | NAME lefty | NAME indexes | NAME stru"},
      {"str disc STRUCTURED Discretized", "STRUCTURED | DISCRETIZED | STRUCTURED | DISCRETIZED"},
      {"lef LefStar lef_star lef-star", "LEF | LEF | LEF | LEF"},
      {"lef_partial-star LEF-PS LefPartialStar lefpartial_star lef_ps",
       "LEFPARTIALSTAR | LEFPARTIALSTAR | LEFPARTIALSTAR | LEFPARTIALSTAR | LEFPARTIALSTAR"},
      {"lefsort lef_sort LEF-SORT", "LEFSORT | LEFSORT | LEFSORT"},
      {"lef_ x", "NAME lef_ | NAME x"},
      {"tevents testing_events events", "TEVENTS | TEVENTS | EVENTS"},
      {"testing_events_percentage events_percentage split_events split_events_percentage",
       "TESTING_EVENTS_PERCENTAGE | EVENTS_PERCENTAGE | SPLIT_EVENTS | SPLIT_EVENTS"},
      {"output output_attribute output_attributes ignore ignore_attributes ignore_events",
       "OUTPUT | OUTPUT | OUTPUT | IGNORE | IGNORE | IGNORE_EVENTS"},
      {"is_a --> has_a <-- |_", "IS_A | IS_A | HAS_A | LARROW | BAR"},
      {"attribute_selection_threshold attribute_selection_tolerance attribute_selection_method",
       "ATTRIBUTE_SELECTION_THRESHOLD | ATTRIBUTE_SELECTION_TOLERANCE | "
       "ATTRIBUTE_SELECTION_METHOD"},
      {"random_seed cross_validation consequent counting_attribute dci pbm_input model",
       "RANDOM_SEED | CROSS_VALIDATION | CONSEQUENT | COUNTING_ATTRIBUTE | DCI | PBM_INPUT | "
       "MODEL"},
      {"covered_positives covered_negatives input_hypotheses output_hypotheses",
       "COVERED_POSITIVES | COVERED_NEGATIVES | INPUT_HYPOTHESES | OUTPUT_HYPOTHESES"},
      {"nominal linear continuous integer index key episode frequency significance",
       "NOMINAL | LINEAR | CONTINUOUS | INTEGER | INDEX | KEY | EPISODE | FREQUENCY | "
       "SIGNIFICANCE"},
      {"define advise epsilon cost chimerge ranges attributes runs tests",
       "DEFINE | ADVISE | EPSILON | COST | CHIMERGE | RANGES | ATTRIBUTES | RUNS | TESTS"},
  });
}

TEST(ScannerTest, NotApplicableSpellings) {
  expectScans({
      {"NA N/A n/a N/a", "NOT_APPLICABLE | NOT_APPLICABLE | NOT_APPLICABLE | NOT_APPLICABLE"},
      {"Na nA na NAb", "NAME Na | NAME nA | NAME na | NAME NAb"},
  });
}

TEST(ScannerTest, NamesAndNumbers) {
  expectScans({
      {"x-1 a_b&c'd~e Z9", "NAME x-1 | NAME a_b&c'd~e | NAME Z9"},
      {"3-1", "INT 3 | INT -1"},
      {"3 -1", "INT 3 | INT -1"},
      {"1e3 -12E+2 7e-1", "INT 1 | INT -12 | INT 7"},
      {"1.5e-3 .5 -.5e1 2.25", "DOUBLE 0.0015 | DOUBLE 0.5 | DOUBLE -5 | DOUBLE 2.25"},
      {"1.e5", "INT 1 | NAME e5"},
      {"5.", "INT 5"},
      {"1..5", "INT 1 | DOTDOT | INT 5"},
      {"1.5..2", "DOUBLE 1.5 | DOTDOT | INT 2"},
      {"3.5.2", "DOUBLE 3.5 | DOUBLE 0.2"},
      {"a . b", "NAME a | NAME b"},
      {"-->", "IS_A"},
      {"--5", "'-' | INT -5"},
      {"<-5", "'<' | INT -5"},
      {"<--", "LARROW"},
      {"<> < > = [ ] { } ( ) , ; : ? + * / ^ %",
       // ";" belongs to no production: the parser rejects it.
       "NE | '<' | '>' | '=' | '[' | ']' | '{' | '}' | '(' | ')' | ',' | \"invalid token\" | "
       "':' | '?' | "
       "'+' | '*' | '/' | '^' | '%'"},
      {"2147483647 -2147483648", "INT 2147483647 | INT -2147483648"},
      {"00000000000000000000042", "INT 42"},
  });
}

TEST(ScannerTest, IntegerOutsideTheInt32RangeIsAnInputError) {
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999e2"}) {
    InputFailure failure = scanFailure(std::string("x\n") + text);
    EXPECT_EQ(failure.exitCode(), 1);
    EXPECT_EQ(failure.channel(), FAILURE_STDOUT);
    EXPECT_EQ(std::string(failure.what()),
              std::string("Error at line 2 : ") + text + " is out of the integer range");
  }
}

TEST(ScannerTest, CommentsAreSkippedAndTheirLinesCounted) {
  expectScans({
      {"a # comment ] [ \n b", "NAME a | NAME b"},
      {"a # comment at the end", "NAME a"},
      {"a #", "NAME a"},
      {"a #)", "NAME a"},  // a final "#)" is a comment like any other
      {"a #) b\nc", "NAME a | NAME c"},
      {"a (# one (# two #) still one #) b", "NAME a | NAME b"},
      {"a (# ( # ) #) b", "NAME a | NAME b"},
      {"a (# x #) #) rest\nb", "NAME a | NAME b"},
      {"(#x#)(#y#)c", "NAME c"},
  });

  scan("a\n# one\n(# two\nthree #)\n\nb");
  EXPECT_EQ(lineNumber, 6);
}

TEST(ScannerTest, UnterminatedBlockCommentStopsSilently) {
  for (const char* text : {"a (# never closed", "(# (# #) one level still open\n"}) {
    InputFailure failure = scanFailure(text);
    EXPECT_EQ(failure.exitCode(), 1) << text;
    EXPECT_EQ(failure.channel(), FAILURE_SILENT) << text;
  }
}

TEST(ScannerTest, DescriptionBlockIsCapturedWithoutBraces) {
  EXPECT_EQ(scan("description {one\n{two}} x"), "DESCRIPTION | NAME x");
  EXPECT_EQ(descriptionText, " one\ntwo");
  EXPECT_EQ(lineNumber, 2);

  // Comments are not recognised inside; any letter case; every block appends.
  EXPECT_EQ(scan("Problem_Description\n{ a # b (# c }\nDESCRIPTION{d}"),
            "DESCRIPTION | DESCRIPTION");
  EXPECT_EQ(descriptionText, "\n a # b (# c d");

  // Never closed: the capture runs to the end of the input.
  EXPECT_EQ(scan("x description { y"), "NAME x");
  EXPECT_EQ(descriptionText, "  y");
  EXPECT_EQ(scan("descriptions"), "NAME descriptions");
}

TEST(ScannerTest, CharactersThatBeginNoTokenAreCopiedToTheOutput) {
  FILE* echo = std::tmpfile();
  ASSERT_NE(echo, nullptr);
  resetInputState();
  InputText input("a ! $ b|c _ \\ @ ` \" & ~ '");
  restartScanner(input.file());
  yyout = echo;
  std::string tokens;
  for (int code = yylex(); code != 0; code = yylex()) tokens += describeToken(code) + ";";
  yyout = stdout;
  EXPECT_EQ(tokens, "NAME a;NAME b;NAME c;");

  std::rewind(echo);
  std::string copied;
  for (int c = std::fgetc(echo); c != EOF; c = std::fgetc(echo)) {
    copied.push_back(static_cast<char>(c));
  }
  std::fclose(echo);
  EXPECT_EQ(copied, "!$|_\\@`\"&~'");
}

TEST(ScannerTest, LongNamesHaveNoLengthLimit) {
  const std::string name = "n" + std::string(100000, 'x');
  EXPECT_EQ(scan(name + " y"), "NAME " + name + " | NAME y");
}

TEST(ScannerTest, ReadErrorIsAScannerFailure) {
  resetInputState();
  FILE* directory = std::fopen(".", "r");
  ASSERT_NE(directory, nullptr);
  try {
    parseInputFile(directory);
    ADD_FAILURE() << "a directory was parsed";
  } catch (const InputFailure& failure) {
    EXPECT_EQ(failure.exitCode(), 2);
    EXPECT_EQ(failure.channel(), FAILURE_STDERR);
    EXPECT_STREQ(failure.what(), "input in flex scanner failed");
  }
  std::fclose(directory);
  resetInputState();
}

}  // namespace
