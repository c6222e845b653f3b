#include "input/EventActions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/C45Rows.h"
#include "input/EventTableListener.h"
#include "input/InputError.h"
#include "input/Parser.h"
#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// A problem with the given attributes section entries and `tables` (events
// and tevents sections) after its runs section; the first attribute must be
// `a` with the value x.
std::string problem(const std::string& entries, const std::string& tables) {
  return "attributes { " + entries +
         " }\n"
         "runs { r { consequent = [a = x] } }\n" +
         tables;
}

// The value of attribute `name` in the event, as the event prints it.
std::string valueOf(const Event& event, const std::string& name) {
  std::ostringstream out;
  event.printValue(out, &attributes.at(name));
  return out.str();
}

// All values of an event in layout order, joined by " ".
std::string rowOf(const Event& event) {
  std::string row;
  for (const auto& entry : selectorPositions) {
    if (!row.empty()) row += " ";
    row += valueOf(event, entry.first->getName());
  }
  return row;
}

class EventActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(EventActionsTest, ColumnRolesFillTheEvent) {
  ASSERT_EQ(parseResult({problem("key a nominal { x, red } frequency index b continuous "
                                 "significance episode",
                                 "events {\n"
                                 "  k1, red, 3, 99, 2.5, 0.75, 4\n"
                                 "  7, x, 1, junk, 1, 2, 5\n"
                                 "  2.5, x, 1, 1.5, 1, 1, 1   ?, x, 1, ?, 1, 1, 1\n"
                                 "  N/A, x, 1, N/A, 1, 1, 1   *, x, 1, *, 1, 1, 1\n"
                                 "}\n")}),
            "accepted");
  ASSERT_EQ(events.size(), 6u);
  const Event& first = events[0];
  EXPECT_EQ(first.getKey(), "k1");
  EXPECT_EQ(valueOf(first, "a"), "red");
  EXPECT_EQ(first.getWeight(), 3);
  EXPECT_EQ(valueOf(first, "b"), "2.5");
  EXPECT_EQ(first.getSignificance(), 0.75);
  EXPECT_EQ(first.getEpisode(), 4);
  EXPECT_TRUE(first.isEpisodeGiven());
  EXPECT_EQ(events[1].getSignificance(), 2.0);  // an INT significance
  std::vector<std::string> keys;
  for (const Event& e : events) keys.push_back(e.getKey());
  EXPECT_EQ(keys, (std::vector<std::string>{"k1", "7", "2.500000", "?", "N/A", "*"}));
  EXPECT_TRUE(tevents.empty());
  EXPECT_EQ(currentEvent, nullptr);
}

TEST_F(EventActionsTest, DefaultsWithoutRoleColumns) {
  ASSERT_EQ(parseResult({problem("a nominal { x, y }", "events { y }")}), "accepted");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].getWeight(), 1);
  EXPECT_EQ(events[0].getSignificance(), 1.0);
  EXPECT_FALSE(events[0].isEpisodeGiven());
  EXPECT_EQ(events[0].getKey(), "");
  EXPECT_EQ(events[0].getNumber(), 1);
}

TEST_F(EventActionsTest, AttributeValuesOfEveryKind) {
  const std::string entries =
      "a nominal { x, y } l linear 3 s structured { top, leaf } { leaf is_a top }\n"
      "d discretized continuous [ 0, 10 ] c continuous n integer";
  ASSERT_EQ(parseResult({problem(entries,
                                 "events {\n"
                                 "  y, 2, leaf, 9.5, 2.5, 2.7\n"
                                 "  x, 0, leaf, 1, 3, -2.7\n"
                                 "  NA, N/A, n/a, N/a, NA, NA\n"
                                 "  ?, ?, ?, ?, ?, ?\n"
                                 "  *, *, *, *, *, *\n"
                                 "}\n")}),
            "accepted");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(rowOf(events[0]), "y 2 leaf 10.000000 2.5 2");
  EXPECT_EQ(rowOf(events[1]), "x 0 leaf 0.000000 3 -2");
  EXPECT_EQ(rowOf(events[2]), "N/A N/A N/A N/A N/A N/A");
  EXPECT_TRUE(events[2].hasMetaValues());
  EXPECT_EQ(rowOf(events[3]), "? ? ? ? ? ?");
  EXPECT_EQ(rowOf(events[4]), "* * * * * *");
  EXPECT_FALSE(events[0].hasMetaValues());
}

