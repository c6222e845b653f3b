/*
 * Checks the text KyRun::print writes for a run's settings. The echo is a fixed head (learning
 * mode, star sizes, ambiguity, trim, exceptions), then a block that depends on mode_, then a tail
 * of optimisation, display, attribute-selection and unknown-value lines, with LEF blocks at the
 * end. Model, ignored events and ignored attributes, when set, come before the head. Most tests
 * compare the whole echo against the shared head and tail constants, so a change to any default
 * line shows up in several tests. Reals are checked to be written with enough digits to read back,
 * whatever precision the stream carried.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The precision argument sets the stream's state before printing, so tests can show that the
// printed reals do not follow it.
std::string echo(const KyRun& run, std::streamsize precision = 6) {
  std::ostringstream out;
  out.precision(precision);
  run.print(out);
  return out.str();
}

// Lines 5 to 13 of the echo of a run whose learning-mode and earlier lines
// are at their defaults.
const char kDefaultHead[] =
    "     learn_rules_mode = standard\n"
    "\n"
    "     maxstar = 2     maxrule = 5     ambiguity = IncludeInPos\n"
    "     trim = Optimal\n"
    "     exceptions = false\n"
    "\n";

// Everything after the mode block for a default run; continuous_optimization_probe is present
// because optimize_ruleset is true, and the attribute-selection line is indented by three spaces,
// not five.
const char kDefaultTail[] =
    "     optimize_ruleset = true\n"
    "     continuous_optimization_probe = 5\n"
    "\n"
    "     truncate = true\n"
    "     display_selectors_coverage = true\n"
    "     display_values_coverage = false\n"
    "     display_events_covered = false\n"
    "     display_alternative_covers = false\n"
    "   attribute_selection_method = none\n"
    "     handling_unknown_values = program_selected_method\n"
    "\n";

// A default run is in atf mode, whose block lists minimum q, w and the two rule-improvement
// settings.
TEST(KyRunPrintTest, DefaultRunInModeAtf) {
  const KyRun run;
  EXPECT_EQ(echo(run), std::string(kDefaultHead) +
                           "     mode                 = atf\n"
                           "     minimum_q_percentage = 0.5\n"
                           "     w                    = 0.5\n"
                           "     rule_improvement_np_coverage_percentage = 0.05\n"
                           "     rule_improvement_np_coverage_probe      = 10\n"
                           "\n" +
                           kDefaultTail);
}

// Only pd adds the negatives_percentage line after the atf-style block.
TEST(KyRunPrintTest, ModePdAddsTheNegativesPercentage) {
  KyRun run;
  run.mode_ = MODE_PD;
  run.minimum_q_percentage_ = 0.25;
  run.w_ = 0.75;
  run.negatives_percentage_ = 0.6;
  EXPECT_EQ(echo(run), std::string(kDefaultHead) +
                           "     mode                 = pd\n"
                           "     minimum_q_percentage = 0.25\n"
                           "     w                    = 0.75\n"
                           "     rule_improvement_np_coverage_percentage = 0.05\n"
                           "     rule_improvement_np_coverage_probe      = 10\n"
                           "     negatives_percentage                    = 0.6\n"
                           "\n" +
                           kDefaultTail);
}

// A real is restated as itself: with the fewest digits, from the stream's
// precision (3 after a rule) up, that read back as the same number. Near the
// largest double that is never 1.8e+308, which is out of the number range.
TEST(KyRunPrintTest, RealsNearTheLargestDoubleReadBack) {
  KyRun run;
  run.mode_ = MODE_PD;
  // At the stream's 3 digits this would be 1.80e+308, past the largest double, so a fourth digit
  // is written.
  run.minimum_q_percentage_ = 1.797e308;
  run.w_ = std::numeric_limits<double>::max();
  // At 4 digits this becomes 1.795e+308, a different double, so the fifth digit is kept.
  run.rule_improvement_np_coverage_percentage_ = 1.7951e308;
  // 0.123456 needs all six digits to read back, so the stream's precision of 3 is exceeded.
  run.negatives_percentage_ = 0.123456;
  std::ostringstream out;
  out.precision(3);
  run.print(out);
  EXPECT_NE(out.str().find("     mode                 = pd\n"
                           "     minimum_q_percentage = 1.797e+308\n"
                           "     w                    = 1.798e+308\n"
                           "     rule_improvement_np_coverage_percentage = 1.7951e+308\n"
                           "     rule_improvement_np_coverage_probe      = 10\n"
                           "     negatives_percentage                    = 0.123456\n"),
            std::string::npos)
      << out.str();
}

// tf replaces the atf block with the mode and minimum_u lines alone.
TEST(KyRunPrintTest, ModeTfWritesMinimumU) {
  KyRun run;
  run.mode_ = MODE_TF;
  run.minimum_u_ = 3;
  EXPECT_EQ(echo(run), std::string(kDefaultHead) +
                           "     mode = tf\n"
                           "     minimum_u = 3\n"
                           "\n" +
                           kDefaultTail);
}

// In test mode nothing follows the mode line: the LEF criterion and the alternative-covers flag
// set here still write nothing.
TEST(KyRunPrintTest, ModeTestEndsTheEcho) {
  KyRun run;
  run.mode_ = MODE_TEST;
  run.LEF_star_.addCriterion("MaxQ", 0.1);
  run.display_alternative_covers_ = true;
  EXPECT_EQ(echo(run), std::string(kDefaultHead) + "     mode = test\n");
}

// Mode 7 is none of the known modes, so the head is followed directly by the default tail with no
// mode block.
TEST(KyRunPrintTest, UnknownModeWritesNoModeLines) {
  KyRun run;
  run.mode_ = 7;
  EXPECT_EQ(echo(run), std::string(kDefaultHead) + kDefaultTail);
}

// Settings away from their defaults add lines: multi_seed adds number_of_seeds, alternative covers
// add max_alternatives, and a non-default threshold and tolerance add their own lines; turning
// optimize_ruleset off drops continuous_optimization_probe.
TEST(KyRunPrintTest, EverySettingAwayFromItsDefault) {
  KyRun run;
  run.mode_ = MODE_TF;
  run.learn_rules_mode_ = LEARN_RULES_MULTI_SEED;
  run.number_of_seeds_ = 4;
  run.maxstar_ = 7;
  run.maxrule_ = 3;
  run.ambiguity_ = AMBIGUITY_DISPLAY;
  run.trim_ = TRIM_MOST_SPEC;
  // exceptions only prints as true here; the mode stays tf, because print does not change mode_
  // the way setDefaultLEFs does.
  run.exceptions_ = true;
  run.optimize_ruleset_ = false;
  run.truncate_ = false;
  run.display_selectors_coverage_ = false;
  run.display_values_coverage_ = true;
  run.display_events_covered_ = true;
  run.display_alternative_covers_ = true;
  run.max_alternatives_ = 6;
  run.attribute_selection_threshold_ = 0.3;
  run.attribute_selection_tolerance_ = 0.5;
  run.attribute_selection_method_ = ATTRIBUTE_SELECTION_GAIN_RATIO;
  run.handling_unknown_values_ = UNKNOWN_INSIDE_KY;
  EXPECT_EQ(echo(run),
            "     learn_rules_mode = multi_seed\n"
            "     number_of_seeds = 4\n"
            "\n"
            "     maxstar = 7     maxrule = 3     ambiguity = DisplayAmbiguities\n"
            "     trim = MostSpec\n"
            "     exceptions = true\n"
            "\n"
            "     mode = tf\n"
            "     minimum_u = 1\n"
            "\n"
            "     optimize_ruleset = false\n"
            "\n"
            "     truncate = false\n"
            "     display_selectors_coverage = false\n"
            "     display_values_coverage = true\n"
            "     display_events_covered = true\n"
            "     display_alternative_covers = true\n"
            "     max_alternatives = 6\n"
            "   attribute_selection_threshold = 0.3\n"
            "   attribute_selection_tolerance = 0.5\n"
            "   attribute_selection_method = gain_ratio\n"
            "     handling_unknown_values = inside_KY\n"
            "\n");
}

// The attribute-selection lines alone, for settings around the defaults.
TEST(KyRunPrintTest, AttributeSelectionLines) {
  struct Case {
    double threshold;
    double tolerance;
    AttributeSelectionMethod method;
    const char* lines;
  };
  // Across these cases a threshold of 0.0 or -0.5 writes no threshold line while 0.3 does, a
  // tolerance of 1.0 writes no tolerance line while 0.5 does, and method code 9 writes no method
  // line.
  const Case cases[] = {
      {0.0, 1.0, ATTRIBUTE_SELECTION_NONE, "   attribute_selection_method = none\n"},
      {0.3, 1.0, ATTRIBUTE_SELECTION_PROMISE,
       "   attribute_selection_threshold = 0.3\n   attribute_selection_method = promise\n"},
      {-0.5, 0.5, ATTRIBUTE_SELECTION_NONE,
       "   attribute_selection_tolerance = 0.5\n   attribute_selection_method = none\n"},
      {0.0, 1.0, 9, ""},
      {0.123456, 0.654321, ATTRIBUTE_SELECTION_NONE,
       "   attribute_selection_threshold = 0.123456\n   attribute_selection_tolerance = 0.654321\n"
       "   attribute_selection_method = none\n"},
  };
  for (const Case& c : cases) {
    KyRun run;
    run.attribute_selection_threshold_ = c.threshold;
    run.attribute_selection_tolerance_ = c.tolerance;
    run.attribute_selection_method_ = c.method;
    // At a report's 4 digits, the reals are still written as themselves.
    const std::string text = echo(run, 4);
    // The slice runs from just after the alternative-covers line to the start of the
    // handling_unknown_values line, which is exactly the attribute-selection block.
    const size_t from = text.find("     display_alternative_covers = false\n") +
                        std::string("     display_alternative_covers = false\n").size();
    const size_t to = text.find("     handling_unknown_values");
    EXPECT_EQ(text.substr(from, to - from), c.lines) << c.threshold << " " << c.tolerance;
  }
}

// Each code is past its named values and prints the same error text in place of a name.
TEST(KyRunPrintTest, CodesOutsideTheirListsWriteTheErrorText) {
  KyRun run;
  run.ambiguity_ = 6;
  run.trim_ = 4;
  run.handling_unknown_values_ = 5;
  const std::string text = echo(run);
  EXPECT_NE(text.find("     ambiguity = Error in Types: Unknown Type defined\n"),
            std::string::npos);
  EXPECT_NE(text.find("     trim = Error in Types: Unknown Type defined\n"), std::string::npos);
  EXPECT_NE(text.find("     handling_unknown_values = Error in Types: Unknown Type defined\n"),
            std::string::npos);
}

TEST(KyRunPrintTest, ModelIgnoredEventsAndIgnoredAttributesComeFirst) {
  ProblemBuilder b;
  Attribute* color = b.nominal("color", {"red", "green", "blue"});
  Attribute* size = b.nominal("size", {"s", "m", "l"});
  KyRun run;
  run.model_ = b.complex<Complex>("[color=red,blue]");
  run.ignore_events_ = b.rules({"[size=s]"});
  // The line is expected to list the attributes as color, size and then the names as age, weight,
  // which is neither the order they were assigned in nor one alphabetical list.
  run.ignore_attributes_ = {size, color};
  run.ignore_names_ = {"weight", "age"};
  run.w_ = 0.123456;
  const std::string text = echo(run);
  // The rule printer leaves three significant digits on the stream; w is
  // restated as itself all the same.
  EXPECT_NE(text.find("     w                    = 0.123456\n"), std::string::npos);
  // The expected rule text is made by streaming the same rules, so this test fixes where the rules
  // go, not how they are formatted.
  const std::string ruleLine = [&] {
    std::ostringstream line;
    line << run.ignore_events_;
    return line.str();
  }();
  EXPECT_EQ(text.substr(0, text.find("     learn_rules_mode")),
            "\n     model = [color=red,blue] \n"
            "\n     ignore_events \n" +
                ruleLine +
                "\n"
                "     ignore_attributes = color, size, age, weight\n");
}

TEST(KyRunPrintTest, IgnoredNamesAloneMakeTheIgnoreLine) {
  KyRun run;
  run.ignore_names_ = {"weight"};
  // 37 characters are the 32 of the ignore line plus the next line's five-space indent, showing
  // the echo opens with that line when no model or ignored events are set.
  EXPECT_EQ(echo(run).substr(0, 37), "     ignore_attributes = weight\n     ");
}

TEST(KyRunPrintTest, LEFListsCloseTheEcho) {
  KyRun run;
  run.LEF_star_.addCriterion("MaxNewPositives", 0.0);
  run.LEF_partial_star_.addCriterion("MaxQ", 1.5);
  run.LEF_sort_.addCriterion("MinNumSelectors", 0.25);
  const std::string text = echo(run);
  const std::string lefs =
      "     handling_unknown_values = program_selected_method\n"
      "\n"
      "     LEF_star\n"
      "     {\n"
      "         MaxNewPositives, 0  \n"
      "     }\n"
      "\n"
      "     LEF_partial_star\n"
      "     {\n"
      "         MaxQ  \n"
      "     }\n"
      "\n"
      "     LEF_sort\n"
      "     {         \n"
      "         MinNumSelectors, 0.25  \n"
      "     }\n";
  // Guards the substr below, which would otherwise start before the beginning of a short echo.
  ASSERT_GE(text.size(), lefs.size());
  // The star block writes each criterion with its tolerance, while the partial-star block writes
  // MaxQ without its 1.5, and the sort block's opening brace line has trailing spaces; all three
  // blocks come last, in the order star, partial star, sort.
  EXPECT_EQ(text.substr(text.size() - lefs.size()), lefs);
}

}  // namespace
