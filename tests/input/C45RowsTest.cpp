/*
 * Checks readC45Rows and its line reader C45Lines against C4.5-style data text. Problems are set
 * up in the global problem store either by parsing input text or by adding domains, attributes and
 * columns directly. Rows are then read from a string stream, and each stored event is printed
 * attribute by attribute in layout order. Failures come back as the InputFailure's text, so cases
 * compare whole messages, line numbers included. The fixture resets the input state before and
 * after each test because the store and the row counters are global.
 */
#include "input/C45Rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/InputError.h"
#include "input/NameTables.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "tests/support/InputText.h"

namespace {

typedef std::vector<std::string> Rows;

// A problem whose attributes section holds `entries` (the first attribute
// must be `a` with the value x) and whose event rows are still to come.
void defineProblem(const std::string& entries) {
  ASSERT_EQ(parseResult({"attributes { " + entries +
                         " }\n"
                         "runs { r { consequent = [a = x] } }\n"}),
            "accepted");
}

// Adds a column to the problem store: an attribute over `domain` (of the
// same name) in the layout, or an ignored column for a null domain.
void addColumn(const Domain* domain) {
  // A null domain stands for a column the reader skips; it gets no attribute and no selector
  // position, so rowsOf never prints it.
  if (domain == nullptr) {
    columnTypes.push_back(COLUMN_IGNORE);
    return;
  }
  // The attribute is built over the domain addDomain returns, since the Domain objects in
  // defineC45Problem end when that function returns.
  Domain* stored = addDomain(*domain, domain->getName());
  selectorPositions.add(addAttribute(Attribute(stored, domain->getName(), 1, 0.5),
                                     domain->getName()));
  columnTypes.push_back(COLUMN_ATTRIBUTE);
}

// The columns of the C4.5 examples below, as the names reader makes them: a
// discrete attribute whose names the input language cannot write, a
// continuous one, an ignored column and the class.
void defineC45Problem() {
  Domain a(DOMAIN_NOMINAL, "a");
  // "1" and "2.5" look like numbers but are names here, and rows 6 and 8 below read them back as
  // names.
  for (const char* value : {"x", "<0", "0<=X<200", "radio/tv", "90-100", "a b", "1", "2.5"}) {
    a.addValue(value);
  }
  Domain c(DOMAIN_CONTINUOUS, "c");
  Domain classes(DOMAIN_NOMINAL, "Class");
  classes.addValue("yes");
  classes.addValue("no");
  // This order fixes each row's four fields: a, c, the skipped column, then Class.
  const Domain* columns[] = {&a, &c, nullptr, &classes};
  for (const Domain* domain : columns) addColumn(domain);
}

// Reads `text` as a C4.5 data file; returns the failure's text, or "".
std::string readRows(const std::string& text) {
  std::istringstream in(text);
  try {
    readC45Rows(in);
  } catch (const InputFailure& failure) {
    return failure.what();
  }
  return "";
}

// All values of each event of `set` in layout order, joined by " | ".
Rows rowsOf(const EventSet& set) {
  Rows rows;
  for (const Event& event : set) {
    std::string row;
    for (const auto& entry : selectorPositions) {
      std::ostringstream value;
      event.printValue(value, entry.first);
      row += (row.empty() ? "" : " | ") + value.str();
    }
    rows.push_back(row);
  }
  return rows;
}

class C45RowsTest : public ::testing::Test {
 protected:
  void SetUp() override { resetInputState(); }
  void TearDown() override { resetInputState(); }
};

TEST_F(C45RowsTest, FieldsAreReadAsC45WritesThem) {
  defineC45Problem();
  // The leading mark, the blank line and the "|" comment line make no row. Padding and a comment
  // after a row are dropped, blanks inside "a   b" fold to one, a final "." is dropped, and "+3.",
  // ".5e1" and "1E-1" read as 3, 5 and 0.1.
  ASSERT_EQ(readRows("\xEF\xBB\xBF<0, 1.5, id1, yes\n"
                     "\n"
                     "| a comment line\n"
                     "   0<=X<200 ,-2 ,  id 2 ,no   | a comment after a row\n"
                     "radio/tv,+3.,?,yes.\n"
                     "90-100, .5e1, x, ?  .  \r\n"
                     "a   b,\t1E-1 ,y,no\r\n"
                     "1, 3000000000, z, yes\n"
                     "1, -1.7976931348623157e308, z, yes\n"
                     "2.5, ?, z, no"),
            "");
  // The third column is skipped, so "radio/tv,+3.,?,yes." becomes "radio/tv | 3 | yes". 3000000000
  // lies past 32 bits and is held as 3e+09, and the most negative double is kept as a value.
  EXPECT_EQ(rowsOf(events), (Rows{"<0 | 1.5 | yes",
                                  "0<=X<200 | -2 | no",
                                  "radio/tv | 3 | yes",
                                  "90-100 | 5 | ?",
                                  "a b | 0.1 | no",
                                  "1 | 3e+09 | yes",
                                  "1 | -1.798e+308 | yes",
                                  "2.5 | ? | no"}));
  std::vector<int> numbers;
  for (const Event& event : events) numbers.push_back(event.getNumber());
  // Events are numbered by row, not by line: the blank and comment lines take no number.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(tevents.empty());
  EXPECT_EQ(lineNumber, 1);
  EXPECT_EQ(currentEvent, nullptr);
}

TEST_F(C45RowsTest, RowsGoWhereTheFlagSaysAndKeepCounting) {
  defineC45Problem();
  ASSERT_EQ(readRows("x, 1, i, yes\n"), "");
  // With the flag off, later rows go to tevents, yet their numbers carry on from the first read: 2
  // and 3. A lone "." line makes no row.
  trainingEventsFlag = false;
  ASSERT_EQ(readRows("| no row here\n\n.\n"), "");
  ASSERT_EQ(readRows("x, 2, i, no\nx, 3, i, yes\n"), "");
  EXPECT_EQ(rowsOf(events), (Rows{"x | 1 | yes"}));
  EXPECT_EQ(rowsOf(tevents), (Rows{"x | 2 | no", "x | 3 | yes"}));
  EXPECT_EQ(tevents.back().getNumber(), 3);
}

TEST_F(C45RowsTest, ColumnsOfOtherDomainsAndRoles) {
  // Discrete domains without value names (a size, cut points) and role
  // columns read numbers as the input language does.
  defineProblem("a nominal { x, y } l linear 3 d discretized continuous [ 0, 10 ] "
                "n integer frequency key");
  // Row 1 takes weight 3 from the frequency column and key k1. In row 2, l is unknown, n's -2.5
  // prints as -2, and the key 2.5 is read as a number and kept as "2.500000".
  ASSERT_EQ(readRows("x, 2, 9.5, 7, 3, k1\nx, ?, 1, -2.5, 1, 2.5\n"), "");
  EXPECT_EQ(rowsOf(events), (Rows{"x | 2 | 10.000000 | 7", "x | ? | 0.000000 | -2"}));
  EXPECT_EQ(events[0].getWeight(), 3);
  EXPECT_EQ(events[0].getKey(), "k1");
  EXPECT_EQ(events[1].getKey(), "2.500000");
}

TEST_F(C45RowsTest, ErrorsNameTheLineOfTheRow) {
  struct Case {
    const char* rows;
    const char* failure;
  } cases[] = {
      {"x, 1, i, yes\n\nz, 1, i, no\n",
       "Error at line 3 : (Adding STRING): Cannot add value ' z ' to selector a"},
      // The name as written: no other case, no other blanks.
      {"X, 1, i, yes\n", "Error at line 1 : (Adding STRING): Cannot add value ' X ' to selector a"},
      {"ab, 1, i, yes\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' ab ' to selector a"},
      {"x, 1, i, maybe\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' maybe ' to selector Class"},
      {"x, 1, i, yes\nx, 1, yes\n", "Error at line 2 : Data missing: Event is too short"},
      {"x, 1, i, yes, no\n",
       "Error at line 1 :  The event contains more attributes than were defined "},
      {"x, 1, i, yes,\n",
       "Error at line 1 :  The event contains more attributes than were defined "},
      {"x, , i, yes\n", "Error at line 1 : (Adding STRING): Cannot add value '  ' to selector c"},
      {"| comment\nx, 1.5.2, i, yes\n",
       "Error at line 2 : (Adding STRING): Cannot add value ' 1.5.2 ' to selector c"},
      {"x, abc, i, yes\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' abc ' to selector c"},
      {"x, 1e, i, yes\n", "Error at line 1 : (Adding STRING): Cannot add value ' 1e ' to selector c"},
      {"x, 0x10, i, yes\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' 0x10 ' to selector c"},
      {"x, inf, i, yes\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' inf ' to selector c"},
      {"x, 1 0, i, yes\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' 1 0 ' to selector c"},
      {"x, -, i, yes\n", "Error at line 1 : (Adding STRING): Cannot add value ' - ' to selector c"},
      {"x, 1e400, i, yes\n", "Error at line 1 : 1e400 is out of the number range"},
      {"x, -1.0E+400, i, yes\n", "Error at line 1 : -1.0E+400 is out of the number range"},
      // The largest double is how a continuous value holds "?".
      {"x, 1.7976931348623157e308, i, yes\n",
       "Error at line 1 : 1.7976931348623157e308 is out of the number range"},
      {"x, 1, i, yes\nx, 1.798e308, i, no\n",
       "Error at line 2 : 1.798e308 is out of the number range"},
  };
  for (const Case& c : cases) {
    // The fixture resets only around the whole test, so each case clears the store and defines the
    // columns again itself.
    resetInputState();
    defineC45Problem();
    EXPECT_EQ(readRows(c.rows), c.failure) << c.rows;
  }
}

TEST_F(C45RowsTest, RefusedFieldsAreShownCappedAndEscaped) {
  // 8 << 20 is 8388608 digits, far past the largest double; the message shows only the first 80 of
  // them.
  const std::string digits(8 << 20, '9');
  struct Case {
    std::string rows;
    std::string failure;
  } cases[] = {
      // A NUL byte no longer ends the message; control bytes are not sent raw.
      {std::string("y\0es, 1, i, yes\n", 16),
       "Error at line 1 : (Adding STRING): Cannot add value ' y\\x00es ' to selector a"},
      {"x, 1, i, y\x1B[2Jes\x7F\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' y\\x1B[2Jes\\x7F ' to selector "
       "Class"},
      {"x, " + std::string(81, 'v') + ", i, yes\n",
       "Error at line 1 : (Adding STRING): Cannot add value ' " + std::string(80, 'v') +
           "... ' to selector c"},
      // An 8 MB number beyond the range of a double.
      {"x, " + digits + ", i, yes\n",
       "Error at line 1 : " + std::string(80, '9') + "... is out of the number range"},
  };
  for (const Case& c : cases) {
    resetInputState();
    defineC45Problem();
    // Only the first 100 characters of a row go into a failure note, so the 8 MB case is not
    // printed whole.
    EXPECT_EQ(readRows(c.rows), c.failure) << c.rows.substr(0, 100);
  }
}

// Every line of `text`, as C45Lines reads them.
std::vector<std::string> linesOf(const std::string& text) {
  std::istringstream in(text);
  C45Lines lines(in);
  std::vector<std::string> result;
  std::string line;
  while (lines.next(line)) result.push_back(line);
  // A false next leaves line empty, so nothing of the last line is kept in it.
  EXPECT_EQ(line, "");
  return result;
}

TEST_F(C45RowsTest, LinesEndWithLineFeedCarriageReturnOrBoth) {
  using Lines = std::vector<std::string>;
  const std::string longLine(100000, 'x');
  const struct {
    const char* name;
    std::string text;
    Lines lines;
  } cases[] = {
      {"line feeds", "a\n\n" + longLine + "\n" + std::string("n\0ul", 4) + "\nlast",
       {"a", "", longLine, std::string("n\0ul", 4), "last"}},
      {"carriage returns", "a\r\r" + longLine + "\rlast\r", {"a", "", longLine, "last"}},
      {"both together", "a\r\n\r\n" + longLine + "\r\nlast\r\n", {"a", "", longLine, "last"}},
      {"mixed", "a\rb\nc\r\nd\n\re", {"a", "b", "c", "d", "", "e"}},
      {"one line end", "one\n", {"one"}},
      {"nothing", "", {}},
  };
  // In "mixed", "\n\r" counts as two line ends, giving d, an empty line and e; only "\r\n" counts
  // as one. A final end starts no empty line, and a NUL byte stays inside its line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(c.text), c.lines);
  }
}

