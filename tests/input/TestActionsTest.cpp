/*
 * Tests the parser's actions for a tests section. Each case adds a tests block to a fixed set of
 * attribute and run definitions and parses it with parseResult. It then checks the accepted or
 * error text, and reads each parsed test from the global tests map. The fixture resets the shared
 * input state after each test, so every test starts with nothing left from the one before. The
 * cases cover run lists, option values, large numbers, ignored events and refused options with the
 * line each error names.
 */
#include "input/TestActions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

// Runs b, a, g_000 and g_001 (g is [class = *]); the tests section starts
// on line 8.
const char kDefinitions[] =
    "attributes { class nominal { yes, no } size linear { s, l } }\n"
    "runs {\n"
    "  b { consequent = [class = no] }\n"
    "  a { consequent = [class = yes] }\n"
    "  g { consequent = [class = *] }\n"
    "  B { consequent = [class = no] }\n"
    "}\n";

std::string withTests(const std::string& tests) {
  return std::string(kDefinitions) + "tests {\n" + tests + "\n}\n";
}

class TestActionsTest : public ::testing::Test {
 protected:
  // Without this reset, names such as t from one test would still be defined when the next one
  // parses.
  void TearDown() override { resetInputState(); }
};

TEST_F(TestActionsTest, RunLists) {
  ASSERT_EQ(parseResult({withTests("plain\n"
                                   "listed { runs = a, b, a }\n"
                                   "group { runs = b, g runs = a }\n"
                                   "late { runs = g }")}),
            "accepted");
  // A test with no runs option gets every run in name order, uppercase first, not in the order of
  // definition (b, a, g, B); g appears as g_000 and g_001.
  EXPECT_EQ(tests.at("plain").getRuns(),
            (std::vector<std::string>{"B", "a", "b", "g_000", "g_001"}));
  // A run named twice in a list is kept twice, in the order given.
  EXPECT_EQ(tests.at("listed").getRuns(), (std::vector<std::string>{"a", "b", "a"}));
  // A definition's name stands for its runs, after the names before it.
  EXPECT_EQ(tests.at("group").getRuns(),
            (std::vector<std::string>{"b", "g_000", "g_001", "a"}));
  EXPECT_EQ(tests.at("late").getRuns(), (std::vector<std::string>{"g_000", "g_001"}));
  // No test stays current once the section has been parsed.
  EXPECT_EQ(currentTest, nullptr);
}

TEST_F(TestActionsTest, Settings) {
  // Option names match without regard to case (METHOD), unlike test names, as the check on T1
  // shows; the bare T1 is a test with only default settings.
  ASSERT_EQ(parseResult({withTests(
                "t1 { METHOD = Opal_B mode = active_selectors_ratio aggregation = PROB_SUM\n"
                "     evaluation_of_selector = strict evaluation_of_episode = avg_w\n"
                "     full_report = TRUE default_class = Yes_Class tolerance = 0\n"
                "     threshold = 0.25 sda_threshold = 2 sda_probe = 2 opal_b_other = 0.5 }\n"
                "t2 { method = opal method = gauge evaluation_of_disjunction = best_only }\n"
                "T1")}),
            "accepted");
  const ::Test& t1 = tests.at("t1");
  EXPECT_EQ(t1.getName(), "t1");
  EXPECT_EQ(t1.getMethod(), TEST_OPAL_B);
  EXPECT_EQ(t1.getConjunctionEvaluation(), CONJUNCTION_SELECTORS_RATIO);
  EXPECT_EQ(t1.getDisjunctionEvaluation(), DISJUNCTION_PROB_SUM);
  EXPECT_EQ(t1.getSelectorEvaluation(), SELECTOR_STRICT);
  EXPECT_TRUE(t1.getFullReport());
  EXPECT_EQ(t1.getDefaultClass(), "Yes_Class");
  // Zero is the lowest tolerance taken; the negative tolerances in RefusedOptions are refused.
  EXPECT_EQ(t1.getTolerance(), 0.0);
  EXPECT_EQ(t1.getThreshold(), 0.25);
  EXPECT_EQ(t1.getSdaThreshold(), 2.0);
  // Two is the lowest sda_probe taken; 1 and -3 are refused.
  EXPECT_EQ(t1.getSdaProbe(), 2u);
  EXPECT_EQ(t1.getPriorProbabilityOther(), 0.5);
  const ::Test& t2 = tests.at("t2");
  // t2 sets method twice, and the later value, gauge, is kept.
  EXPECT_EQ(t2.getMethod(), TEST_GAUGE);
  EXPECT_EQ(t2.getDisjunctionEvaluation(), DISJUNCTION_BEST_ONLY);
  // Options t2 leaves out keep their defaults: flexible selector evaluation and an sda_probe of
  // 100.
  EXPECT_EQ(t2.getSelectorEvaluation(), SELECTOR_FLEXIBLE);
  EXPECT_EQ(t2.getSdaProbe(), 100u);
  EXPECT_EQ(tests.count("T1"), 1u);  // names are case-sensitive
}

