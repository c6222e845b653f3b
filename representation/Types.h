// The enumerated settings of runs, tests and constructed attributes, held as
// 8-bit codes, and the writers that print their names in the report.
#ifndef KYRN_REPRESENTATION_TYPES_H_
#define KYRN_REPRESENTATION_TYPES_H_

#include <cstdint>
#include <ostream>

// How a learnt rule is trimmed against the positives it covers.
typedef uint8_t TrimType;
enum : TrimType { TRIM_MOST_GEN = 0, TRIM_MOST_SPEC = 1, TRIM_OPTIMAL = 2, TRIM_NONE = 3 };

// How events that are both positive and negative are treated.
typedef uint8_t AmbiguityHandling;
enum : AmbiguityHandling {
  AMBIGUITY_IGNORE_FOR_LEARNING = 0,
  AMBIGUITY_INCLUDE_IN_POS = 1,
  AMBIGUITY_INCLUDE_IN_NEG = 2,
  AMBIGUITY_DO_NOT_CHECK = 3,
  AMBIGUITY_INCLUDE_IN_MAJORITY = 4,
  AMBIGUITY_DISPLAY = 5
};

// A test's class-assignment method.
typedef uint8_t TestMethod;
enum : TestMethod { TEST_GAUGE = 0, TEST_OPAL = 1, TEST_OPAL_P = 2, TEST_OPAL_B = 3 };

// A test's evaluation of one rule (a conjunction of selectors).
typedef uint8_t ConjunctionEvaluation;
enum : ConjunctionEvaluation {
  CONJUNCTION_STRICT = 0,
  CONJUNCTION_COVERAGE_RATIO = 1,
  CONJUNCTION_SELECTORS_RATIO = 2,
  CONJUNCTION_FLEXIBLE = 3,
  CONJUNCTION_MIN = 4,
  CONJUNCTION_MIN_W = 5,
  CONJUNCTION_PROD = 6,
  CONJUNCTION_AVG = 7,
  CONJUNCTION_AVG_W = 8
};

// A test's aggregation of the degrees of the rules of one class.
typedef uint8_t DisjunctionAggregation;
enum : DisjunctionAggregation {
  DISJUNCTION_AVERAGE = 0,
  DISJUNCTION_PROB_SUM = 1,
  DISJUNCTION_MAX = 2,
  DISJUNCTION_BEST_ONLY = 3
};

// A test's evaluation of one selector.
typedef uint8_t SelectorEvaluationMode;
enum : SelectorEvaluationMode { SELECTOR_STRICT = 0, SELECTOR_FLEXIBLE = 1 };

// An operator element of an expression-defined attribute.
typedef uint8_t CIOperator;
enum : CIOperator {
  CI_PLUS = 0,
  CI_MINUS = 1,
  CI_MULTIPLY = 2,
  CI_DIVIDE = 3,
  CI_UNARY_MINUS = 4,
  CI_MAX = 5,
  CI_MIN = 6,
  CI_AVG = 7,
  CI_ABS = 8,
  CI_POWER = 9,
  CI_SIN = 10,
  CI_COS = 11,
  CI_TAN = 12
};

// A run's handling of unknown values.
typedef uint8_t UnknownValueHandling;
enum : UnknownValueHandling {
  UNKNOWN_PROGRAM_SELECTED = 0,
  UNKNOWN_ESTIMATE = 1,
  UNKNOWN_REMOVE_EXAMPLES = 2,
  UNKNOWN_INDUCTION = 3,
  UNKNOWN_INSIDE_KY = 4
};

// Each writer prints the name of its code, with no blank or line end around
// it, and returns `out`. A code outside the table prints
// "Error in Types: Unknown Type defined" instead.
std::ostream& writeTrimType(uint8_t code, std::ostream& out);
std::ostream& writeAmbiguityHandling(uint8_t code, std::ostream& out);
std::ostream& writeTestMethod(uint8_t code, std::ostream& out);
std::ostream& writeConjunctionEvaluation(uint8_t code, std::ostream& out);
std::ostream& writeDisjunctionAggregation(uint8_t code, std::ostream& out);
std::ostream& writeSelectorEvaluation(uint8_t code, std::ostream& out);
std::ostream& writeCIOperator(uint8_t code, std::ostream& out);
std::ostream& writeUnknownValueHandling(uint8_t code, std::ostream& out);

#endif  // KYRN_REPRESENTATION_TYPES_H_