TEST_F(EventActionsTest, RefusedValues) {
  const std::string entries =
      "a nominal { x, y } s structured { top, leaf } { leaf is_a top } c continuous "
      "n integer frequency significance episode";
  struct Case {
    std::string row;
    std::string message;
  } cases[] = {
      {"x, leaf, 1, 1, 1, 1, 1, x", " The event contains more attributes than were defined "},
      {"z, leaf, 1, 1, 1, 1, 1", "(Adding STRING): Cannot add value ' z ' to selector a"},
      {"Na, leaf, 1, 1, 1, 1, 1", "(Adding STRING): Cannot add value ' Na ' to selector a"},
      {"x, leaf, Na, 1, 1, 1, 1", "(Adding STRING): Cannot add value ' Na ' to selector c"},
      {"x, top, 1, 1, 1, 1, 1", "(Adding STRING): Cannot add value ' top ' to selector s"},
      {"3, leaf, 1, 1, 1, 1, 1", "(Adding INT): Cannot add value ' 3 ' to selector a"},
      {"x, leaf, 1, 1, 1.5, 1, 1", "Wrong attribute type at column: 4"},
      {"x, leaf, 1, 1, 1, 1, 2.0", "Wrong attribute type at column: 6"},
      {"x, leaf, 1, 1, one, 1, 1", "Wrong attribute type at column: 4"},
      {"x, leaf, 1, 1, 1, one, 1", "Wrong attribute type at column: 5"},
      {"x, leaf, 1, 1, ?, 1, 1", "Wrong attribute type at column: 4"},
      {"x, leaf, 1, 1, 1, *, 1", "Wrong attribute type at column: 5"},
      {"x, leaf, 1, 1, 1, 1, NA", "Wrong attribute type at column: 6"},
      // Beyond the 32-bit range an integer attribute refuses a number as it
      // refuses the same number written as an integer.
      {"x, leaf, 1, 10000000000.5, 1, 1, 1", "10000000000.5 is out of the integer range"},
      {"x, leaf, 1, -2147483649.0, 1, 1, 1", "-2147483649.0 is out of the integer range"},
      {"x, leaf, 1, -2147483649, 1, 1, 1", "-2147483649 is out of the integer range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({problem(entries, "events {\n" + c.row + "\n}\n")}),
              "Error at line 4 : " + c.message)
        << c.row;
  }
  // A DOUBLE for a nominal attribute is looked up by its "%f" text.
  EXPECT_EQ(parseResult({problem("a nominal { x, 2.5 } d nominal { p, q }", "events { x, 2.5 }")}),
            "Error at line 3 : (Adding DOUBLE): Cannot add value ' 2.500000 ' to selector d");
  EXPECT_EQ(parseResult({problem("a nominal { x, 2.5 } d nominal { p, q }", "events { 2.5, q }")}),
            "accepted");
  // The largest truncated value that fits still goes in.
  EXPECT_EQ(parseResult({problem("a nominal { x, y } n integer", "events { x, 2147483647.9 }")}),
            "accepted");
}