// A real setting takes a whole number of any size as the real it is, as a
// report writes one (threshold = 5e+09).
TEST_F(TestActionsTest, WholeNumbersBeyond32BitsAreReals) {
  // 5000000000 does not fit in 32 bits, yet it is read as the real 5e9, as the real settings take
  // it.
  ASSERT_EQ(parseResult({withTests("t { threshold = 5000000000 tolerance = 3000000000\n"
                                   "    prior_probalility_other = 2e+10 sda_threshold = 1e308 }\n"
                                   "u { opal_b_other = 17976931348623157e292 }")}),
            "accepted");
  const ::Test& t = tests.at("t");
  EXPECT_EQ(t.getThreshold(), 5e9);
  EXPECT_EQ(t.getTolerance(), 3e9);
  EXPECT_EQ(t.getPriorProbabilityOther(), 2e10);
  EXPECT_EQ(t.getSdaThreshold(), 1e308);
  // 17976931348623157e292 is the largest finite double written out in decimal, so it reads back as
  // exactly the double maximum.
  EXPECT_EQ(tests.at("u").getPriorProbabilityOther(), std::numeric_limits<double>::max());
}

TEST_F(TestActionsTest, IgnoredEvents) {
  ASSERT_EQ(parseResult({withTests("t { ignore_events <-- [size = s] <-- [size = l]\n"
                                   "    ignore_events <-- [class = no] }")}),
            "accepted");
  const RuleSet& ignored = tests.at("t").getIgnoreEvents();
  // Both ignore_events options together leave a single rule. Only its class selector is checked,
  // through selectorText.
  ASSERT_EQ(ignored.size(), 1u);
  EXPECT_EQ(selectorText(ignored.front().getComplex(), &attributes.at("class")), "1|?");
}

TEST_F(TestActionsTest, RefusedOptions) {
  struct Case {
    std::string tests;
    std::string message;
  } cases[] = {
      {"t1 t1", "This test name was already used"},
      {"t { sda_probe = 1 }", "Invalid sda_probe"},
      {"t { sda_probe = -3 }", "Invalid sda_probe"},
      {"t { tolerance = -0.5 }", "Invalid tolerance"},
      {"t { tolerance = -1 }", "Invalid tolerance"},
      {"t { threshold = -1 }", "Invalid threshold"},
      {"t { sda_threshold = -0.1 }", "Invalid sda_threshold"},
      {"t { opal_b_other = -0.5 }", "Invalid probability"},
      {"t { method = fast }", "Invalid value for test method"},
      {"t { evaluation_of_conjunction = loose }", "Invalid value for mode"},
      {"t { aggregation = sum }", "Invalid value for aggregation"},
      {"t { evaluation_of_selector = exact }", "Invalid value for evaluation of selector"},
      {"t { evaluation_of_episode = max }", "Invalid value for evaluation of episode"},
      {"t { full_report = yes }", "Invalid value for full_report"},
      {"t { foo = bar }", " Invalud tests parameter: foo"},
      {"t { foo = 3 }", " Invalud tests parameter: foo"},
      {"t { Foo = 2.5 }", " Invalud tests parameter: Foo"},
      // An option given a value of a kind it does not take is unknown too.
      {"t { tolerance = high }", " Invalud tests parameter: tolerance"},
      {"t { sda_probe = 10.0 }", " Invalud tests parameter: sda_probe"},
      {"t { prior_probalility_other = -1 }", "Invalid probability"},  // a whole number is real
      // Beyond 32 bits a whole number is still a real where a real is taken,
      // and out of the integer range where a whole number is.
      {"t { tolerance = -5000000000 }", "Invalid tolerance"},
      {"t { opal_b_other = -2e10 }", "Invalid probability"},
      {"t { sda_probe = 3000000000 }", "3000000000 is out of the integer range"},
      {"t { foo = 3000000000 }", "3000000000 is out of the integer range"},
      {"t { method = 1 }", " Invalud tests parameter: method"},
      {"t { runs = R1 }", "run name ' R1 ' does not exist "},
      {"t { runs = a, g_002 }", "run name ' g_002 ' does not exist "},
      {"t { runs = A }", "run name ' A ' does not exist "},  // run names keep their case
      {"t { }", "parse error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withTests(c.tests)}), "Error at line 9 : " + c.message) << c.tests;
  }
}

TEST_F(TestActionsTest, UnknownOptionOnItsLine) {
  std::string tests = "t {\n";
  for (int line = 10; line < 17; ++line) tests += "  method = gauge\n";
  tests += "  foo = bar\n}";
  EXPECT_EQ(parseResult({withTests(tests)}), "Error at line 17 :  Invalud tests parameter: foo");
}

}  // namespace
