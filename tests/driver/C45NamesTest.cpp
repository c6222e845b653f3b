#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "driver/fileopen.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "tests/support/InputText.h"
#include "tests/support/TempDir.h"

namespace {

typedef std::vector<std::string> Names;

struct NamesOutcome {
  std::string out;
  std::string failure;  // text of an InputFailure, empty when none
  int exitCode = 0;
  InputFailureChannel channel = FAILURE_SILENT;
};

// Reads `text` as the ".names" file "t.names" from a fresh problem store.
NamesOutcome readNames(const TempDir& dir, const std::string& text) {
  resetInputState();
  const std::string name = dir.write("t.names", text);
  std::ostringstream out;
  NamesOutcome outcome;
  try {
    readC45Names(name.c_str(), out);
  } catch (const InputFailure& failure) {
    outcome.failure = failure.what();
    outcome.exitCode = failure.exitCode();
    outcome.channel = failure.channel();
  }
  outcome.out = out.str();
  return outcome;
}

// The value names of the stored domain `name`, or {"<none>"}.
Names valuesOf(const std::string& name) {
  auto found = domains.find(name);
  if (found == domains.end()) return {"<none>"};
  return found->second.getValueNames();
}

// The attribute names of the problem's layout, in layout order.
std::vector<std::string> layoutNames() {
  std::vector<std::string> names;
  for (const auto& entry : selectorPositions) names.push_back(entry.first->getName());
  return names;
}

Names runNames() {
  Names names;
  for (const auto& entry : runs) {
    names.push_back(entry.first);
    EXPECT_EQ(entry.second.name_, entry.first);
  }
  return names;
}

// The printed consequent of the run `name`.
std::string consequentOf(const std::string& name) {
  std::ostringstream out;
  runs.at(name).consequent_.print(out, "");
  return out.str();
}

std::vector<int> columnCodes() { return std::vector<int>(columnTypes.begin(), columnTypes.end()); }

TEST(C45NamesTest, ReadsAttributesClassAndColumns) {
  TempDir dir;
  NamesOutcome outcome = readNames(dir,
                                   "| the weather problem\n"
                                   "yes, no.\n"
                                   "\n"
                                   "outlook: sunny, overcast, rain.\n"
                                   "temperature: continuous.\n"
                                   "IGNORE\n"
                                   "windy: true,false.\n");
  ASSERT_EQ(outcome.failure, "");
  EXPECT_EQ(outcome.out, "Opening " + dir.file("t.names") +
                             "\nParsing attribute: outlook\nParsing attribute: "
                             "temperature\nParsing attribute: windy\n");
  EXPECT_EQ(layoutNames(), (Names{"outlook", "temperature", "windy", "Class"}));
  EXPECT_EQ(columnCodes(), (std::vector<int>{0, 0, 5, 0, 0}));
  EXPECT_EQ(valuesOf("outlook"), (Names{"sunny", "overcast", "rain"}));
  EXPECT_EQ(valuesOf("windy"), (Names{"true", "false"}));
  EXPECT_EQ(valuesOf("Class"), (Names{"yes", "no"}));
  EXPECT_EQ(domains.at("temperature").getType(), DOMAIN_CONTINUOUS);
  EXPECT_EQ(domains.at("outlook").getType(), DOMAIN_NOMINAL);
  EXPECT_EQ(domains.at("Class").getType(), DOMAIN_NOMINAL);
  EXPECT_EQ(domains.size(), 4u);
  for (const auto& entry : attributes) {
    const Attribute& attribute = entry.second;
    SCOPED_TRACE(entry.first);
    EXPECT_EQ(attribute.getName(), entry.first);
    // Every attribute points at its stored domain, never at a local copy.
    EXPECT_EQ(attribute.getDomain(), &domains.at(entry.first));
    EXPECT_EQ(attribute.getCost(), 1);
    EXPECT_DOUBLE_EQ(attribute.getEpsilon(), 0.5);
    EXPECT_EQ(selectorPositions.count(&attribute), 1u);
  }
  // One run per class, its consequent the class value alone.
  ASSERT_EQ(runNames(), (Names{"class_no", "class_yes"}));
  EXPECT_EQ(consequentOf("class_yes"), "[Class=yes] ");
  EXPECT_EQ(consequentOf("class_no"), "[Class=no] ");
  EXPECT_EQ(runs.at("class_yes").consequent_.getSelectorPositions(), &selectorPositions);
  EXPECT_EQ(runs.output_attributes_.size(), 1u);
  EXPECT_EQ(*runs.output_attributes_.begin(), &attributes.at("Class"));
  // The class block comes after the blocks of the nominal attributes.
  EXPECT_GT(selectorPositions.at(&attributes.at("Class")).firstBit,
            selectorPositions.at(&attributes.at("windy")).lastBit);
  resetInputState();
}

TEST(C45NamesTest, ClassLists) {
  struct Case {
    const char* text;
    Names classes;
  } cases[] = {
      {"yes, no.", {"yes", "no"}},
      {"a,\n| comment, with commas,\nb,\tc", {"a", "b", "c"}},
      // The words of one line that end neither a name nor the list make one
      // name, joined by one blank; a comment or the line end stops it.
      {"good credit, bad \t credit.", {"good credit", "bad credit"}},
      {"yes, no | comment", {"yes", "no"}},
      {"<0, >=0,\n0<=X<200", {"<0", ">=0", "0<=X<200"}},
      // A period ends the list only before a blank, the line end or a "|"
      // (a comment then); elsewhere it is part of the name.
      {"v1.2, v2.5.", {"v1.2", "v2.5"}},
      {"a.b, c", {"a.b", "c"}},
      {"0.5,\n1.0. | comment", {"0.5", "1.0"}},
      {"good, bad.| comment, ugly.", {"good", "bad"}},
      {"good, bad.|", {"good", "bad"}},
      // Blanks before the period that ends the list do not count; a "|"
      // starts a comment wherever it stands.
      {"yes, no .", {"yes", "no"}},
      {"good credit, bad credit \t.", {"good credit", "bad credit"}},
      {"|comment\nyes,|comment, maybe.\nno.", {"yes", "no"}},
      // Nor do the blanks around a comma that ends a name.
      {"yes , no.", {"yes", "no"}},
      {"good credit ,  bad credit , ugly.", {"good credit", "bad credit", "ugly"}},
      // A comma splits the list wherever it stands, as in a value list.
      {"good,bad.", {"good", "bad"}},
      {"good ,bad.", {"good", "bad"}},
      {"good,bad", {"good", "bad"}},
      {"a,b, c,\nd,e.", {"a", "b", "c", "d", "e"}},
      {"good credit,bad ,ugly .", {"good credit", "bad", "ugly"}},
      {"0.5,1.5.", {"0.5", "1.5"}},
      // Letter case counts, as in the rows.
      {"Good, good.", {"Good", "good"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    NamesOutcome outcome = readNames(dir, std::string(c.text) + "\n a: b, c.\n");
    EXPECT_EQ(outcome.failure, "") << c.text;
    EXPECT_EQ(valuesOf("Class"), c.classes) << c.text;
    Names expectedRuns;
    for (const std::string& value : c.classes) expectedRuns.push_back("class_" + value);
    std::sort(expectedRuns.begin(), expectedRuns.end());
    EXPECT_EQ(runNames(), expectedRuns) << c.text;
  }
  resetInputState();
}

TEST(C45NamesTest, ValueLists) {
  struct Case {
    const char* entry;
    Names values;
  } cases[] = {
      {"a: sunny, overcast, rain.", {"sunny", "overcast", "rain"}},
      {"a: sunny,overcast,rain.", {"sunny", "overcast", "rain"}},
      {"a: sunny,\n  overcast,\n  rain", {"sunny", "overcast", "rain"}},
      {"a: w, x", {"w", "x"}},
      // One value: a column that never varies.
      {"a: x", {"x"}},
      {"a: x y\t.|comment", {"x y"}},
      // A type in other letter case, a discrete type with a word for its
      // number, or a type kyrn does not know is a value list of one value.
      {"a: Continuous.", {"Continuous"}},
      {"a: discrete x.", {"discrete x"}},
      {"a: date.", {"date"}},
      // A period ends the list only before a blank, the line end or a "|"
      // (which starts a comment); elsewhere it is part of the value.
      {"a: lo, 3.5z", {"lo", "3.5z"}},
      {"a: 0.5, 1.0, 1.5.", {"0.5", "1.0", "1.5"}},
      {"a: 1.5,2.5.", {"1.5", "2.5"}},
      {"a: v1.2, a.b, x.y.z.", {"v1.2", "a.b", "x.y.z"}},
      {"a: w, x..", {"w", "x."}},
      {"a: x,\n  1.5.\n", {"x", "1.5"}},
      {"a: x, y.| comment, z.", {"x", "y"}},
      {"a: x, y z.|comment", {"x", "y z"}},
      {"a: ignore, other.", {"ignore", "other"}},
      {"a: discrete, 4.", {"discrete", "4"}},
      // Blanks before the period that ends the list do not count; a "|"
      // starts a comment wherever it stands.
      {"a: s1, s2 .", {"s1", "s2"}},
      {"a: w, x y\t.|comment", {"w", "x y"}},
      {"a: s1, | comment, s3.\n  s2.", {"s1", "s2"}},
      {"a: w, x y|z.", {"w", "x y"}},
      // Nor do the blanks around a comma that ends a value.
      {"a: s1 , s2 ,s3.", {"s1", "s2", "s3"}},
      {"a: x y , z ,\n  w .", {"x y", "z", "w"}},
      {"a: <0, 0<=X<200, radio/tv, 90-100,40-49.", {"<0", "0<=X<200", "radio/tv", "90-100", "40-49"}},
      // A value may hold blanks.
      {"a: a b, c  d,e f g.", {"a b", "c d", "e f g"}},
      {"a: w, x y | comment", {"w", "x y"}},
      {"a: x,\n  y z\n", {"x", "y z"}},
      // Letter case counts, as in the rows.
      {"a: Red, red.", {"Red", "red"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    NamesOutcome outcome = readNames(dir, std::string("yes, no.\n") + c.entry + "\n");
    EXPECT_EQ(outcome.failure, "") << c.entry;
    EXPECT_EQ(valuesOf("a"), c.values) << c.entry;
    EXPECT_EQ(domains.at("a").getType(), DOMAIN_NOMINAL) << c.entry;
  }
  for (const char* type : {"continuous", "continuous.", "continuous .", "continuous. |in degrees",
                           "continuous|in degrees"}) {
    ASSERT_EQ(readNames(dir, std::string("yes, no.\na: ") + type).failure, "");
    EXPECT_EQ(domains.at("a").getType(), DOMAIN_CONTINUOUS) << type;
  }
  resetInputState();
}

// A line of many names, or of one name of many words, is read in one walk
// (each word joined and looked at once).
TEST(C45NamesTest, LongLines) {
  const int kNames = 100000;
  std::string spaced;  // "v0 ,v1 ,v2 ... ." on one line
  std::string words;   // "w0 w1 w2 ... ." on one line
  for (int i = 0; i < kNames; ++i) {
    spaced += "v" + std::to_string(i) + " ,";
    words += "w" + std::to_string(i) + " ";
  }
  spaced.back() = '.';
  words.back() = '.';
  TempDir dir;
  ASSERT_EQ(readNames(dir, "yes, no.\na: " + spaced + "\nb: v, " + words + "\n").failure, "");
  const Names& values = domains.at("a").getValueNames();
  ASSERT_EQ(values.size(), static_cast<size_t>(kNames));
  EXPECT_EQ(values.front(), "v0");
  EXPECT_EQ(values.back(), "v" + std::to_string(kNames - 1));
  EXPECT_EQ(domains.at("b").getValueNames(), (Names{"v", words.substr(0, words.size() - 1)}));
  resetInputState();
}

// The name of an attribute runs up to the entry's ":", with the blanks
// around it dropped; the type may follow the ":" with or without a blank.
TEST(C45NamesTest, NameAndColon) {
  struct Case {
    const char* entry;
    unsigned char type;
    Names values;
  } cases[] = {
      {"age : continuous.", DOMAIN_CONTINUOUS, {}},
      {"age\t:\tcontinuous", DOMAIN_CONTINUOUS, {}},
      {"age :continuous.", DOMAIN_CONTINUOUS, {}},
      {"age:continuous.", DOMAIN_CONTINUOUS, {}},
      {"age :\n continuous.", DOMAIN_CONTINUOUS, {}},
      {"age\n: continuous.", DOMAIN_CONTINUOUS, {}},
      {"age: continuous.| in years, not months.", DOMAIN_CONTINUOUS, {}},
      {"age | a comment\n: continuous .", DOMAIN_CONTINUOUS, {}},
      {"age : young, old.", DOMAIN_NOMINAL, {"young", "old"}},
      {"age:young,old.", DOMAIN_NOMINAL, {"young", "old"}},
      {"age :young,\n old.", DOMAIN_NOMINAL, {"young", "old"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    NamesOutcome outcome = readNames(dir, std::string("yes, no.\n") + c.entry + "\nb: x, y.\n");
    ASSERT_EQ(outcome.failure, "") << c.entry;
    EXPECT_EQ(outcome.out, "Opening " + dir.file("t.names") +
                               "\nParsing attribute: age\nParsing attribute: b\n")
        << c.entry;
    EXPECT_EQ(layoutNames(), (Names{"age", "b", "Class"})) << c.entry;
    EXPECT_EQ(domains.at("age").getType(), c.type) << c.entry;
    EXPECT_EQ(domains.at("age").getValueNames(), c.values) << c.entry;
  }
  resetInputState();
}

TEST(C45NamesTest, CommentsAndIgnoreEntries) {
  TempDir dir;
  const std::string longComment(5000, 'x');
  NamesOutcome outcome = readNames(dir,
                                   "yes, no. | classes\n"
                                   "a: x, y. | after an entry " + longComment + "\n"
                                   "| " + longComment + " b: z.\n"
                                   "|b: p.\n"
                                   "Ignore ignore\n"
                                   "c: continuous\n"
                                   "id: ignore.\n"
                                   "nr :IGNORE . |the row's number\n"
                                   "nr2:\n ignore\n"
                                   "iGnOrE");
  ASSERT_EQ(outcome.failure, "");
  EXPECT_EQ(outcome.out, "Opening " + dir.file("t.names") +
                             "\nParsing attribute: a\nParsing attribute: c\n");
  EXPECT_EQ(layoutNames(), (Names{"a", "c", "Class"}));
  EXPECT_EQ(columnCodes(), (std::vector<int>{0, 5, 5, 0, 5, 5, 5, 5, 0}));
  for (const char* skipped : {"b", "|b", "id", "nr", "nr2"}) {
    EXPECT_EQ(valuesOf(skipped), Names{"<none>"}) << skipped;
    EXPECT_EQ(attributes.count(skipped), 0u) << skipped;
  }
  resetInputState();
}

TEST(C45NamesTest, UnexpectedEndOfFile) {
  TempDir dir;
  const std::string message = "Error: Unexpected end of file in " + dir.file("t.names");
  for (const char* text : {"yes,", "yes, no, | no.\n", "yes, no.\na:", "yes, no.\na: x,",
                           "yes, no.\na: x, y,\n\n", "yes, no.\na: x,,"}) {
    NamesOutcome outcome = readNames(dir, text);
    EXPECT_EQ(outcome.failure, message) << text;
    EXPECT_EQ(outcome.exitCode, 1) << text;
    EXPECT_EQ(outcome.channel, FAILURE_STDERR) << text;
  }
  resetInputState();
}

// Reading `text` as a names file ends the input with `failure` on standard
// error and exit code 1.
void expectRefused(const TempDir& dir, const std::string& text, const std::string& failure) {
  NamesOutcome outcome = readNames(dir, text);
  EXPECT_EQ(outcome.failure, failure) << text;
  EXPECT_EQ(outcome.exitCode, 1) << text;
  EXPECT_EQ(outcome.channel, FAILURE_STDERR) << text;
}

TEST(C45NamesTest, RefusesWhatNoRowCouldHold) {
  TempDir dir;
  const std::string file = dir.file("t.names");
  struct Case {
    const char* text;
    std::string failure;
  } cases[] = {
      {"", "Error: no class list in " + file},
      {"\n", "Error: no class list in " + file},
      {"| only a comment\n", "Error: no class list in " + file},
      {"| no class list\noutlook: sunny, rain.\n", "Error: no class list in " + file},
      {"|x, y.\na: x.\n", "Error: no class list in " + file},
      {"yes,\n\nno:maybe.\n", "Error: class value 'no:maybe' holds a colon in " + file +
                                    ", line 3"},
      {"yes, no.\na: .\n", "Error: attribute a has no values in " + file + ", line 2"},
      {"yes, no.\na: ,,\n.\n", "Error: attribute a has no values in " + file + ", line 2"},
      {"yes, no.\nb: x, y.\na:\nc: x, y.\n",
       "Error: attribute a has no values in " + file + ", line 3"},
      {"yes, no.\na: x,\n y,\n 10:30.\n",
       "Error: value '10:30' of attribute a holds a colon in " + file + ", line 4"},
      {"yes, no.\na: x, |, y.\n", "Error: Unexpected end of file in " + file},
      {"yes, no.\nx := a + b.\n",
       "Error: implicit attribute definition (:=) in " + file + ", line 2"},
      {"yes, no.\na: x, y.\nx:= a.\n",
       "Error: implicit attribute definition (:=) in " + file + ", line 3"},
      {"yes, no.\nx:=a+b.\n", "Error: implicit attribute definition (:=) in " + file + ", line 2"},
      {"yes, no.\nx\n :=a+b.\n",
       "Error: implicit attribute definition (:=) in " + file + ", line 2"},
      {"yes, no.\na: x, y,\n| z.\n", "Error: Unexpected end of file in " + file},
      // C4.5 collects the values of "discrete N" from the data; kyrn does not.
      {"yes, no.\nb: x, y.\nsize: discrete 2.\n",
       "Error: attribute size is declared discrete without its values in " + file + ", line 3"},
      {"yes, no.\nsize :discrete\t10 . | at most ten\n",
       "Error: attribute size is declared discrete without its values in " + file + ", line 2"},
      // An attribute's name is one word, followed by its ":".
      {"yes, no.\nage continuous.\n", "Error: attribute entry without ':' in " + file + ", line 2"},
      {"yes, no.\na: x, y.\nx\tcontinuous.\n",
       "Error: attribute entry without ':' in " + file + ", line 3"},
      {"yes, no.\nage\n", "Error: attribute entry without ':' in " + file + ", line 2"},
      {"yes, no.\nannual income: continuous.\n",
       "Error: attribute entry without ':' in " + file + ", line 2"},
      // A period that ends the list ends the entry: what follows on the line
      // is the next entry.
      {"yes, no.\na: w, x. y, z.\n", "Error: attribute entry without ':' in " + file + ", line 2"},
  };
  for (const Case& c : cases) expectRefused(dir, c.text, c.failure);
  resetInputState();
}

// A class list or value list that no row or report could use as it stands:
// an empty name, a name twice (as the rows compare names), a single value,
// a list that runs into the next entry for want of its period.
TEST(C45NamesTest, RefusesListsThatNoRowOrReportCouldUse) {
  TempDir dir;
  const std::string in = " in " + dir.file("t.names") + ", line ";
  struct Case {
    const char* text;
    std::string failure;
  } cases[] = {
      {"good,,bad.\nx: continuous.\n", "Error: the class list has an empty value" + in + "1"},
      {"good,bad,.\nx: continuous.\n", "Error: the class list has an empty value" + in + "1"},
      {",good,bad.\nx: continuous.\n", "Error: the class list has an empty value" + in + "1"},
      {"good,\n ,bad.\n", "Error: the class list has an empty value" + in + "2"},
      {"good, bad,\n.\n", "Error: the class list has an empty value" + in + "2"},
      {".\nx: continuous.\n", "Error: the class list has no values" + in + "1"},
      {"yes, no.\ncol: red,,blue.\n", "Error: attribute col has an empty value" + in + "2"},
      {"yes, no.\ncol: ,red, blue.\n", "Error: attribute col has an empty value" + in + "2"},
      {"yes, no.\ncol: red, blue, .\n", "Error: attribute col has an empty value" + in + "2"},
      {"yes, no.\ncol: red,\n ,blue.\n", "Error: attribute col has an empty value" + in + "3"},
      {"good,good,bad.\nx: continuous.\n", "Error: class value 'good' is listed twice" + in + "1"},
      {"good, bad,\ngood.\n", "Error: class value 'good' is listed twice" + in + "2"},
      {"good credit, good \t credit.\n",
       "Error: class value 'good credit' is listed twice" + in + "1"},
      {"yes, no.\ncol: red,red,blue.\n",
       "Error: value 'red' of attribute col is listed twice" + in + "2"},
      {"yes, no.\ncol: new car, used car,\n new  car.\n",
       "Error: value 'new car' of attribute col is listed twice" + in + "3"},
      // The first problem in the file is the one reported.
      {"good,,good.\n", "Error: the class list has an empty value" + in + "1"},
      {"yes, no.\ncol: red, red, x:y.\n",
       "Error: value 'red' of attribute col is listed twice" + in + "2"},
      {"good.\nx: continuous.\n", "Error: the class list has only one value" + in + "1"},
      {"| one class\ngood\nx: continuous.\n",
       "Error: the class list has only one value" + in + "2"},
      // A list that ends with a comma runs into the entry of the next line:
      // the line of that comma is named.
      {"good,bad,\nx: continuous.\n",
       "Error: the class list does not end with a period" + in + "1"},
      {"good,\nbad,\n| comment\n\nx :continuous.\n",
       "Error: the class list does not end with a period" + in + "2"},
      {"good, bad,\nx:\n", "Error: the class list does not end with a period" + in + "1"},
      {"yes, no.\ncol: red, blue,\nx: continuous.\n",
       "Error: the value list of attribute col does not end with a period" + in + "2"},
  };
  for (const Case& c : cases) expectRefused(dir, c.text, c.failure);
  resetInputState();
}

TEST(C45NamesTest, RefusedNamesAreShownCappedAndEscaped) {
  TempDir dir;
  const std::string file = dir.file("t.names");
  const std::string eighty(80, 'v');
  struct Case {
    std::string text;
    std::string failure;
  } cases[] = {
      {"y\x01" "es:no, maybe.\na: x.\n",
       "Error: class value 'y\\x01es:no' holds a colon in " + file + ", line 1"},
      {"yes, no.\n" + eighty + "w: " + eighty + "w:x.\n",
       "Error: value '" + eighty + "...' of attribute " + eighty + "... holds a colon in " + file +
           ", line 2"},
      {"yes, no.\n" + eighty + "w:\nc: x, y.\n",
       "Error: attribute " + eighty + "... has no values in " + file + ", line 2"},
      {"y\x01" "es, y\x01" "es.\n",
       "Error: class value 'y\\x01es' is listed twice in " + file + ", line 1"},
      {"yes, no.\na: " + eighty + "w, " + eighty + "w.\n",
       "Error: value '" + eighty + "...' of attribute a is listed twice in " + file + ", line 2"},
  };
  for (const Case& c : cases) expectRefused(dir, c.text, c.failure);
  resetInputState();
}

TEST(C45NamesTest, ByteOrderMarkIsSkipped) {
  TempDir dir;
  ASSERT_EQ(readNames(dir, "\xEF\xBB\xBFyes, no.\na: x, y.\n").failure, "");
  EXPECT_EQ(valuesOf("Class"), (Names{"yes", "no"}));
  resetInputState();
}

TEST(C45NamesTest, MissingFile) {
  TempDir dir;
  resetInputState();
  std::ostringstream out;
  const std::string name = dir.file("none.names");
  try {
    readC45Names(name.c_str(), out);
    ADD_FAILURE() << "no failure";
  } catch (const InputFailure& failure) {
    EXPECT_EQ(failure.what(), "Error: Cannot open " + name);
    EXPECT_EQ(failure.exitCode(), 1);
    EXPECT_EQ(failure.channel(), FAILURE_STDERR);
  }
  EXPECT_EQ(out.str(), "");
}

// An attribute named before, or named as the class attribute, is refused at
// its line on standard error, as the other faults of the file are.
TEST(C45NamesTest, NamesAlreadyDefined) {
  TempDir dir;
  const std::string in = " in " + dir.file("t.names") + ", line ";
  struct Case {
    const char* text;
    std::string failure;
  } cases[] = {
      {"yes, no.\nClass: a, b.\n",
       "Error: attribute name 'Class' is the name of the class attribute" + in + "2"},
      {"yes, no.\nage: continuous.\nClass: x, y.\n",
       "Error: attribute name 'Class' is the name of the class attribute" + in + "3"},
      {"yes, no.\na: x, y.\nb: continuous.\na: y, z.\n",
       "Error: attribute name 'a' is given twice" + in + "4"},
      {"yes, no.\nage: continuous.\nage: continuous.\n",
       "Error: attribute name 'age' is given twice" + in + "3"},
  };
  for (const Case& c : cases) expectRefused(dir, c.text, c.failure);
  // Names are told apart by letter case, as the name tables tell them; an
  // ignored column's name is never stored.
  for (const char* text : {"yes, no.\nclass: a, b.\nAge: continuous.\nage: continuous.\n",
                           "yes, no.\nage: ignore.\nage: continuous.\nClass: ignore.\n"}) {
    EXPECT_EQ(readNames(dir, text).failure, "") << text;
  }
  resetInputState();
}

// An attribute entry without a name is refused at its line.
TEST(C45NamesTest, RefusesAMissingAttributeName) {
  TempDir dir;
  const std::string in = " in " + dir.file("t.names") + ", line ";
  for (const char* text : {"good, bad.\n: continuous.\nkind: x, y.\n",
                           "good, bad.\n:\nkind: x, y.\n", "good, bad.\n :x, y.\n"}) {
    expectRefused(dir, text, "Error: attribute name is missing" + in + "2");
  }
  resetInputState();
}

// Names as users' data sets have them are taken as written, also those the
// input language cannot write (its report then does not read back): names
// of other characters, and words of the language in any letter case, as
// attribute names, values and classes.
TEST(C45NamesTest, TakesNamesThatTheInputLanguageCannotWrite) {
  TempDir dir;
  struct Case {
    const char* text;
    Names layout;   // attribute names, the class last
    Names values;   // of the attribute "v", when the file has one
    Names classes;
  } cases[] = {
      {"setosa, versicolor.\nSepal.Length: continuous.\ny.box: continuous.\n",
       {"Sepal.Length", "y.box", "Class"}, {"<none>"}, {"setosa", "versicolor"}},
      {"spam, ham.\nchar_freq_;: continuous.\n1st: continuous.\na/b: continuous.\n"
       "(x): continuous.\ntemp\xC3\xA9rature: continuous.\n",
       {"char_freq_;", "1st", "a/b", "(x)", "temp\xC3\xA9rature", "Class"}, {"<none>"},
       {"spam", "ham"}},
      {"yes, no.\ncost: continuous.\nmodel: continuous.\nindex: continuous.\nkey: continuous.\n"
       "output: continuous.\ndescription: continuous.\nFrequency: continuous.\n"
       "EPISODE: continuous.\nevents: continuous.\nnominal: continuous.\nruns: continuous.\n",
       {"cost", "model", "index", "key", "output", "description", "Frequency", "EPISODE",
        "events", "nominal", "runs", "Class"},
       {"<none>"}, {"yes", "no"}},
      {"runs, events, Linear.\nv: linear, integer, key, NA, is_a, CONTINUOUS, 01, 1, 0.5.\n",
       {"v", "Class"}, {"linear", "integer", "key", "NA", "is_a", "CONTINUOUS", "01", "1", "0.5"},
       {"runs", "events", "Linear"}},
  };
  for (const Case& c : cases) {
    NamesOutcome outcome = readNames(dir, c.text);
    ASSERT_EQ(outcome.failure, "") << c.text;
    EXPECT_EQ(layoutNames(), c.layout) << c.text;
    EXPECT_EQ(valuesOf("v"), c.values) << c.text;
    EXPECT_EQ(valuesOf("Class"), c.classes) << c.text;
  }
  resetInputState();
}

TEST(C45NamesTest, MinusLowerFReadsNamesThenTheRowsAsC45Does) {
  TempDir dir;
  dir.write("w.names", "yes, no.\noutlook: sunny, rain, 90-100.\n");
  dir.write("w.data", "sunny, yes\n90-100, no\n");
  const std::string stem = dir.file("w");
  resetInputState();
  const char* argv[] = {"kyrn", "-f", stem.c_str()};
  std::ostringstream out;
  EXPECT_TRUE(parseCommandLine(3, argv, out));
  // No word of a .test file that is not there; its name is recorded all the
  // same.
  const std::string read = "Opening " + stem +
                           ".names\nParsing attribute: outlook\n# -- Opening file " + stem +
                           ".data\n";
  EXPECT_EQ(out.str(), read);
  EXPECT_EQ(definitionFileName, stem + ".names");
  EXPECT_EQ(eventsFileName, stem + ".data");
  EXPECT_EQ(testingEventsFileName, stem + ".test");
  EXPECT_EQ(layoutNames(), (Names{"outlook", "Class"}));
  EXPECT_EQ(events.size(), 2u);
  resetInputState();

  dir.write("w.test", "rain, no\n");
  out.str("");
  EXPECT_TRUE(parseCommandLine(3, argv, out));
  EXPECT_EQ(out.str(), read + "# -- Opening file " + stem + ".test\n");
  EXPECT_EQ(tevents.size(), 1u);
  resetInputState();
}

}  // namespace
