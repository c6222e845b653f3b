/*
 * Runs the single-run path under -t -nt on a small inline problem and checks its return code and
 * captured standard output. runPath parses into the shared input tables, reads the command line,
 * saves the selector layout, optionally grows it, then redirects std::cout around
 * runSingleRunPath. Each test ends with resetInputState, so the next one starts from empty tables.
 */
#include "driver/SingleRun.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "driver/fileopen.h"
#include "input/NameTables.h"
#include "input/ProblemStore.h"
#include "testing/Tests.h"
#include "tests/support/InputText.h"

namespace {

// Test t1 has one ignore_events rule on outlook = sunny and t2 has none; the three events give the
// counts checked below.
const char kProblem[] =
    "attributes {\n"
    "  outlook nominal { sunny, rain }\n"
    "  play nominal { yes, no }\n"
    "}\n"
    "runs { play_yes { consequent = [play = yes] } }\n"
    "tests {\n"
    "  t1 { runs = play_yes  ignore_events <-- [outlook = sunny] }\n"
    "  t2\n"
    "}\n"
    "events {\n"
    "  sunny, yes\n"
    "  rain, no\n"
    "  rain, yes\n"
    "}\n";

struct PathOutcome {
  int code;
  std::string out;
};

// Parses `problem` into a fresh store, then runs the path under -t -nt with
// standard output captured; `extend` runs between the two, after the layout
// has been saved.
PathOutcome runPath(const std::string& problem, SplitChoice split, void (*extend)() = nullptr) {
  EXPECT_EQ(parseResult({problem}), "accepted");
  const char* argv[] = {"kyrn", "-t", "-nt"};
  std::ostringstream ignored;
  EXPECT_TRUE(parseCommandLine(3, argv, ignored));
  // The copy is taken before extend adds to selectorPositions, so the run gets the layout the
  // events were parsed with.
  SelectorPositions savedLayout = selectorPositions;
  if (extend != nullptr) extend();
  std::ostringstream out;
  // The report is captured by swapping cout's buffer, and the buffer is restored once the run
  // returns.
  std::streambuf* console = std::cout.rdbuf(out.rdbuf());
  const int code = runSingleRunPath(split, savedLayout);
  std::cout.rdbuf(console);
  return {code, out.str()};
}

// An attribute added after parsing, as discretization or construction do.
void addExtraAttribute() {
  Domain domain(DOMAIN_NOMINAL, "extra");
  domain.addValue("x");
  domain.addValue("y");
  Domain* stored = addDomain(domain, "extra");
  // The new attribute's position goes into the shared layout, so that layout now differs from the
  // saved one.
  selectorPositions.add(addAttribute(Attribute(stored, "extra", 1, 0.5), "extra"));
}

TEST(SingleRunTest, IgnoreEventsRulesTakeTheEventsLayout) {
  PathOutcome outcome = runPath(kProblem, {false, 0.0}, addExtraAttribute);
  EXPECT_EQ(outcome.code, 0);
  // The expected text is 75 characters, so taking up to 80 holds only when the output is exactly
  // these three lines.
  EXPECT_EQ(outcome.out.substr(0, 80),
            "# -- Number of Events: 3\n# -- Number of Testing Events: 0\n# Creating file \n");
  const RuleSet& rules = tests.at("t1").getIgnoreEvents();
  ASSERT_EQ(rules.size(), 1u);
  const Complex& complex = rules.front().getComplex();
  // The rule now points at the shared, grown layout rather than the saved one.
  EXPECT_EQ(complex.getSelectorPositions(), &selectorPositions);
  // The widened rule leaves the new attribute unconstrained.
  Attribute* outlook = &attributes.at("outlook");
  Attribute* play = &attributes.at("play");
  Attribute* extra = &attributes.at("extra");
  // With outlook = sunny the rule covers the event whichever value extra holds; with rain it does
  // not.
  for (const char* value : {"x", "y"}) {
    Event event(&selectorPositions);
    ASSERT_TRUE(event.setValue(outlook, std::string("sunny")));
    ASSERT_TRUE(event.setValue(play, std::string("no")));
    ASSERT_TRUE(event.setValue(extra, std::string(value)));
    EXPECT_TRUE(event.isCoveredBy(complex, false, true)) << value;
    ASSERT_TRUE(event.setValue(outlook, std::string("rain")));
    EXPECT_FALSE(event.isCoveredBy(complex, false, true)) << value;
  }
  EXPECT_TRUE(tests.at("t2").getIgnoreEvents().empty());
  resetInputState();
}

TEST(SingleRunTest, EmptiedEventSetsStillGiveTheReport) {
  std::string problem = kProblem;
  problem.replace(problem.find("runs {"), 6, "runs { events_percentage = 0.5");
  // Taking 22 of the two rain lines' 23 characters removes both events and leaves a blank line, so
  // one event remains.
  problem.replace(problem.find("  rain, no\n  rain, yes\n"), 22, "");
  PathOutcome outcome = runPath(problem, {false, 0.0});
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.out.substr(0, 80),
            "# -- Number of Events: 0\n# -- Number of Testing Events: 0\n# Creating file \n");
  // With events_percentage = 0.5, that single event is gone, yet t1's rule is still built.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tests.at("t1").getIgnoreEvents().size(), 1u);
  resetInputState();
}

TEST(SingleRunTest, SplitThatLeavesTooFewTrainingEvents) {
  PathOutcome outcome = runPath(kProblem, {true, 0.5});
  // A 0.5 split of three events leaves too few for training, so the path prints only this line and
  // returns 1, with events and tevents left unchanged.
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.out, "The training events to testing events ratio is too small\n");
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(tevents.empty());
  resetInputState();
}

TEST(SingleRunTest, TestingEventsInTheInputPreventTheSplit) {
  const std::string problem = std::string(kProblem) + "tevents { rain, no }\n";
  PathOutcome outcome = runPath(problem, {true, 0.5});
  EXPECT_EQ(outcome.code, 0);
  // These 58 characters are exactly the two count lines; whatever follows is not compared.
  EXPECT_EQ(outcome.out.substr(0, 58),
            "# -- Number of Events: 3\n# -- Number of Testing Events: 1\n");
  resetInputState();
}

}  // namespace
