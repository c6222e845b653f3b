/*
 * Checks the section writers that turn the parsed problem back into input text: domains,
 * attributes together with the event header, runs, tests and events. Most tests parse a small
 * problem with parseResult and then read the parsed runs, attributes, domains, events, tevents and
 * selectorPositions it leaves behind. resetInputState clears that state where a test needs none.
 * The attributes section has two orders. Without show-events it follows the declared input
 * columns, with Frequency and Ignore standing in for the frequency and index columns. With
 * show-events it follows the event layout and then the meta columns, and it also returns those
 * names as the header line. TestsSectionTest works on its own runs and tests tables instead.
 */
#include "driver/ProblemSections.h"

#include <gtest/gtest.h>

#include <ios>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Attributes in a mixed column order: a frequency column first, an index
// column between two attributes, one attribute with a domain of its own.
const char kColumns[] =
    "domains { sizes linear { s, m, l } colours nominal { red, green } }\n"
    "attributes { frequency c colours index s sizes x continuous 0, 10 cls nominal { yes, no } }\n";

// Parses the attributes of kColumns, one run and `events`.
std::string parseColumns(const std::string& events) {
  // Every caller expects "accepted", and the tests then read the parsed state.
  return parseResult({std::string(kColumns) + "runs { r { consequent = [cls = yes] } }\n" + events});
}

// The header is filled only with show-events; a null pointer skips passing it back.
std::string attributesSection(bool showEvents, std::string* header = nullptr) {
  std::ostringstream out;
  std::string columns;
  // reportLayout chooses the layout the event rows follow; see
  // LayoutFromTheTestingEventsOrTheStore for how it chooses.
  writeAttributesSection(out, reportLayout(events, tevents), runs, showEvents, columns);
  if (header != nullptr) *header = columns;
  return out.str();
}

std::string runsSection() {
  std::ostringstream out;
  writeRunsSection(out, runs);
  return out.str();
}

// The lines of `text` that open a run block or give its consequent.
std::vector<std::string> runHeads(const std::string& text) {
  std::vector<std::string> heads;
  std::istringstream lines(text);
  std::string line;
  std::string previous;
  while (std::getline(lines, line)) {
    // A run block's name is the line just before its indented "   {", so the previous line is kept
    // for it. The outer "{" of "runs" has no indent and is not matched.
    if (line == "   {") heads.push_back(previous);
    if (line.find("consequent = ") != std::string::npos) heads.push_back(line);
    previous = line;
  }
  return heads;
}

TEST(ProblemSectionsTest, DomainsInNameOrder) {
  ASSERT_EQ(parseColumns(""), "accepted");
  std::ostringstream out;
  // Domains are written by name: cls and x carry domains of their own, and colours and sizes are
  // declared ones.
  writeDomainsSection(out, runs);
  EXPECT_EQ(out.str(),
            "domains\n"
            "{\n"
            "\tcls nominal  { yes, no }\n"
            "\tcolours nominal  { red, green }\n"
            "\tsizes linear  { s, m, l }\n"
            "\tx continuous 0, 10\n"
            "}\n\n\n");
}

TEST(ProblemSectionsTest, NoDomainsSectionWithoutDomains) {
  resetInputState();
  std::ostringstream out;
  writeDomainsSection(out, runs);
  EXPECT_EQ(out.str(), "");
}

TEST(ProblemSectionsTest, AttributesByTheirDeclaredColumns) {
  // The event's columns in declared order are frequency 2, c = red, index 1, s = s, x = 2.5 and
  // cls = yes.
  ASSERT_EQ(parseColumns("events { 2, red, 1, s, 2.5, yes }\n"), "accepted");
  std::string header;
  // Each attribute line gives the attribute name and then its domain name, so c shows the colours
  // domain.
  EXPECT_EQ(attributesSection(false, &header),
            "attributes\n"
            "{\n"
            "\tFrequency\n"
            "\tc colours epsilon = 0.5 cost = 1\n"
            "\tIgnore\n"
            "\ts sizes epsilon = 0.5 cost = 1\n"
            "\tx x epsilon = 0.5 cost = 1\n"
            "\tcls cls epsilon = 0.5 cost = 1\n"
            "}\n\n\n");
  // Without show-events the header stays empty.
  EXPECT_EQ(header, "");
}

