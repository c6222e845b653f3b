/*
 * Turns option words and numbers into settings, or ends the input through yyerror, which throws,
 * so a reader that reaches its last line never returns a value from there.
 */
#include "input/OptionWords.h"

#include "input/InputError.h"
#include "learner/KyRun.h"
#include "representation/CompareNoCase.h"

namespace {

// A value in [0, 1], else the input ends with `message`.
double readUnitValue(double value, const char* message) {
  // The check includes both ends: 0 and 1 pass, while -0.1 or 1.0001 end the input with the
  // option's message.
  if (value < 0.0 || value > 1.0) yyerror(message);
  return value;
}

}  // namespace

bool readBoolWord(const std::string& word, const char* message) {
  if (compareNoCase(word, "true") == 0) return true;
  if (compareNoCase(word, "false") == 0) return false;
  yyerror(message);
}

double readSelectionThreshold(double value) {
  return readUnitValue(value, "The Acceptance Threshold must be >= 0 and <= 1");
}

double readSelectionTolerance(double value) {
  return readUnitValue(value, "The Acceptance Threshold Percentage must be >= 0 and <= 1");
}

uint8_t readSelectionMethod(const std::string& word) {
  // Words are compared ignoring letter case, so "Gain_Ratio" or "NONE" are accepted.
  if (compareNoCase(word, "promise") == 0) return ATTRIBUTE_SELECTION_PROMISE;
  if (compareNoCase(word, "gain_ratio") == 0) return ATTRIBUTE_SELECTION_GAIN_RATIO;
  if (compareNoCase(word, "none") == 0) return ATTRIBUTE_SELECTION_NONE;
  yyerror("The attribute selection should be promise or gain_ratio!");
}
