// Values that the run group's options and a run's options read alike: the
// words true and false, and the attribute-selection settings. Each reader
// ends the input through yyerror with the option's message when it refuses.
#ifndef KYRN_INPUT_OPTIONWORDS_H_
#define KYRN_INPUT_OPTIONWORDS_H_

#include <cstdint>
#include <string>

// "true" gives true, "false" false (letter case ignored); any other word
// ends the input with `message`.
bool readBoolWord(const std::string& word, const char* message);

// An acceptance threshold, 0 <= value <= 1.
double readSelectionThreshold(double value);
// An acceptance threshold percentage, 0 <= value <= 1.
double readSelectionTolerance(double value);
// The attribute-selection measure: "promise" 1, "gain_ratio" 2, "none" 0
// (letter case ignored).
uint8_t readSelectionMethod(const std::string& word);

#endif  // KYRN_INPUT_OPTIONWORDS_H_