TEST(ProblemSectionsTest, ShowEventsListsTheLayoutThenTheMetaColumns) {
  ASSERT_EQ(parseColumns("events { 2, red, 1, s, 2.5, yes }\n"), "accepted");
  std::string header;
  EXPECT_EQ(attributesSection(true, &header),
            "attributes\n"
            "{\n"
            "\tc colours epsilon = 0.5 cost = 1\n"
            "\ts sizes epsilon = 0.5 cost = 1\n"
            "\tx x epsilon = 0.5 cost = 1\n"
            "\tcls cls epsilon = 0.5 cost = 1\n"
            "\n"
            "\t# Meta Attributes\n"
            "\tFrequency\n"
            "\tSignificance\n"
            "\tIndex\n"
            "}\n\n\n");
  // The header joins the layout's attribute names and then the three meta columns with ", ".
  EXPECT_EQ(header, "c, s, x, cls, Frequency, Significance, Index");
}

// Without show-events a discretized attribute stands in the column of the
// attribute it replaced, so that the report reads back with the same rows.
TEST(ProblemSectionsTest, DiscretizedAttributeInTheColumnItReplaced) {
  ASSERT_EQ(parseColumns("events { 2, red, 1, s, 2.5, yes\n 1, green, 2, m, 7, no }\n"),
            "accepted");
  Attribute* x = &attributes.at("x");
  Domain& domain = domains.emplace("x_Discretized", Domain("x_Discretized", {0, 5, 10}, 0))
                       .first->second;
  Attribute* discretized =
      &attributes.emplace("x_Discretized", Attribute(&domain, "x", 1, 0.5)).first->second;
  // The new attribute is added to the layout and x is removed from it, so the discretized
  // attribute ends up last. That is why the show-events header reads "c, s, cls, x".
  selectorPositions.add(discretized);
  selectorPositions.erase(x);
  // Records which attribute the discretized one replaced, so that without show-events it is
  // written in x's declared column.
  discretizedAttributes[discretized] = x;
  std::string header;
  EXPECT_EQ(attributesSection(false),
            "attributes\n"
            "{\n"
            "\tFrequency\n"
            "\tc colours epsilon = 0.5 cost = 1\n"
            "\tIgnore\n"
            "\ts sizes epsilon = 0.5 cost = 1\n"
            "\tx x_Discretized epsilon = 0.5 cost = 1\n"
            "\tcls cls epsilon = 0.5 cost = 1\n"
            "}\n\n\n");
  // With show-events the attributes follow the layout, as the event rows do.
  EXPECT_NE(attributesSection(true, &header).find("\tcls cls epsilon = 0.5 cost = 1\n"
                                                  "\tx x_Discretized epsilon = 0.5 cost = 1\n"),
            std::string::npos);
  EXPECT_EQ(header, "c, s, cls, x, Frequency, Significance, Index");
  // Clears the hand-made domain and attribute along with the rest of the parsed state.
  resetInputState();
}

TEST(ProblemSectionsTest, ShowEventsWithEpisodeAndKeyColumns) {
  // The columns are key, a and episode. The event gives k1 as its key, u for a and 3 for the
  // episode.
  ASSERT_EQ(parseResult({"attributes { key a nominal { u, v } episode }\n"
                         "runs { r { consequent = [a = u] } }\n"
                         "events { k1, u, 3 }\n"}),
            "accepted");
  std::string header;
  const std::string text = attributesSection(true, &header);
  // With show-events, Episode and Key follow Index, after Frequency and Significance.
  EXPECT_NE(text.find("\tIndex\n\tEpisode\n\tKey\n}"), std::string::npos) << text;
  EXPECT_EQ(header, "a, Frequency, Significance, Index, Epispde, Key");
  // Without show-events the columns stand where the input declared them.
  EXPECT_EQ(attributesSection(false),
            "attributes\n{\n\tKey\n\ta a epsilon = 0.5 cost = 1\n\tEpisode\n}\n\n\n");
}

TEST(ProblemSectionsTest, LayoutFromTheTestingEventsOrTheStore) {
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } b nominal { p, q } }\n"
                         "runs { r { consequent = [a = u] } }\n"
                         "tevents { u, p }\n"}),
            "accepted");
  // Only testing events were given, so the layout must come from them.
  ASSERT_TRUE(events.empty());
  EXPECT_EQ(&reportLayout(events, tevents), tevents.front().getSelectorPositions());
  tevents.clear();
  // Subsampling can empty both sets: the store's layout still lists every
  // attribute.
  EXPECT_EQ(&reportLayout(events, tevents), &selectorPositions);
  // Both sections list a and b even though no event is left.
  EXPECT_EQ(attributesSection(false),
            "attributes\n{\n\ta a epsilon = 0.5 cost = 1\n\tb b epsilon = 0.5 cost = 1\n}\n\n\n");
}