TEST_F(EventActionsTest, NumbersAreReadAsWritten) {
  const std::string entries = "a nominal { x, y } c continuous n integer frequency";
  ASSERT_EQ(parseResult({problem(entries,
                                 "events {\n"
                                 "  x, 8e1, 8e1, 2e0\n"
                                 "  x, 3000000000, 1e3, 1\n"
                                 "  x, -25e-1, 250e-1, 1\n"
                                 "  x, 99999999999999999999999e2, 0, 1\n"
                                 "  x, -1.798e308, 0, 1\n"
                                 "}\n")}),
            "accepted");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(rowOf(events[0]), "x 80 80");
  EXPECT_EQ(events[0].getWeight(), 2);
  EXPECT_EQ(rowOf(events[1]), "x 3e+09 1000");
  EXPECT_EQ(rowOf(events[2]), "x -2.5 25");
  EXPECT_EQ(rowOf(events[3]), "x 1e+25 0");
  EXPECT_EQ(rowOf(events[4]), "x -1.798e+308 0");  // no mark on the negative side

  struct Case {
    std::string row;
    std::string message;
  } cases[] = {
      // Beyond 32 bits only a continuous column takes a whole number.
      {"x, 1, 3000000000, 1", "3000000000 is out of the integer range"},
      {"x, 1, -3e9, 1", "-3e9 is out of the integer range"},
      {"x, 1, 1, 3000000000", "3000000000 is out of the integer range"},
      {"3000000000, 1, 1, 1", "3000000000 is out of the integer range"},
      // An integer attribute takes no fraction written as an integer.
      {"x, 1, 25e-1, 1", "(Adding DOUBLE): Cannot add value ' 25e-1 ' to selector n"},
      // A number past the integers is echoed as written, out of the integer
      // range as the same number written as an integer is.
      {"x, 1, -1.798e308, 1", "-1.798e308 is out of the integer range"},
      {"x, 1, 1, 5e-1", "Wrong attribute type at column: 3"},
      {"x, 1.0e400, 1, 1", "1.0e400 is out of the number range"},
      {"x, -1.0e400, 1, 1", "-1.0e400 is out of the number range"},
      {"x, 1, 1e400, 1", "1e400 is out of the number range"},
      // The largest double is how a continuous value holds "?": a number
      // that reads as it is refused, never taken for "?".
      {"x, 1.798e308, 1, 1", "1.798e308 is out of the number range"},
      {"x, 1.7976931348623157e308, 1, 1", "1.7976931348623157e308 is out of the number range"},
      {"x, 17976931348623157e292, 1, 1", "17976931348623157e292 is out of the number range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({problem(entries, "events {\n" + c.row + "\n}\n")}),
              "Error at line 4 : " + c.message)
        << c.row;
  }
}

// A refused value names its own line, though the row goes on on the next.
// A number is taken or refused the same way however it is written: a
// continuous or discretized column takes a whole number of any size, an
// integer column one within the 32-bit range, and an integer attribute's
// value is written in whole digits.
TEST_F(EventActionsTest, WholeNumbersWhateverTheirSpelling) {
  const std::string entries =
      "a nominal { x, y } c continuous "
      "d discretized continuous ranges [ 0, 1e9, 1e10, 1e11 ] n integer";
  const struct {
    const char* number;
    const char* continuous;
    const char* discretized;
  } spellings[] = {
      {"3000000000", "3e+09", "5500000000.000000"},
      {"3e9", "3e+09", "5500000000.000000"},
      {"3.0e9", "3e+09", "5500000000.000000"},
      {"3000000000.0", "3e+09", "5500000000.000000"},
      {"-3e9", "-3e+09", "500000000.000000"},
  };
  for (const auto& c : spellings) {
    const std::string n = c.number;
    ASSERT_EQ(parseResult({problem(entries, "events {\n x, " + n + ", " + n + ", 1234567\n}\n")}),
              "accepted")
        << n;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(rowOf(events[0]), std::string("x ") + c.continuous + " " + c.discretized +
                                    " 1234567")
        << n;
    resetInputState();
    EXPECT_EQ(parseResult({problem(entries, "events {\n x, 1, 1, " + n + "\n}\n")}),
              "Error at line 4 : " + n + " is out of the integer range")
        << n;
    resetInputState();
  }
  ASSERT_EQ(parseResult({problem(entries, "events {\n x, 1, 1, -97106970\n x, 1, 1, 1.2e6\n}\n")}),
            "accepted");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(valueOf(events[0], "n"), "-97106970");
  EXPECT_EQ(valueOf(events[1], "n"), "1200000");
}

