/*
 * Checks the actions for the options written inside a single run. Each option is parsed in a run
 * r, and the stored value is read back from runs.at("r"), or the refusal is compared as a full
 * message. The tables pin keyword spellings, options that store into one field, the later of two
 * settings winning, and the range each option allows. The fixture resets the input state after
 * each test.
 */
#include "input/RunOptionActions.h"

#include <gtest/gtest.h>

#include <string>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// A problem whose one run r has the options `options` on line 4.
std::string withRunOptions(const std::string& options) {
  return "attributes { class nominal { a, b } }\n"
         "runs {\n"
         " r { consequent = [class = a]\n" +
         options + "\n}\n}\n";
}

class RunOptionActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(RunOptionActionsTest, StoredValues) {
  // Some options store into a field of another name: minimum_rule_coverage into minimum_u_,
  // continuous_optimization_persistance into continuous_optimization_probe_,
  // optimize_star_generation into optimize_ruleset_, compute_alternative_covers into
  // display_alternative_covers_, and display_features_coverage into display_values_coverage_. When
  // an option is given twice, as maxstar 3 then 5, the later value is kept. Option, trim and mode
  // words match in any letter case, and trim also takes the short forms mini and gen.
  struct Case {
    std::string options;
    // Reads one member of the parsed run as a double, so integer, boolean and enumerated options
    // share one table.
    double (*field)(const KyRun& run);
    double value;
  } cases[] = {
      {"MaxStar = 4", [](const KyRun& r) -> double { return r.maxstar_; }, 4},
      {"maxstar = 3 maxstar = 5", [](const KyRun& r) -> double { return r.maxstar_; }, 5},
      {"maxstar = 0", [](const KyRun& r) -> double { return r.maxstar_; }, 0},
      {"maxrule = -4", [](const KyRun& r) -> double { return r.maxrule_; }, -4},
      {"minimum_u = 2 minimum_rule_coverage = 3",
       [](const KyRun& r) -> double { return r.minimum_u_; }, 3},
      {"minimum_q_percentage = 1",
       [](const KyRun& r) -> double { return r.minimum_q_percentage_; }, 1.0},
      {"minimum_q_percentage = 0.7",
       [](const KyRun& r) -> double { return r.minimum_q_percentage_; }, 0.7},
      {"negatives_percentage = 2",
       [](const KyRun& r) -> double { return r.negatives_percentage_; }, 2.0},
      {"w = -0.5", [](const KyRun& r) -> double { return r.w_; }, -0.5},
      {"w = 1.0", [](const KyRun& r) -> double { return r.w_; }, 1.0},
      // Every real option takes a whole number, as a report writes 1.0.
      {"w = 1", [](const KyRun& r) -> double { return r.w_; }, 1.0},
      {"W = -2", [](const KyRun& r) -> double { return r.w_; }, -2.0},
      {"rule_improvement_np_coverage_percentage = 0.1",
       [](const KyRun& r) -> double { return r.rule_improvement_np_coverage_percentage_; }, 0.1},
      {"rule_improvement_np_coverage_percentage = 1",
       [](const KyRun& r) -> double { return r.rule_improvement_np_coverage_percentage_; }, 1.0},
      {"negatives_percentage = 3000000000",
       [](const KyRun& r) -> double { return r.negatives_percentage_; }, 3e9},
      {"number_of_seeds = 3", [](const KyRun& r) -> double { return r.number_of_seeds_; }, 3},
      {"continuous_optimization_persistance = 7",
       [](const KyRun& r) -> double { return r.continuous_optimization_probe_; }, 7},
      {"rule_improvement_np_coverage_probe = 0",
       [](const KyRun& r) -> double { return r.rule_improvement_np_coverage_probe_; }, 0},
      {"max_alternatives = 1", [](const KyRun& r) -> double { return r.max_alternatives_; }, 1},
      {"additional_stars = 0", [](const KyRun& r) -> double { return r.additional_stars_; }, 0},
      {"max_extend = -1", [](const KyRun& r) -> double { return r.max_extend_; }, -1},
      {"trim = MostSpec", [](const KyRun& r) -> double { return r.trim_; }, TRIM_MOST_SPEC},
      {"trim = mini", [](const KyRun& r) -> double { return r.trim_; }, TRIM_OPTIMAL},
      {"trim = gen", [](const KyRun& r) -> double { return r.trim_; }, TRIM_MOST_GEN},
      {"trim = MostGen", [](const KyRun& r) -> double { return r.trim_; }, TRIM_MOST_GEN},
      {"trim = Optimal", [](const KyRun& r) -> double { return r.trim_; }, TRIM_OPTIMAL},
      {"mode = TF", [](const KyRun& r) -> double { return r.mode_; }, MODE_TF},
      {"mode = pd", [](const KyRun& r) -> double { return r.mode_; }, MODE_PD},
      {"mode = test", [](const KyRun& r) -> double { return r.mode_; }, MODE_TEST},
      {"learn_rules_mode = Multi_Seed",
       [](const KyRun& r) -> double { return r.learn_rules_mode_; }, LEARN_RULES_MULTI_SEED},
      {"ambiguity = none", [](const KyRun& r) -> double { return r.ambiguity_; }, 3},
      {"ambiguity = empty", [](const KyRun& r) -> double { return r.ambiguity_; }, 0},
      {"ambiguity = majority", [](const KyRun& r) -> double { return r.ambiguity_; }, 4},
      {"ambiguity = DisplayAmbiguities", [](const KyRun& r) -> double { return r.ambiguity_; },
       5},
      {"handling_unknown_values = INSIDE_KY",
       [](const KyRun& r) -> double { return r.handling_unknown_values_; }, 4},
      {"handling_unknown_values = remove_examples",
       [](const KyRun& r) -> double { return r.handling_unknown_values_; }, 2},
      {"truncate = FALSE", [](const KyRun& r) -> double { return r.truncate_; }, 0},
      {"exceptions = true", [](const KyRun& r) -> double { return r.exceptions_; }, 1},
      {"optimize_star_generation = false",
       [](const KyRun& r) -> double { return r.optimize_ruleset_; }, 0},
      {"display_selectors_coverage = false",
       [](const KyRun& r) -> double { return r.display_selectors_coverage_; }, 0},
      {"compute_alternative_covers = true",
       [](const KyRun& r) -> double { return r.display_alternative_covers_; }, 1},
      {"display_features_coverage = true",
       [](const KyRun& r) -> double { return r.display_values_coverage_; }, 1},
      {"display_events_covered = true",
       [](const KyRun& r) -> double { return r.display_events_covered_; }, 1},
      {"attribute_selection_threshold = 0.0",
       [](const KyRun& r) -> double { return r.attribute_selection_threshold_; }, 0.0},
      {"attribute_selection_threshold = 1.0",
       [](const KyRun& r) -> double { return r.attribute_selection_threshold_; }, 1.0},
      {"attribute_selection_threshold = 1",
       [](const KyRun& r) -> double { return r.attribute_selection_threshold_; }, 1.0},
      {"attribute_selection_tolerance = 0",
       [](const KyRun& r) -> double { return r.attribute_selection_tolerance_; }, 0.0},
      {"attribute_selection_tolerance = 0.25",
       [](const KyRun& r) -> double { return r.attribute_selection_tolerance_; }, 0.25},
      {"attribute_selection_method = GAIN_RATIO",
       [](const KyRun& r) -> double { return r.attribute_selection_method_; }, 2},
      {"attribute_selection_method = promise attribute_selection_method = none",
       [](const KyRun& r) -> double { return r.attribute_selection_method_; }, 0},
  };
  // Each case is a separate parse; ASSERT ends the test at the first rejected option, before
  // reading a field it never set.
  for (const Case& c : cases) {
    ASSERT_EQ(parseResult({withRunOptions(c.options)}), "accepted") << c.options;
    // The double comparison also covers negatives_percentage = 3000000000, which lies past the
    // 32-bit range and is still stored exactly as 3e9.
    EXPECT_EQ(c.field(runs.at("r")), c.value) << c.options;
  }
  // A run's attribute-selection options leave the group's alone.
  EXPECT_EQ(runs.attribute_selection_method_, ATTRIBUTE_SELECTION_NONE);
}