TEST(ProblemSectionsTest, SurplusAttributeColumnsWriteNothing) {
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } frequency b nominal { p, q } }\n"
                         "runs { r { consequent = [a = u] } }\n"}),
            "accepted");
  // A layout with fewer attributes than the declared attribute columns.
  ProblemBuilder b;
  b.nominal("z", {"0", "1"});
  std::ostringstream out;
  std::string header;
  // The layout has one attribute, while two attribute columns are declared. The first column gets
  // z and frequency still writes Frequency, but the column for b finds no layout attribute and
  // writes nothing.
  writeAttributesSection(out, *b.layout(), runs, false, header);
  EXPECT_EQ(out.str(), "attributes\n{\n\tz z epsilon = 0.5 cost = 1\n\tFrequency\n}\n\n\n");
}

TEST(ProblemSectionsTest, GroupSettingsAndOrdinaryRuns) {
  // The group settings come before the run blocks. The run "second" inherits the group's ignore
  // list, and its own line spells out "c, nothing".
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } b nominal { p, q } c nominal { x, y } }\n"
                         "runs { output = a ignore = c, nothing random_seed = 41\n"
                         "  second { consequent = [a = v] mode = test }\n"
                         "  First { consequent = [a = u] }\n"
                         "}\n"}),
            "accepted");
  const std::string text = runsSection();
  EXPECT_EQ(text.substr(0, text.find("   First")),
            "runs\n{\n"
            " output_attributes = a\n"
            " ignore_attributes = c\n"
            " random_seed = 41\n"
            "\n");
  // Run blocks come in byte order of name, so "First" comes before "second".
  EXPECT_EQ(runHeads(text),
            (std::vector<std::string>{"   First", "     consequent = [a=u] ", "   second",
                                      "     consequent = [a=v] "}));
  // A run block: opening, consequent, parameters, closing.
  EXPECT_NE(text.find("   second\n"
                      "   {\n"
                      "     consequent = [a=v] \n"
                      "     ignore_attributes = c, nothing\n"
                      "     learn_rules_mode = standard\n"),
            std::string::npos);
  // mode = test comes last among second's parameters, and then the run, runs and section closings
  // follow.
  EXPECT_NE(text.find("     mode = test\n\n   }\n\n}\n\n\n"), std::string::npos) << text;
}

TEST(ProblemSectionsTest, SeedAloneWithoutGroupLists) {
  resetInputState();
  // With no input parsed, only the seed line is written, with no output or ignore lists.
  EXPECT_EQ(runsSection(), "runs\n{\n random_seed = 975313573\n\n}\n\n\n");
}

TEST(ProblemSectionsTest, RunWithoutConsequentGetsNoConsequentLine) {
  // Neither a default run nor one given only a model, whose consequent
  // learning lays out (every value admitted, no condition): "consequent = "
  // alone does not read back.
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } }\n"
                         "runs { modelled { model = [a = u] } }\n"}),
            "accepted");
  // Gives the model-only run's consequent a layout, as learning would.
  runs.at("modelled").consequent_.setSelectorPositions(&selectorPositions);
  // A default run, created by the map's operator[].
  runs["bare"];
  const std::string text = runsSection();
  EXPECT_NE(text.find("   bare\n   {\n     learn_rules_mode"), std::string::npos) << text;
  // An empty line stands where the consequent would be, followed by the model.
  EXPECT_NE(text.find("   modelled\n   {\n\n     model = [a=u] \n"), std::string::npos) << text;
  EXPECT_EQ(text.find("consequent"), std::string::npos) << text;
}

TEST(ProblemSectionsTest, ExpandedDefinitionWrittenOnce) {
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } cls nominal { yes, no, maybe } }\n"
                         "runs { each { consequent = [cls = *] maxstar = 4 }\n"
                         "       other { consequent = [a = u] } }\n"}),
            "accepted");
  // Four runs are in the table, yet the section holds only two blocks. The expanded definition is
  // written once, under its own name and with its starred consequent, and "other" follows.
  ASSERT_EQ(runs.size(), 4u);
  const std::string text = runsSection();
  EXPECT_EQ(runHeads(text), (std::vector<std::string>{"   each", "     consequent = [ cls = *]",
                                                      "   other", "     consequent = [a=u] "}));
  EXPECT_NE(text.find("     consequent = [ cls = *]\n     learn_rules_mode = standard\n\n"
                      "     maxstar = 4"),
            std::string::npos);
}

