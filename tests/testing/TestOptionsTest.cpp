/*
 * Checks how test options given as a name, a real or an integer are applied to a ::Test. It covers
 * which option names and values are accepted regardless of letter case, the exact message a
 * refusal writes, and the setting each option leaves behind. Most checks come from one table: each
 * row applies one option to a fresh test through the matching entry point, then prints one getter
 * for comparison. Two more tests cover options applied in sequence, where later values replace
 * earlier ones and refused ones keep the old value, and which options accept a real.
 */
#include "testing/TestOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Selects which of the three apply entry points a table row goes through, by the kind of its
// value.
enum Form { NAME, REAL, INTEGER };

// The printed value of one setting of `t`.
std::string field(const ::Test& t, const std::string& which) {
  // Only the getter named by which is printed; any other name yields an empty string.
  std::ostringstream out;
  // Enum settings are cast to int so the table can state them as numbers, e.g. method opal reads
  // back as "1".
  if (which == "method") out << int(t.getMethod());
  if (which == "mode") out << int(t.getConjunctionEvaluation());
  if (which == "aggregation") out << int(t.getDisjunctionEvaluation());
  if (which == "selector") out << int(t.getSelectorEvaluation());
  // The bool prints as 1 or 0, the stream's default form, so TRUE reads back as "1".
  if (which == "full_report") out << t.getFullReport();
  if (which == "default_class") out << t.getDefaultClass();
  if (which == "tolerance") out << t.getTolerance();
  if (which == "threshold") out << t.getThreshold();
  if (which == "sda_threshold") out << t.getSdaThreshold();
  if (which == "sda_probe") out << t.getSdaProbe();
  if (which == "prior") out << t.getPriorProbabilityOther();
  return out.str();
}

// The value text is converted before the call: std::stod and std::stoll throw on text that is not
// a number, so only NAME rows may carry words.
bool apply(::Test& t, Form form, const std::string& option, const std::string& value,
           std::string& message) {
  switch (form) {
    case NAME:
      return applyTestNameOption(t, option, value, message);
    case REAL:
      return applyTestRealOption(t, option, std::stod(value), message);
    case INTEGER:
      return applyTestIntegerOption(t, option, std::stoll(value), message);
  }
  // Reached only if form holds a value outside the enum, since the switch returns for all three.
  return false;
}

