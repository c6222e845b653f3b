/*
 * Each writer passes its own fixed table of names to writeName, which uses the code as the index.
 * The template takes N from the array itself, so the bound check always matches the table's
 * length. Each table lists its names in the order of the enum values declared in the header, so a
 * name's position in the table is its code.
 */
#include "representation/Types.h"

namespace {

// Writes names[code] when the code is in the table, else the error text.
template <size_t N>
std::ostream& writeName(const char* const (&names)[N], uint8_t code, std::ostream& out) {
  // The code is unsigned, so only codes of N or more fall through. For example, writeTrimType(3)
  // prints "none" and writeTrimType(4) prints the error text.
  if (code < N) return out << names[code];
  return out << "Error in Types: Unknown Type defined";
}

}  // namespace

std::ostream& writeTrimType(uint8_t code, std::ostream& out) {
  static const char* const kNames[] = {"MostGen", "MostSpec", "Optimal", "none"};
  return writeName(kNames, code, out);
}

std::ostream& writeAmbiguityHandling(uint8_t code, std::ostream& out) {
  // There are six names, for codes 0 to 5.
  static const char* const kNames[] = {"IgnoreForLearning",      "IncludeInPos",
                                       "IncludeInNeg",           "DoNotCheckForAmbiguity",
                                       "IncludeInMajority",      "DisplayAmbiguities"};
  return writeName(kNames, code, out);
}

std::ostream& writeTestMethod(uint8_t code, std::ostream& out) {
  static const char* const kNames[] = {"Gauge", "Opal", "Opal_p", "Opal_b"};
  return writeName(kNames, code, out);
}

std::ostream& writeConjunctionEvaluation(uint8_t code, std::ostream& out) {
  // There are nine names, for codes 0 to 8; code 5, for example, prints "min-w".
  static const char* const kNames[] = {"strict", "coverage_ratio", "selectors_ratio",
                                       "flexible", "min", "min-w", "prod", "avg", "avg-w"};
  return writeName(kNames, code, out);
}

std::ostream& writeDisjunctionAggregation(uint8_t code, std::ostream& out) {
  static const char* const kNames[] = {"average", "prob_sum", "max", "best_only"};
  return writeName(kNames, code, out);
}

std::ostream& writeSelectorEvaluation(uint8_t code, std::ostream& out) {
  static const char* const kNames[] = {"strict", "flexible"};
  return writeName(kNames, code, out);
}

std::ostream& writeCIOperator(uint8_t code, std::ostream& out) {
  // The unary minus (4) prints the same symbol as the binary one.
  static const char* const kNames[] = {"+",   "-",   "*",   "/", "-",   "max", "min",
                                       "avg", "abs", "^", "sin", "cos", "tan"};
  // There are thirteen names, for codes 0 to 12; code 9 prints "^".
  return writeName(kNames, code, out);
}

std::ostream& writeUnknownValueHandling(uint8_t code, std::ostream& out) {
  // There are five names, so any code from 5 upward prints the error text.
  static const char* const kNames[] = {"program_selected_method", "estimate", "remove_examples",
                                       "induction", "inside_KY"};
  return writeName(kNames, code, out);
}
