/*
 * Stores "name = value" run options on `*currentRun` through three tables, one each for real,
 * whole-number and word values. findOption scans a table for the first row that has a name equal
 * to the written one, ignoring letter case. Each runOption function then checks the value against
 * that row and stores it through the row's field pointer or store function. A whole number whose
 * name is not in the integer table falls back to the real table. An unknown option name, a value
 * below the row's minimum, or a word the option does not accept ends the parse through yyerror.
 */
#include "input/RunOptionActions.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "input/InputError.h"
#include "input/OptionWords.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "representation/CompareNoCase.h"
#include "representation/EchoedText.h"

namespace {

// The option names of one table row (unused slots null), matched with
// compareNoCase in order.
struct OptionNames {
  // Up to three spellings of one option. Aggregate initialisation leaves the unused slots null, so
  // {{"w"}} has names[1] and names[2] null.
  const char* names[3];

  bool matches(const std::string& written) const {
    for (const char* name : names) {
      if (name != nullptr && compareNoCase(written, name) == 0) return true;
    }
    return false;
  }
};

// Finds the first row whose names match `written`; null when none does.
template <typename Row, size_t N>
const Row* findOption(const Row (&rows)[N], const std::string& written) {
  // Rows are searched in table order, and the first match wins.
  for (const Row& row : rows) {
    if (row.option.matches(written)) return &row;
  }
  return nullptr;
}

// ---- option = real ----------------------------------------------------------

struct RealOption {
  OptionNames option;
  // A pointer to a double member of KyRun, applied as `currentRun->*field`.
  double KyRun::*field;
};

// A whole number is a real as well: the report writes 1.0 as "1".
const RealOption kRealOptions[] = {
    {{{"w"}}, &KyRun::w_},
    {{{"minimum_q_percentage"}}, &KyRun::minimum_q_percentage_},
    {{{"negatives_percentage"}}, &KyRun::negatives_percentage_},
    {{{"rule_improvement_np_coverage_percentage"}},
     &KyRun::rule_improvement_np_coverage_percentage_},
};

// ---- option = whole number --------------------------------------------------

struct IntegerOption {
  OptionNames option;
  // Captureless lambdas in the table convert to this function pointer, which lets a row cast or
  // convert the value for its field.
  void (*store)(KyRun& run, int32_t value);
  // INT32_MIN leaves the option unbounded, because every int32_t passes. The minimum is checked
  // before store runs, so the uint32_t casts of number_of_seeds and max_alternatives only ever see
  // values of 1 or more.
  int32_t minimum;      // smallest value accepted
  const char* message;  // when the value is below the minimum
};

// The options that take only whole numbers (the real options above take
// them too).
const IntegerOption kIntegerOptions[] = {
    {{{"maxstar"}}, [](KyRun& r, int32_t v) { r.maxstar_ = v; }, INT32_MIN, nullptr},
    {{{"maxrule"}}, [](KyRun& r, int32_t v) { r.maxrule_ = v; }, INT32_MIN, nullptr},
    {{{"minimum_u", "minimum_rule_coverage"}},
     [](KyRun& r, int32_t v) { r.minimum_u_ = v; },
     INT32_MIN,
     nullptr},
    {{{"number_of_seeds"}},
     [](KyRun& r, int32_t v) { r.number_of_seeds_ = static_cast<uint32_t>(v); },
     1,
     "The number of seed must be > 0"},
    {{{"continuous_optimization_probe", "continuous_optimization_persistance"}},
     [](KyRun& r, int32_t v) { r.continuous_optimization_probe_ = v; },
     1,
     "The continuous_optimization_probe must be > 0"},
    {{{"rule_improvement_np_coverage_probe"}},
     [](KyRun& r, int32_t v) { r.rule_improvement_np_coverage_probe_ = v; },
     INT32_MIN,
     nullptr},
    {{{"max_alternatives"}},
     [](KyRun& r, int32_t v) { r.max_alternatives_ = static_cast<uint32_t>(v); },
     1,
     "Number of alternative covers must be > 0"},
    {{{"additional_stars"}},
     [](KyRun& r, int32_t v) { r.additional_stars_ = v; },
     0,
     "Number of additional stars must be >= 0"},
    {{{"max_extend"}}, [](KyRun& r, int32_t v) { r.max_extend_ = v; }, INT32_MIN, nullptr},
};

// ---- option = word ----------------------------------------------------------

// A word an option accepts and the code it stores.
struct OptionWord {
  const char* word;
  // The code handed to the option's store function; the bool options store it as v != 0.
  uint8_t value;
};

const OptionWord kBoolWords[] = {{"true", 1}, {"false", 0}};

// The words of one option, in comparison order. A word that begins with
// `droppable` is accepted with or without it.
struct OptionWords {
  const OptionWord* words;
  size_t count;
  const char* droppable;
};

// N is deduced from the array, so count always equals the table's length.
template <size_t N>
constexpr OptionWords wordsOf(const OptionWord (&words)[N], const char* droppable = nullptr) {
  return {words, N, droppable};
}

// `word` names `accepted` (letter case ignored), with or without the
// droppable beginning of the option's words.
bool namesWord(const OptionWords& words, const OptionWord& accepted, const std::string& word) {
  // Example with trim, where droppable is "most": the written word "spec" does not equal
  // "mostspec". However, "mostspec" begins with "most", and "spec" equals the rest of it, so the
  // word names TRIM_MOST_SPEC. "mini" does not begin with "most", so it matches only in full.
  if (compareNoCase(word, accepted.word) == 0) return true;
  if (words.droppable == nullptr) return false;
  const size_t length = std::strlen(words.droppable);
  // The droppable prefix is compared exactly against the table's word. The written word is
  // compared with letter case ignored.
  return std::strncmp(accepted.word, words.droppable, length) == 0 &&
         compareNoCase(word, accepted.word + length) == 0;
}

struct WordOption {
  OptionNames option;
  void (*store)(KyRun& run, uint8_t value);
  OptionWords words;
  const char* message;  // when the word is not accepted
  // If true, the message is appended to the word as written; if false, the message is reported
  // alone.
  bool wordFirst;       // the message follows the word as written
};

// The two most-words may leave out their "most".
const OptionWord kTrimWords[] = {{"mostspec", TRIM_MOST_SPEC},
                                 {"mini", TRIM_OPTIMAL},
                                 {"optimal", TRIM_OPTIMAL},
                                 {"mostgen", TRIM_MOST_GEN}};
const OptionWord kLearnRulesModeWords[] = {{"standard", LEARN_RULES_STANDARD},
                                           {"multi_seed", LEARN_RULES_MULTI_SEED}};
// Most codes have a short and a long spelling. DisplayAmbiguities has only the long one.
const OptionWord kAmbiguityWords[] = {{"empty", AMBIGUITY_IGNORE_FOR_LEARNING},
                                      {"IgnoreForLearning", AMBIGUITY_IGNORE_FOR_LEARNING},
                                      {"none", AMBIGUITY_DO_NOT_CHECK},
                                      {"DoNotCheckForAmbiguity", AMBIGUITY_DO_NOT_CHECK},
                                      {"positive", AMBIGUITY_INCLUDE_IN_POS},
                                      {"IncludeInPos", AMBIGUITY_INCLUDE_IN_POS},
                                      {"negative", AMBIGUITY_INCLUDE_IN_NEG},
                                      {"IncludeInNeg", AMBIGUITY_INCLUDE_IN_NEG},
                                      {"majority", AMBIGUITY_INCLUDE_IN_MAJORITY},
                                      {"IncludeInMajority", AMBIGUITY_INCLUDE_IN_MAJORITY},
                                      {"DisplayAmbiguities", AMBIGUITY_DISPLAY}};
const OptionWord kModeWords[] = {
    {"tf", MODE_TF}, {"pd", MODE_PD}, {"atf", MODE_ATF}, {"test", MODE_TEST}};
const OptionWord kUnknownValueWords[] = {{"program_selected_method", UNKNOWN_PROGRAM_SELECTED},
                                         {"estimate", UNKNOWN_ESTIMATE},
                                         {"remove_examples", UNKNOWN_REMOVE_EXAMPLES},
                                         {"induction", UNKNOWN_INDUCTION},
                                         {"inside_KY", UNKNOWN_INSIDE_KY}};

const WordOption kWordOptions[] = {
    {{{"trim"}},
     [](KyRun& r, uint8_t v) { r.trim_ = v; },
     wordsOf(kTrimWords, "most"),
     " is not a valid trim",
     true},
    {{{"display_selectors_coverage"}},
     [](KyRun& r, uint8_t v) { r.display_selectors_coverage_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for Display_Selectors_Coverage",
     false},
    {{{"display_alternative_covers", "compute_alternative_covers"}},
     [](KyRun& r, uint8_t v) { r.display_alternative_covers_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for Display_alternative_covers",
     false},
    {{{"learn_rules_mode"}},
     [](KyRun& r, uint8_t v) { r.learn_rules_mode_ = v; },
     wordsOf(kLearnRulesModeWords),
     "Wrong argument for learn_rules_mode",
     false},
    {{{"display_values_coverage", "display_features_coverage"}},
     [](KyRun& r, uint8_t v) { r.display_values_coverage_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for Display_Values_Coverage",
     false},
    {{{"display_events_covered"}},
     [](KyRun& r, uint8_t v) { r.display_events_covered_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for Display_Events_Covered",
     false},
    {{{"optimize_post_process", "optimize_star_generation", "optimize_ruleset"}},
     [](KyRun& r, uint8_t v) { r.optimize_ruleset_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for optimize_ruleset",
     false},
    {{{"exceptions"}},
     [](KyRun& r, uint8_t v) { r.exceptions_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for Exceptions",
     false},
    {{{"truncate"}},
     [](KyRun& r, uint8_t v) { r.truncate_ = v != 0; },
     wordsOf(kBoolWords),
     "Wrong argument for truncate",
     false},
    {{{"ambiguity"}},
     [](KyRun& r, uint8_t v) { r.ambiguity_ = v; },
     wordsOf(kAmbiguityWords),
     " is not a valid AMBIGUITY. Legal values for ambiguity are IgnireForLearning, "
     "DoNotCheckForAmbiguity, IncludeInPos, IncludeInNeg, IncludeInMajority, "
     "DetectAmbiguities",
     true},
    {{{"mode"}},
     [](KyRun& r, uint8_t v) { r.mode_ = v; },
     wordsOf(kModeWords),
     " is not a valid ",
     true},
    {{{"handling_unknown_values"}},
     [](KyRun& r, uint8_t v) { r.handling_unknown_values_ = v; },
     wordsOf(kUnknownValueWords),
     " is not a valid method of handling unknown values ",
     true},
};

// No option of the kind of value that follows is called `name`; `kind`
// names that kind with its article ("an INT").
[[noreturn]] void notAnOption(const SemanticValue& name, const char* kind) {
  // notAnOption never returns, so every caller can use its row right after the null check.
  yyerror(echoedText(name.text()) + " is not a valid option followed by " + kind);
}

}  // namespace

void runOptionDouble(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  const RealOption* row = findOption(kRealOptions, name.text());
  // A DOUBLE value is looked up only in the real table.
  if (row == nullptr) notAnOption(name, "an DOUBLE");
  currentRun->*(row->field) = value.doubleValue;
}

void runOptionInt(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  const IntegerOption* row = findOption(kIntegerOptions, name.text());
  // Example: maxstar = 5 finds its integer row and passes INT32_MIN. w = 2 has no integer row and
  // is stored as a real. An unknown name reports "an INT".
  if (row == nullptr) {
    const RealOption* real = findOption(kRealOptions, name.text());
    if (real == nullptr) notAnOption(name, "an INT");
    currentRun->*(real->field) = value.doubleValue;
    return;
  }
  // Example: number_of_seeds = 0 is below its minimum of 1, so the row's message ends the parse.
  if (value.integer() < row->minimum) yyerror(row->message);
  row->store(*currentRun, value.integer());
}

void runOptionName(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  const WordOption* row = findOption(kWordOptions, name.text());
  if (row == nullptr) notAnOption(name, "an STRING");
  const std::string& word = value.text();
  // Accepted words are tried in table order, and the first one that names the written word
  // supplies the stored code.
  for (size_t i = 0; i < row->words.count; ++i) {
    const OptionWord& accepted = row->words.words[i];
    if (namesWord(row->words, accepted, word)) {
      row->store(*currentRun, accepted.value);
      return;
    }
  }
  // Example: trim = foo reports the word foo, as echoedText renders it, followed by " is not a
  // valid trim".
  yyerror(row->wordFirst ? echoedText(word) + row->message : std::string(row->message));
}

void runSelectionThreshold(SemanticValue&, const SemanticValue& value) {
  // These use the same readers as the group-level options, so a run's value passes the same checks
  // as a group's.
  currentRun->attribute_selection_threshold_ = readSelectionThreshold(value.doubleValue);
}

void runSelectionTolerance(SemanticValue&, const SemanticValue& value) {
  currentRun->attribute_selection_tolerance_ = readSelectionTolerance(value.doubleValue);
}

void runSelectionMethod(SemanticValue&, const SemanticValue& name) {
  currentRun->attribute_selection_method_ = readSelectionMethod(name.text());
}