TEST_F(EventActionsTest, LargestDoubleIsRefusedAtItsLine) {
  EXPECT_EQ(parseResult({problem("a nominal { x, y } c continuous",
                                 "events {\n  x, 1\n  y,\n  1.798e308\n  x, 2\n}\n")}),
            "Error at line 6 : 1.798e308 is out of the number range");
  EXPECT_EQ(parseResult({problem("a nominal { x, y } c continuous",
                                 "events { x, 1 }\n"),
                         "x, 2\ny,\n1.7976931348623157e308\nx, 3\n"}),
            "Error at line 3 : 1.7976931348623157e308 is out of the number range");
}

TEST_F(EventActionsTest, RowsAreDelimitedByMissingCommas) {
  ASSERT_EQ(parseResult({problem("a nominal { x, y } b nominal { x, y }",
                                 "events {\n"
                                 "  x, y  y, x  x, x\n"
                                 "  y,\n"
                                 "  y\n"
                                 "}\n")}),
            "accepted");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(rowOf(events[2]), "x x");
  EXPECT_EQ(rowOf(events[3]), "y y");
  EXPECT_EQ(events[3].getNumber(), 4);
}

TEST_F(EventActionsTest, ShortRowIsReportedAtTheNextToken) {
  EXPECT_EQ(parseResult({problem("a nominal { x, y } b nominal { x, y }",
                                 "events {\n  x, y\n  x\n\n}\n")}),
            "Error at line 7 : Data missing: Event is too short");
}

// Weights are never negative, and all events together, training and
// testing, weigh at most 2147483647. A refused total names the line of the
// weight that passes it (or of the row, without a frequency column).
TEST_F(EventActionsTest, WeightsAndTheirTotalAreBounded) {
  const std::string entries = "a nominal { x, y } frequency";
  const std::string tooHeavy = "the weights of the events add up to more than 2147483647";
  struct Case {
    std::string tables;
    std::string result;
  } cases[] = {
      {"events {\n x, 0\n y, 2147483647\n}\n", "accepted"},
      {"events {\n x, 1\n y, -1\n}\n", "Error at line 5 : the weight -1 is negative"},
      {"events {\n x, 2000000000\n y,\n 2000000000\n x, 1\n}\n", "Error at line 6 : " + tooHeavy},
      {"events {\n x, 2000000000\n}\ntevents {\n y, 147483647\n y, 1\n}\n",
       "Error at line 8 : " + tooHeavy},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({problem(entries, c.tables)}), c.result) << c.tables;
  }
  // The total runs on over the files read.
  EXPECT_EQ(parseResult({problem(entries, "events { x, 2147483000 }\n"), "y, 600\nx, 48\n"}),
            "Error at line 2 : " + tooHeavy);
}

// The significances of all events, each times its weight, add up in
// magnitude to at most 1.79e308, so that the s of every rule (a sum of some
// of them) is a number its report prints and reads back. A refused total
// names the line of the significance that passes it.
TEST_F(EventActionsTest, SignificancesAndTheirTotalAreBounded) {
  const std::string entries = "a nominal { x, y } frequency significance";
  const std::string tooLarge =
      "the significances of the events, each times its weight, add up to more than 1.79e308";
  struct Case {
    std::string tables;
    std::string result;
  } cases[] = {
      {"events {\n x, 1, 1.0e308\n y, 1, -0.7e308\n}\n", "accepted"},
      {"events {\n x, 2, 0.895e308\n}\n", "accepted"},
      // A whole number beyond 32 bits is a significance like any real.
      {"events {\n x, 1, 3000000000\n y, 1, -3e9\n x, 1, 1e308\n}\n", "accepted"},
      {"events {\n x, 1, 1.0e308\n y, 1, 1.0e308\n}\n", "Error at line 5 : " + tooLarge},
      // Signs do not cancel: some of the events could be summed alone.
      {"events {\n x, 1, 1.0e308\n y, 1, -1.0e308\n}\n", "Error at line 5 : " + tooLarge},
      // One heavy event passes it on its own.
      {"events {\n x, 3, 1.0e308\n}\n", "Error at line 4 : " + tooLarge},
      // Testing events count too; the row began on line 7.
      {"events {\n x, 1, 1.0e308\n}\ntevents {\n y, 1,\n 1.0e308\n}\n",
       "Error at line 8 : " + tooLarge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({problem(entries, c.tables)}), c.result) << c.tables;
  }
}

