#include "input/Scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "input/InputError.h"
#include "input/Parser.h"
#include "tests/support/InputText.h"

namespace {

// The words of the scanner's rules, as the build reads them.
#include "ScannerKeywords.inc"

// "NAME x", "INT 3", "DOUBLE 0.5", "'{'", "DOMAINS", ...
std::string describeToken(int code) {
  const std::string name = tokenName(code);
  if (name == "NAME") return "NAME " + yylval.text();
  if (name == "INT" && yylval.wideInteger) return "INT " + yylval.text() + " (wide)";
  if (name == "INT") return "INT " + std::to_string(yylval.intValue);
  if (name == "DOUBLE") {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", yylval.doubleValue);
    return "DOUBLE " + std::string(buffer) + (yylval.integerForm ? " (integer form)" : "");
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



// The same text in capitals, or with every other letter in capitals.
std::string upper(std::string text, bool everyOther) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!everyOther || i % 2 == 0) text[i] = static_cast<char>(std::toupper(text[i]));
  }
  return text;
}

// isLanguageWord knows the words of the scanner's rules, read from them when
// the program is built (kScannerKeywords, kScannerExactWords): every one,
// keywords in any letter case, is a word and scans to a token of its own,
// never to a NAME. Names that merely begin with or hold a word are none.
TEST(ScannerTest, LanguageWordsAreTheWordsOfTheRules) {
  std::vector<std::string> words;
  for (const char* keyword : kScannerKeywords) {
    words.insert(words.end(), {keyword, upper(keyword, false), upper(keyword, true)});
  }
  words.insert(words.end(), std::begin(kScannerExactWords), std::end(kScannerExactWords));
  // A sample of each form of rule: alternatives, optional separators.
  for (const char* word : {"common_domains", "lef-partial_star", "lefps", "str", "NA"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
  }
  for (const std::string& word : words) {
    // The description keywords open a block, which scans to no token here.
    EXPECT_NE(scan(word), "NAME " + word) << word;
    EXPECT_TRUE(isLanguageWord(word)) << word;
  }
  const char* const names[] = {"x",     "eventsx", "class_events", "Na",      "na",
                               "lef_",  "lefty",   "strx",         "indexes", "lef-partial-stars"};
  for (const char* name : names) {
    EXPECT_EQ(scan(name), std::string("NAME ") + name) << name;
    EXPECT_FALSE(isLanguageWord(name)) << name;
  }
  for (const char* text : {"", "age.x", "-->", "n/a", "N/A"}) EXPECT_FALSE(isLanguageWord(text));
  resetInputState();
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
      {"1e3 -12E+2 7e-1", "INT 1000 | INT -1200 | DOUBLE 0.7 (integer form)"},
      {"8e1 250e-1 25e-1 0e-5 -0", "INT 80 | INT 25 | DOUBLE 2.5 (integer form) | INT 0 | INT 0"},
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

TEST(ScannerTest, WholeNumbersBeyondTheInt32RangeAreWideIntegers) {
  // Whether a wide integer is an error depends on where it stands (see
  // SemanticValue::integer and the event tables).
  expectScans({
      {"2147483648 -2147483649", "INT 2147483648 (wide) | INT -2147483649 (wide)"},
      {"99999999999999999999999e2 3e9",
       "INT 99999999999999999999999e2 (wide) | INT 3e9 (wide)"},
  });
}

// A number keeps its text where an event row may refuse it: at the largest
// double, or where an integer attribute refuses it (past the 32-bit range,
// or a fraction written like an integer), so that the message echoes it as
// written. Other numbers keep none.
TEST(ScannerTest, NumbersThatAnEventRowMayRefuseKeepTheirText) {
  const struct {
    const char* number;
    const char* kept;
  } cases[] = {
      {"-1.798e308", "-1.798e308"},
      {"1.7976931348623157e308", "1.7976931348623157e308"},
      {"12345678901.5", "12345678901.5"},
      {"-2147483648.5", "-2147483648.5"},
      {"25e-1", "25e-1"},
      {"3e9", "3e9"},
      {"2147483647.5", ""},
      {"2.5", ""},
      {"1.5e-7", ""},
      {"42", ""},
  };
  for (const auto& c : cases) {
    scan(std::string("x ") + c.number);
    EXPECT_EQ(yylval.textIndex != 0 ? yylval.text() : "", c.kept) << c.number;
  }
}

TEST(ScannerTest, NumberTooLargeForADoubleIsAnInputError) {
  for (const char* text : {"1.0e400", "-1.0e400", "1e400", "-.5e999"}) {
    InputFailure failure = scanFailure(std::string("x\n") + text);
    EXPECT_EQ(failure.exitCode(), 1);
    EXPECT_EQ(failure.channel(), FAILURE_STDOUT);
    EXPECT_EQ(std::string(failure.what()),
              std::string("Error at line 2 : ") + text + " is out of the number range");
  }
  // A long number is shown by its first 80 characters.
  const std::string digits(500, '1');
  EXPECT_EQ(std::string(scanFailure("x\n" + digits + ".5").what()),
            "Error at line 2 : " + std::string(80, '1') + "... is out of the number range");
  // Too small for a double is the nearest double, not an error.
  EXPECT_EQ(scan("1.0e-400"), "DOUBLE 0");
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

TEST(ScannerTest, UnterminatedBlockCommentIsAnInputError) {
  // The line of the outermost "(#" is named; the error stands at the end of
  // the input.
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"a (# never closed", "Error at line 1 : comment opened at line 1 is not closed"},
      {"a\n(# (# #) one level still open\n",
       "Error at line 3 : comment opened at line 2 is not closed"},
      {"(# x #)\nb (# one\n(# two #)\n", "Error at line 4 : comment opened at line 2 is not closed"},
  };
  for (const auto& c : cases) {
    InputFailure failure = scanFailure(c.input);
    EXPECT_EQ(failure.exitCode(), 1) << c.input;
    EXPECT_EQ(failure.channel(), FAILURE_STDOUT) << c.input;
    EXPECT_EQ(std::string(failure.what()), c.message) << c.input;
  }
}

TEST(ScannerTest, LineFeedCarriageReturnAndBothTogetherEndOneLineEach) {
  // Tokens, line comments, block comments and description blocks alike.
  const struct {
    const char* name;
    const char* input;
  } cases[] = {
      {"LF", "a\n# c\n(# \n #)\ndescription {\n}\nb"},
      {"CR", "a\r# c\r(# \r #)\rdescription {\r}\rb"},
      {"CR LF", "a\r\n# c\r\n(# \r\n #)\r\ndescription {\r\n}\r\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scan(c.input), "NAME a | DESCRIPTION | NAME b");
    EXPECT_EQ(lineNumber, 7);
  }
  // A description keeps its line ends as written.
  scan("description {x\r\ny\rz\n}");
  EXPECT_EQ(descriptionText, " x\r\ny\rz\n");
  // LF CR is two line ends, and so is CR CR.
  EXPECT_EQ(std::string(scanFailure("a\n\r\r\r@").what()),
            "Error at line 5 : unexpected character '@'");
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

TEST(ScannerTest, CharacterThatBeginsNoTokenIsAnInputError) {
  struct Case {
    std::string input;
    const char* message;
  } cases[] = {
      {"a\n@rain", "Error at line 2 : unexpected character '@'"},
      {"70$", "Error at line 1 : unexpected character '$'"},
      {"83!", "Error at line 1 : unexpected character '!'"},
      {"a |b", "Error at line 1 : unexpected character '|'"},
      {"\"x\"", "Error at line 1 : unexpected character '\"'"},
      {"'x'", "Error at line 1 : unexpected character '''"},
      {"_x", "Error at line 1 : unexpected character '_'"},
      {"a \\ b", "Error at line 1 : unexpected character '\\'"},
      {"\xE2\x88\x92" "85", "Error at line 1 : unexpected character '\xE2\x88\x92' (U+2212)"},
      {"x \xC3\xA9", "Error at line 1 : unexpected character '\xC3\xA9' (U+00E9)"},
      {"\xF0\x9F\x98\x80", "Error at line 1 : unexpected character '\xF0\x9F\x98\x80' (U+1F600)"},
      {"a\x01", "Error at line 1 : unexpected character U+0001"},
      {std::string("a\0b", 3), "Error at line 1 : unexpected character U+0000"},
      {"\xFF", "Error at line 1 : unexpected character 0xFF (not UTF-8)"},
      {"\xE2\x88", "Error at line 1 : unexpected character 0xE2 (not UTF-8)"},
  };
  for (const Case& c : cases) {
    InputFailure failure = scanFailure(c.input);
    EXPECT_EQ(failure.exitCode(), 1) << c.input;
    EXPECT_EQ(std::string(failure.what()), c.message) << c.input;
  }
  // Inside comments and description blocks every character is welcome.
  EXPECT_EQ(scan("a # @ $ \xE2\x88\x92 \xFF\n (# ! \" #) description { \xC3\xA9 ~ } b"),
            "NAME a | DESCRIPTION | NAME b");
}

TEST(ScannerTest, ByteOrderMarkIsSkippedAtTheStartOfAFileOnly) {
  EXPECT_EQ(scan("\xEF\xBB\xBF" "domains x"), "DOMAINS | NAME x");
  EXPECT_EQ(scan("\xEF\xBB\xBF"), "");
  EXPECT_EQ(std::string(scanFailure("x \xEF\xBB\xBF").what()),
            "Error at line 1 : unexpected character '\xEF\xBB\xBF' (U+FEFF)");
  // A second mark right after the first one is a character like any other.
  EXPECT_EQ(std::string(scanFailure("\xEF\xBB\xBF\xEF\xBB\xBF").what()),
            "Error at line 1 : unexpected character '\xEF\xBB\xBF' (U+FEFF)");
}

TEST(ScannerTest, LongCommentsAndDescriptionsAreReadInChunks) {
  const std::string text(200000, 'c');
  std::string withNul = text;
  withNul[500] = '\0';
  EXPECT_EQ(scan("a #" + withNul + "\nb (#" + text + "\n" + withNul + " #) c"),
            "NAME a | NAME b | NAME c");
  EXPECT_EQ(lineNumber, 3);
  EXPECT_EQ(scan("description {" + withNul + "} d"), "DESCRIPTION | NAME d");
  // (Compared as a flag: a failure would print the whole text.)
  EXPECT_TRUE(descriptionText == " " + withNul);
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