TEST(ProblemSectionsTest, GeneratedRunWithTwoOutputAttributesIsAnOrdinaryRun) {
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } cls nominal { yes, no } }\n"
                         "runs { each { consequent = [cls = *] } }\n"}),
            "accepted");
  // A second output attribute makes this generated run count as an ordinary run, so it gets its
  // own block with its consequent [cls=no].
  runs["each_001"].output_attributes_.insert(&attributes.at("a"));
  EXPECT_EQ(runHeads(runsSection()),
            (std::vector<std::string>{"   each", "     consequent = [ cls = *]", "   each_001",
                                      "     consequent = [cls=no] "}));
}

// Tests over a group with runs "a" and "b".
class TestsSectionTest : public ::testing::Test {
 protected:
  TestsSectionTest() {
    // Creates the default runs "a" and "b" that make up the group.
    runs_["a"];
    runs_["b"];
  }

  std::string section() {
    std::ostringstream out;
    writeTestsSection(out, tests_, runs_);
    return out.str();
  }

  KyRuns runs_;
  Tests tests_;
};

TEST_F(TestsSectionTest, DefaultTestWithAllRuns) {
  ::Test& test = tests_["t1"] = ::Test("t1");
  // The list is both group runs in name order, so no runs line is written.
  test.getRuns() = {"a", "b"};
  EXPECT_EQ(section(),
            "tests\n"
            "{\n"
            "\tt1\t{\n"
            "\t    evaluation_of_selector    = flexible\n"
            "\t    evaluation_of_conjunction = strict\n"
            "\t    evaluation_of_disjunction = average\n"
            "\t    method      = Gauge\n"
            "\t    tolerance   = 0\n"
            "\t    threshold   = 0\n"
            "\t    sda_probe       = 100\n"
            "\t    sda_threshold   = 0\n"
            "\t}\n"
            "\n"
            "}\n"
            "\n");
}

TEST_F(TestsSectionTest, RunsLineUnlessTheListIsTheGroupInNameOrder) {
  struct Case {
    std::vector<std::string> runs;
    const char* line;  // null: no runs line
  };
  // A runs line is left out only when the list is exactly the group's names in name order. A
  // partial, reversed or repeated list is written as given.
  const Case cases[] = {
      {{"a", "b"}, nullptr},
      {{"a"}, "\t    runs = a\n"},
      {{"b", "a"}, "\t    runs = b, a\n"},
      {{"a", "a"}, "\t    runs = a, a\n"},
      {{"a", "b", "b"}, "\t    runs = a, b, b\n"},
  };
  for (const Case& c : cases) {
    tests_.clear();
    tests_["t"].getRuns() = c.runs;
    const std::string text = section();
    const size_t at = text.find("\t    runs = ");
    if (c.line == nullptr) {
      EXPECT_EQ(at, std::string::npos) << text;
    } else {
      // The runs line comes after sda_threshold, just before the test's closing brace.
      EXPECT_NE(text.find(std::string("\t    sda_threshold   = 0\n") + c.line + "\t}\n"),
                std::string::npos)
          << text;
    }
  }
}

TEST_F(TestsSectionTest, EverySettingAwayFromItsDefault) {
  ProblemBuilder b;
  b.nominal("color", {"red", "blue"});
  ::Test& test = tests_["b"];
  test.getRuns() = {"a", "b"};
  test.setSelectorEvaluation(SELECTOR_STRICT);
  test.setConjunctionEvaluation(CONJUNCTION_AVG_W);
  test.setDisjunctionEvaluation(DISJUNCTION_BEST_ONLY);
  test.setMethod(TEST_OPAL_B);
  test.getDefaultClass() = "a";
  // The expected rule text is made by the same operator<<, so the test does not spell out how
  // rules print.
  test.getIgnoreEvents() = b.rules({"[color=red]"});
  test.setTolerance(0.25);
  test.setThreshold(0.5);
  test.setPriorProbabilityOther(0.9);
  test.setFullReport(true);
  test.setSdaProbe(7);
  test.setSdaThreshold(0.125);
  // "a" sorts before "b", so b's block runs from its opening to the end of the section.
  tests_["a"].getRuns() = {"a", "b"};
  std::ostringstream rules;
  rules << test.getIgnoreEvents();
  const std::string text = section();
  EXPECT_EQ(text.substr(text.find("\tb\t{")),
            "\tb\t{\n"
            "\t    evaluation_of_selector    = strict\n"
            "\t    evaluation_of_conjunction = avg-w\n"
            "\t    evaluation_of_disjunction = best_only\n"
            "\t    method      = Opal_b\n"
            "\t    default_class      = a\n"
            "\t     ignore_events \n" +
                rules.str() +
                "\n"
                "\t    tolerance   = 0.25\n"
                "\t    threshold   = 0.5\n"
                "\t    prior_probalility_other = 0.9\n"
                "\t    full_report = true \n"
                "\t    sda_probe       = 7\n"
                "\t    sda_threshold   = 0.125\n"
                "\t}\n"
                "\n"
                "}\n"
                "\n");
  // Tests in name order.
  EXPECT_LT(text.find("\ta\t{"), text.find("\tb\t{"));
}