TEST_F(EventActionsTest, SectionsChooseTheEventSet) {
  ASSERT_EQ(parseResult({problem("a nominal { x, y }", "events { x y }\ntevents { y }\n")}),
            "accepted");
  EXPECT_EQ(events.size(), 2u);
  ASSERT_EQ(tevents.size(), 1u);
  EXPECT_EQ(tevents[0].getNumber(), 3);
  EXPECT_FALSE(trainingEventsFlag);
}

TEST_F(EventActionsTest, DefinitionTrainingAndTestingFiles) {
  // As the program reads them: the definitions, a bare training table, then
  // a bare testing table after the training flag has been cleared.
  resetInputState();
  const InputText definitions(problem("a nominal { x, y } frequency", ""));
  const InputText training("x, 2\ny, 1\n");
  const InputText testing("y, 5 x, 1\nx, 1\n");
  parseInputFile(definitions.file());
  parseInputFile(training.file());
  trainingEventsFlag = false;
  parseInputFile(testing.file());
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(tevents.size(), 3u);
  std::vector<int> numbers;
  for (const Event& e : events) numbers.push_back(e.getNumber());
  for (const Event& e : tevents) numbers.push_back(e.getNumber());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(tevents[0].getWeight(), 5);
  EXPECT_EQ(events[0].getSelectorPositions(), &selectorPositions);
}

TEST_F(EventActionsTest, TableBeforeAnyAttribute) {
  // A file whose first word starts no section is a bare table (as a report
  // taken from standard output is, whose first line that is not a comment
  // is a progress line); so is a data file given before the definitions.
  EXPECT_EQ(parseResult({"# -- Done Parsing\nx : 1, 2.5, 7, \n"}),
            "Error at line 2 : Events before any attribute is defined: a file that begins with "
            "neither a description nor a section is read as rows of events");
  // A problem whose attributes section holds only columns of other roles.
  EXPECT_EQ(parseResult({"attributes { key }\nruns { r { maxstar = 2 } }\nevents { k1 }\n"}),
            "Error at line 3 : Events before any attribute is defined");
}

TEST_F(EventActionsTest, LaterTablesUseTheLongerRow) {
  // A second definition file adds an attribute: the next table has two
  // columns.
  EXPECT_EQ(parseResult({problem("a nominal { x, y }", "events { x }"),
                         "attributes { b nominal { p, q } }\n"
                         "runs { r2 { consequent = [b = p] } }\n",
                         "x, p\n"}),
            "accepted");
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(rowOf(events[1]), "x p");
}

// Notes the rows stored when each event table begins.
class TableStarts : public EventTableListener {
 public:
  void eventTableBegins() override { rows.push_back(events.size() + tevents.size()); }
  std::vector<size_t> rows;
};

TEST_F(EventActionsTest, ListenerIsToldAtTheStartOfEveryTable) {
  TableStarts starts;
  // An events and a tevents section, a file of bare rows, the rows of a
  // C4.5 data file.
  ASSERT_EQ(parseResult({problem("a nominal { x, y }", "events { x y }\ntevents { y }\n"),
                         "x\ny\n"},
                        &starts),
            "accepted");
  std::istringstream c45Rows("x\ny\n");
  readC45Rows(c45Rows, &starts);
  EXPECT_EQ(starts.rows, (std::vector<size_t>{0, 2, 3, 5}));
  EXPECT_EQ(events.size() + tevents.size(), 7u);
}

}  // namespace
