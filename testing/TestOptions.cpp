#include "testing/TestOptions.h"

#include <cstddef>

#include "representation/CompareNoCase.h"
#include "representation/EchoedText.h"

namespace {

// A value name and the code it stands for.
struct ValueName {
  const char* name;
  uint8_t code;
};

const ValueName kMethods[] = {
    {"gauge", TEST_GAUGE}, {"opal", TEST_OPAL},     {"opal_p", TEST_OPAL_P},
    {"opal_b", TEST_OPAL_B}, {"opal_rb", TEST_OPAL_B},
};
const ValueName kConjunctions[] = {
    {"strict", CONJUNCTION_STRICT},
    {"coverage_ratio", CONJUNCTION_COVERAGE_RATIO},
    {"selectors_ratio", CONJUNCTION_SELECTORS_RATIO},
    {"active_selectors_ratio", CONJUNCTION_SELECTORS_RATIO},
    {"flexible", CONJUNCTION_FLEXIBLE},
    {"min", CONJUNCTION_MIN},
    {"min_w", CONJUNCTION_MIN_W},
    {"min-w", CONJUNCTION_MIN_W},  // as a report writes it
    {"prod", CONJUNCTION_PROD},
    {"avg", CONJUNCTION_AVG},
    {"avg_w", CONJUNCTION_AVG_W},
    {"avg-w", CONJUNCTION_AVG_W},  // as a report writes it
};
const ValueName kDisjunctions[] = {
    {"average", DISJUNCTION_AVERAGE},
    {"prob_sum", DISJUNCTION_PROB_SUM},
    {"max", DISJUNCTION_MAX},
    {"best_only", DISJUNCTION_BEST_ONLY},
};
const ValueName kSelectors[] = {{"strict", SELECTOR_STRICT}, {"flexible", SELECTOR_FLEXIBLE}};
// Episode evaluations are accepted for compatibility; they select nothing.
const ValueName kEpisodes[] = {{"avg", 0}, {"avg_w", 0}};
const ValueName kBooleans[] = {{"false", 0}, {"true", 1}};

// An option whose value is one of a list of names.
struct NamedOption {
  const char* keyword;
  const char* alias;  // a second spelling, or null
  const ValueName* values;
  size_t valueCount;
  // Stores the code; null when the option changes nothing.
  bool (*store)(Test& test, uint8_t code);
  const char* refusal;
};

bool storeMethod(Test& t, uint8_t code) { return t.setMethod(code); }
bool storeConjunction(Test& t, uint8_t code) { return t.setConjunctionEvaluation(code); }
bool storeDisjunction(Test& t, uint8_t code) { return t.setDisjunctionEvaluation(code); }
bool storeSelector(Test& t, uint8_t code) { return t.setSelectorEvaluation(code); }
bool storeFullReport(Test& t, uint8_t code) { return t.setFullReport(code != 0); }

template <size_t N>
constexpr size_t countOf(const ValueName (&)[N]) {
  return N;
}

const NamedOption kNamedOptions[] = {
    {"method", nullptr, kMethods, countOf(kMethods), storeMethod,
     "Invalid value for test method"},
    {"mode", "evaluation_of_conjunction", kConjunctions, countOf(kConjunctions),
     storeConjunction, "Invalid value for mode"},
    {"aggregation", "evaluation_of_disjunction", kDisjunctions, countOf(kDisjunctions),
     storeDisjunction, "Invalid value for aggregation"},
    {"evaluation_of_selector", nullptr, kSelectors, countOf(kSelectors), storeSelector,
     "Invalid value for evaluation of selector"},
    {"evaluation_of_episode", nullptr, kEpisodes, countOf(kEpisodes), nullptr,
     "Invalid value for evaluation of episode"},
    {"full_report", nullptr, kBooleans, countOf(kBooleans), storeFullReport,
     "Invalid value for full_report"},
};

// The options with a numeric value, by the value forms they take.
enum NumericForm { FORM_REAL = 1, FORM_INTEGER = 2 };

struct NumericOption {
  const char* keyword;
  const char* alias;  // a second spelling, or null
  int forms;          // FORM_REAL and/or FORM_INTEGER
  bool (Test::*realSetter)(double);  // for doubles, integers converted; or null
  const char* refusal;
};

const NumericOption kNumericOptions[] = {
    {"tolerance", nullptr, FORM_REAL | FORM_INTEGER, &Test::setTolerance, "Invalid tolerance"},
    {"threshold", nullptr, FORM_REAL | FORM_INTEGER, &Test::setThreshold, "Invalid threshold"},
    {"sda_threshold", nullptr, FORM_REAL | FORM_INTEGER, &Test::setSdaThreshold,
     "Invalid sda_threshold"},
    {"sda_probe", nullptr, FORM_INTEGER, nullptr, "Invalid sda_probe"},
    {"prior_probalility_other", "opal_b_other", FORM_REAL | FORM_INTEGER,
     &Test::setPriorProbabilityOther, "Invalid probability"},
};

const char kDefaultClass[] = "default_class";
const char kUnknownOption[] = " Invalud tests parameter: ";

bool isKeyword(const std::string& option, const char* keyword, const char* alias) {
  return compareNoCase(option, keyword) == 0 || (alias && compareNoCase(option, alias) == 0);
}

const NamedOption* findNamedOption(const std::string& option) {
  for (const NamedOption& o : kNamedOptions) {
    if (isKeyword(option, o.keyword, o.alias)) return &o;
  }
  return nullptr;
}

const NumericOption* findNumericOption(const std::string& option) {
  for (const NumericOption& o : kNumericOptions) {
    if (isKeyword(option, o.keyword, o.alias)) return &o;
  }
  return nullptr;
}

bool refuse(std::string& message, const std::string& text) {
  message = text;
  return false;
}

// Refuses an option that the test has not got.
bool refuseUnknown(std::string& message, const std::string& option) {
  return refuse(message, kUnknownOption + echoedText(option));
}

// Applies a numeric value of the given form. An option that has no row for
// values of this form (an unknown name, or a known option that takes another
// kind of value, such as sda_probe with a real) is refused like an unknown
// word option.
bool applyNumeric(Test& test, const std::string& option, NumericForm form, double real,
                  int64_t integer, std::string& message) {
  const NumericOption* o = findNumericOption(option);
  if (o == nullptr || (o->forms & form) == 0) return refuseUnknown(message, option);
  bool stored = o->realSetter ? (test.*o->realSetter)(real) : test.setSdaProbe(integer);
  return stored || refuse(message, o->refusal);
}

}  // namespace

bool applyTestNameOption(Test& test, const std::string& option, const std::string& value,
                         std::string& message) {
  if (compareNoCase(option, kDefaultClass) == 0) {
    test.getDefaultClass() = value;
    return true;
  }
  const NamedOption* o = findNamedOption(option);
  if (o == nullptr) return refuseUnknown(message, option);
  for (size_t i = 0; i < o->valueCount; ++i) {
    if (compareNoCase(value, o->values[i].name) == 0) {
      if (o->store) o->store(test, o->values[i].code);
      return true;
    }
  }
  return refuse(message, o->refusal);
}

bool applyTestRealOption(Test& test, const std::string& option, double value,
                         std::string& message) {
  return applyNumeric(test, option, FORM_REAL, value, 0, message);
}

bool testOptionTakesReal(const std::string& option) {
  const NumericOption* o = findNumericOption(option);
  return o != nullptr && (o->forms & FORM_REAL) != 0;
}

bool applyTestIntegerOption(Test& test, const std::string& option, int64_t value,
                            std::string& message) {
  return applyNumeric(test, option, FORM_INTEGER, static_cast<double>(value), value, message);
}