// Every option applied to a fresh test: accepted or refused with the exact
// message, and the setting it leaves (the default when refused or ignored).
TEST(TestOptionsTest, OptionTable) {
  struct Case {
    Form form;
    const char* option;
    const char* value;
    // The exact text expected on refusal; the leading space and spelling in the unknown-option
    // message are part of what must match.
    const char* message;  // "" when accepted
    // The setting read back need not be the option applied: an unknown option such as foo checks
    // that method stays at its default 0.
    const char* which;
    const char* expected;
  };
  // Defaults read back after a refusal: method 0, mode 0, aggregation 0, selector 1, tolerance 0,
  // sda_probe 100, prior -1, default_class empty. The evaluation_of_episode rows are accepted yet
  // leave mode at 0.
  const Case cases[] = {
      {NAME, "method", "gauge", "", "method", "0"},
      {NAME, "method", "opal", "", "method", "1"},
      {NAME, "method", "opal_p", "", "method", "2"},
      {NAME, "METHOD", "Opal_B", "", "method", "3"},
      {NAME, "method", "OPAL_RB", "", "method", "3"},
      {NAME, "method", "opal-b", "Invalid value for test method", "method", "0"},
      {NAME, "mode", "strict", "", "mode", "0"},
      {NAME, "mode", "coverage_ratio", "", "mode", "1"},
      {NAME, "mode", "selectors_ratio", "", "mode", "2"},
      {NAME, "evaluation_of_conjunction", "active_selectors_ratio", "", "mode", "2"},
      {NAME, "mode", "Flexible", "", "mode", "3"},
      {NAME, "mode", "min", "", "mode", "4"},
      {NAME, "mode", "min_w", "", "mode", "5"},
      {NAME, "evaluation_of_conjunction", "min-w", "", "mode", "5"},
      {NAME, "mode", "prod", "", "mode", "6"},
      {NAME, "mode", "avg", "", "mode", "7"},
      {NAME, "mode", "avg_w", "", "mode", "8"},
      {NAME, "evaluation_of_conjunction", "avg-w", "", "mode", "8"},
      {NAME, "mode", "max", "Invalid value for mode", "mode", "0"},
      {NAME, "aggregation", "average", "", "aggregation", "0"},
      {NAME, "aggregation", "prob_sum", "", "aggregation", "1"},
      {NAME, "Evaluation_Of_Disjunction", "max", "", "aggregation", "2"},
      {NAME, "aggregation", "best_only", "", "aggregation", "3"},
      {NAME, "aggregation", "min", "Invalid value for aggregation", "aggregation", "0"},
      {NAME, "evaluation_of_selector", "strict", "", "selector", "0"},
      {NAME, "evaluation_of_selector", "flexible", "", "selector", "1"},
      {NAME, "evaluation_of_selector", "min", "Invalid value for evaluation of selector",
       "selector", "1"},
      {NAME, "evaluation_of_episode", "avg", "", "mode", "0"},
      {NAME, "evaluation_of_episode", "AVG_W", "", "mode", "0"},
      {NAME, "evaluation_of_episode", "max", "Invalid value for evaluation of episode", "mode",
       "0"},
      {NAME, "full_report", "TRUE", "", "full_report", "1"},
      {NAME, "full_report", "false", "", "full_report", "0"},
      {NAME, "full_report", "yes", "Invalid value for full_report", "full_report", "0"},
      {NAME, "Default_Class", "Run_A", "", "default_class", "Run_A"},
      {NAME, "foo", "bar", " Invalud tests parameter: foo", "method", "0"},
      // Only the word options take a name: any other option is unknown here.
      {NAME, "tolerance", "high", " Invalud tests parameter: tolerance", "tolerance", "0"},
      {NAME, "SDA_Probe", "many", " Invalud tests parameter: SDA_Probe", "sda_probe", "100"},

      {REAL, "tolerance", "0.0", "", "tolerance", "0"},
      {REAL, "tolerance", "0.3", "", "tolerance", "0.3"},
      {REAL, "tolerance", "-0.5", "Invalid tolerance", "tolerance", "0"},
      {INTEGER, "tolerance", "0", "", "tolerance", "0"},
      {INTEGER, "TOLERANCE", "2", "", "tolerance", "2"},
      {INTEGER, "tolerance", "-1", "Invalid tolerance", "tolerance", "0"},
      {REAL, "threshold", "0.6", "", "threshold", "0.6"},
      {INTEGER, "threshold", "1", "", "threshold", "1"},
      {REAL, "threshold", "-0.1", "Invalid threshold", "threshold", "0"},
      {REAL, "sda_threshold", "0.2", "", "sda_threshold", "0.2"},
      {INTEGER, "sda_threshold", "-3", "Invalid sda_threshold", "sda_threshold", "0"},
      {INTEGER, "sda_probe", "2", "", "sda_probe", "2"},
      {INTEGER, "sda_probe", "1", "Invalid sda_probe", "sda_probe", "100"},
      {INTEGER, "sda_probe", "-5", "Invalid sda_probe", "sda_probe", "100"},
      {REAL, "sda_probe", "10.0", " Invalud tests parameter: sda_probe", "sda_probe", "100"},
      {REAL, "prior_probalility_other", "0.2", "", "prior", "0.2"},
      {REAL, "opal_b_other", "0.0", "", "prior", "0"},
      {REAL, "prior_probalility_other", "-0.2", "Invalid probability", "prior", "-1"},
      // Every real option takes a whole number too.
      {INTEGER, "opal_b_other", "1", "", "prior", "1"},
      {INTEGER, "prior_probalility_other", "-1", "Invalid probability", "prior", "-1"},
      // An option that has no row for the kind of its value is unknown.
      {INTEGER, "method", "3", " Invalud tests parameter: method", "method", "0"},
      {REAL, "full_report", "1.0", " Invalud tests parameter: full_report", "full_report", "0"},
      {INTEGER, "default_class", "2", " Invalud tests parameter: default_class", "default_class",
       ""},
      // An unknown option is an error whatever the form of its value.
      {INTEGER, "foo", "3", " Invalud tests parameter: foo", "method", "0"},
      {REAL, "Tolerancee", "0.5", " Invalud tests parameter: Tolerancee", "tolerance", "0"},
  };
  // Each row gets a fresh test so no setting leaks from an earlier row.
  for (const Case& c : cases) {
    ::Test t("t");
    // Seeded with a marker so an accepted option can be shown to leave message unwritten.
    std::string message = "untouched";
    const bool accepted = apply(t, c.form, c.option, c.value, message);
    const std::string what = std::string(c.option) + " = " + c.value;
    // A row must be accepted exactly when its expected message is empty.
    EXPECT_EQ(accepted, c.message[0] == '\0') << what;
    EXPECT_EQ(message, accepted ? "untouched" : c.message) << what;
    EXPECT_EQ(field(t, c.which), c.expected) << what;
  }
}

// Options apply in input order: a later setting replaces an earlier one and
// a refused one keeps what was set before.
TEST(TestOptionsTest, LaterSettingsReplaceEarlierOnes) {
  ::Test t("t");
  std::string message;
  // Method goes opal then gauge, tolerance 0.25 then a refused -1, sda_probe a refused 1; the
  // final checks expect gauge, 0.25 and the default 100.
  EXPECT_TRUE(applyTestNameOption(t, "method", "opal", message));
  EXPECT_TRUE(applyTestRealOption(t, "tolerance", 0.25, message));
  EXPECT_TRUE(applyTestNameOption(t, "method", "gauge", message));
  EXPECT_FALSE(applyTestRealOption(t, "tolerance", -1.0, message));
  // A refusal writes its own text into message even after earlier accepted calls.
  EXPECT_EQ(message, "Invalid tolerance");
  EXPECT_FALSE(applyTestIntegerOption(t, "sda_probe", 1, message));
  EXPECT_EQ(message, "Invalid sda_probe");
  EXPECT_EQ(t.getMethod(), TEST_GAUGE);
  EXPECT_EQ(t.getTolerance(), 0.25);
  EXPECT_EQ(t.getSdaProbe(), 100u);
}

// The options that take a real, which reads a whole number of any size.
TEST(TestOptionsTest, OptionsThatTakeAReal) {
  // Whether the option is listed as taking a real; the mixed-case names show the lookup ignores
  // letter case.
  const struct {
    const char* option;
    bool real;
  } cases[] = {
      {"tolerance", true},       {"THRESHOLD", true},       {"sda_threshold", true},
      {"prior_probalility_other", true}, {"Opal_B_Other", true},
      {"sda_probe", false},      {"method", false},         {"full_report", false},
      {"default_class", false},  {"foo", false},
  };
  for (const auto& c : cases) EXPECT_EQ(testOptionTakesReal(c.option), c.real) << c.option;
}

}  // namespace