// Each real setting is written with the fewest digits, 4 or more (more when
// the report's precision is higher), that read back as itself, so that the
// test read back decides as this one: a threshold of 0.87504 at 4 digits
// would make an event of degree 0.875 pass it. A value that reads back at
// the report's digits prints as before.
TEST_F(TestsSectionTest, RealSettingsReadBackAsThemselves) {
  // For 0.87504, four digits would give 0.875 and five read it back exactly. 12345 needs five
  // digits and 1/3 needs sixteen. A whole number such as 2e10 reads back exactly with four.
  struct Case {
    std::streamsize precision;  // the report's precision when the test is written
    double value;
    const char* text;
  } cases[] = {
      {4, 0.87504, "0.87504"},
      {4, 0.875, "0.875"},
      {4, 0.123456, "0.123456"},
      {4, 1.0 / 3.0, "0.3333333333333333"},
      {4, 0.1, "0.1"},
      {4, 2.0e10, "2e+10"},  // a whole number of any size reads back as this real
      {4, 5000000000.0, "5e+09"},
      {4, 12345.0, "12345"},
      {4, std::numeric_limits<double>::max(), "1.798e+308"},
      // After a rule list (ignore_events) the report holds 3 digits: 4 still.
      {3, 0.1234, "0.1234"},
      {3, 0.5, "0.5"},
      {3, 1000.0, "1000"},
      {6, 0.87504, "0.87504"},
      {6, 1234567.0, "1234567"},
  };
  for (const Case& c : cases) {
    ::Test& test = tests_["t"] = ::Test("t");
    test.getRuns() = {"a", "b"};
    test.setTolerance(c.value);
    test.setThreshold(c.value);
    test.setPriorProbabilityOther(c.value);
    test.setSdaThreshold(c.value);
    std::ostringstream out;
    // Sets the digits the report holds when the tests section is reached.
    out.precision(c.precision);
    writeTestsSection(out, tests_, runs_);
    const std::string text = c.text;
    const std::string written = out.str();
    EXPECT_NE(written.find("\t    tolerance   = " + text + "\n"
                           "\t    threshold   = " + text + "\n"
                           "\t    prior_probalility_other = " + text + "\n"),
              std::string::npos)
        << c.value << "\n" << written;
    EXPECT_NE(written.find("\t    sda_threshold   = " + text + "\n"), std::string::npos)
        << c.value << "\n" << written;
    // The writer leaves the stream's precision as it found it.
    EXPECT_EQ(out.precision(), c.precision);
  }
}

// An empty tests table writes no section at all, not even its heading.
TEST_F(TestsSectionTest, EmptyTableWritesNothing) { EXPECT_EQ(section(), ""); }

TEST(ProblemSectionsTest, EventsAndTestingEventsWithTheirHeader) {
  // The second event has x missing, written "?". Index numbering runs on from the events (1, 2)
  // into tevents (3).
  ASSERT_EQ(parseResult({"attributes { a nominal { u, v } x continuous }\n"
                         "runs { r { consequent = [a = u] } }\n"
                         "events { u, 1.5\n v, ? }\n"
                         "tevents { v, 2 }\n"}),
            "accepted");
  std::ostringstream out;
  writeEventsSections(out, events, tevents, "a, x, Frequency, Significance, Index");
  // The header comment comes inside the events braces, but before the tevents heading.
  EXPECT_EQ(out.str(),
            "events\n"
            "{\n"
            "# a, x, Frequency, Significance, Index\n"
            "u, 1.5,     1, 1, 1\n"
            "v, ?,     1, 1, 2 # meta-values are present\n"
            "\n"
            "\n"
            "}\n"
            "\n"
            "# a, x, Frequency, Significance, Index\n"
            "tevents\n"
            "{\n"
            "v, 2,     1, 1, 3\n"
            "\n"
            "}\n"
            "\n");

  std::ostringstream onlyTesting;
  // With no training events, only the header and the tevents section are written.
  writeEventsSections(onlyTesting, EventSet(), tevents, "h");
  EXPECT_EQ(onlyTesting.str(), "# h\ntevents\n{\nv, 2,     1, 1, 3\n\n}\n\n");
  std::ostringstream none;
  // With both sets empty, nothing is written, not even the header.
  writeEventsSections(none, EventSet(), EventSet(), "h");
  EXPECT_EQ(none.str(), "");
}

}  // namespace