// The trim words that begin with "most" are accepted without it too, and
// give the same code.
TEST_F(RunOptionActionsTest, TrimMostWordsWithoutMost) {
  // Example: "mostspec" and "spec" must give the same trim code, as must "MostGen" and "Gen";
  // substr(4) drops the four letters of "most" whatever their case.
  for (const std::string word : {"mostspec", "MostGen"}) {
    ASSERT_EQ(parseResult({withRunOptions("trim = " + word)}), "accepted") << word;
    // The code from the full word is saved before the reset clears the parsed run.
    const int whole = runs.at("r").trim_;
    // The reset comes between the two parses, so the second starts from the cleared state.
    resetInputState();
    const std::string rest = word.substr(4);
    ASSERT_EQ(parseResult({withRunOptions("trim = " + rest)}), "accepted") << rest;
    EXPECT_EQ(runs.at("r").trim_, whole) << rest;
    resetInputState();
  }
}

TEST_F(RunOptionActionsTest, RefusedOptions) {
  // A name that is no option is refused with the kind of token that follows it, DOUBLE, INT or
  // STRING. The same message refuses maxstar given 3.0 and trim given a number. Seeds,
  // alternatives and persistance must be positive, while additional_stars may be 0. trim refuses
  // "most" alone and "optimalmost".
  struct Case {
    std::string options;
    std::string message;
  } cases[] = {
      {"maxstar = 3.0", "maxstar is not a valid option followed by an DOUBLE"},
      {"maxstars = 3", "maxstars is not a valid option followed by an INT"},
      {"Trim = 2", "Trim is not a valid option followed by an INT"},
      {"foo = bar", "foo is not a valid option followed by an STRING"},
      {"number_of_seeds = 0", "The number of seed must be > 0"},
      {"number_of_seeds = -2", "The number of seed must be > 0"},
      {"max_alternatives = 0", "Number of alternative covers must be > 0"},
      {"continuous_optimization_persistance = 0",
       "The continuous_optimization_probe must be > 0"},
      {"additional_stars = -1", "Number of additional stars must be >= 0"},
      {"trim = none", "none is not a valid trim"},
      {"trim = most", "most is not a valid trim"},
      {"trim = optimalmost", "optimalmost is not a valid trim"},
      {"mode = xyz", "xyz is not a valid "},
      {"handling_unknown_values = Guess",
       "Guess is not a valid method of handling unknown values "},
      {"optimize_star_generation = maybe", "Wrong argument for optimize_ruleset"},
      {"display_selectors_coverage = yes", "Wrong argument for Display_Selectors_Coverage"},
      {"display_alternative_covers = maybe", "Wrong argument for Display_alternative_covers"},
      {"learn_rules_mode = fast", "Wrong argument for learn_rules_mode"},
      {"display_values_coverage = no", "Wrong argument for Display_Values_Coverage"},
      {"display_events_covered = no", "Wrong argument for Display_Events_Covered"},
      {"exceptions = no", "Wrong argument for Exceptions"},
      {"truncate = no", "Wrong argument for truncate"},
      {"ambiguity = DetectAmbiguities",
       "DetectAmbiguities is not a valid AMBIGUITY. Legal values for ambiguity are "
       "IgnireForLearning, DoNotCheckForAmbiguity, IncludeInPos, IncludeInNeg, "
       "IncludeInMajority, DetectAmbiguities"},
      {"attribute_selection_threshold = 1.5", "The Acceptance Threshold must be >= 0 and <= 1"},
      {"attribute_selection_threshold = -0.1", "The Acceptance Threshold must be >= 0 and <= 1"},
      {"attribute_selection_tolerance = 2.0",
       "The Acceptance Threshold Percentage must be >= 0 and <= 1"},
      {"attribute_selection_threshold = 2", "The Acceptance Threshold must be >= 0 and <= 1"},
      {"attribute_selection_threshold = all", "parse error"},
      {"attribute_selection_method = entropy",
       "The attribute selection should be promise or gain_ratio!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withRunOptions(c.options)}), "Error at line 4 : " + c.message)
        << c.options;
  }
}

}  // namespace