TEST_F(C45RowsTest, RowErrorsNameTheirLineWhateverTheLineEnds) {
  for (const char* end : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(end);
    resetInputState();
    defineC45Problem();
    const std::string row = std::string("x, 1, i, yes") + end;
    EXPECT_EQ(readRows(row + end + row + "x, 1" + end),
              "Error at line 4 : Data missing: Event is too short");
  }
}

TEST_F(C45RowsTest, ReadErrorIsAScannerFailure) {
  defineC45Problem();
  // Reading from a stream opened on a directory fails, and the reader reports this as the
  // scanner's read failure, with exit code 2, on standard error.
  std::ifstream directory(".");
  try {
    readC45Rows(directory);
    ADD_FAILURE() << "a directory was read";
  } catch (const InputFailure& failure) {
    EXPECT_EQ(failure.exitCode(), 2);
    EXPECT_EQ(failure.channel(), FAILURE_STDERR);
    EXPECT_STREQ(failure.what(), "input in flex scanner failed");
  }
}

TEST_F(C45RowsTest, ByteOrderMarkOnlyAtTheStart) {
  std::string line = "\xEF\xBB\xBFx, 1";
  dropByteOrderMark(line);
  EXPECT_EQ(line, "x, 1");
  // A second call leaves the line as it is, and two bytes of the mark alone are not dropped.
  dropByteOrderMark(line);
  EXPECT_EQ(line, "x, 1");
  std::string shortLine = "\xEF\xBB";
  dropByteOrderMark(shortLine);
  EXPECT_EQ(shortLine, "\xEF\xBB");
  defineC45Problem();
  EXPECT_EQ(readRows("x, 1, i, yes\n\xEF\xBB\xBFx, 1, i, yes\n"),
            "Error at line 2 : (Adding STRING): Cannot add value ' \xEF\xBB\xBFx ' to selector a");
}

}  // namespace
