// The options of a test definition in the input's tests section, paired
// with the fields of Test: keyword and value names (compared without regard
// to case), the setter each one calls, and the message of each refusal.
//
// The parser applies every `option = value` of a test body at once, in input
// order, through one of the three functions below, chosen by the form of the
// value. The `runs` list and `ignore_events` have their own grammar and are
// applied by the parser itself.
//
// Each function returns true when the option was stored (or, for
// evaluation_of_episode, accepted without effect), and
// false when it is an input error; `message` then holds the text to report
// after "Error at line N : " (it is left untouched on success).
#ifndef KYRN_TESTING_TESTOPTIONS_H_
#define KYRN_TESTING_TESTOPTIONS_H_

#include <cstdint>
#include <string>

#include "testing/Tests.h"

// `option = name`: method, mode (evaluation_of_conjunction), aggregation
// (evaluation_of_disjunction), evaluation_of_selector,
// evaluation_of_episode, full_report and default_class (stored as
// written). Any other option, a numeric one included, is refused with
// " Invalud tests parameter: " and the option.
bool applyTestNameOption(Test& test, const std::string& option, const std::string& value,
                         std::string& message);

// `option = real`: tolerance, threshold, sda_threshold and
// prior_probalility_other (opal_b_other). Refusals: "Invalid tolerance",
// "Invalid threshold", "Invalid sda_threshold", "Invalid probability". Any
// other option, one that takes another kind of value included (sda_probe,
// method, ...), is refused as for names.
bool applyTestRealOption(Test& test, const std::string& option, double value,
                         std::string& message);

// True when `option` names an option that takes a real: tolerance,
// threshold, sda_threshold and prior_probalility_other (opal_b_other),
// compared without regard to case. A whole number of any size is such a
// real.
bool testOptionTakesReal(const std::string& option);

// `option = integer`: the real-valued options above (as a double) and
// sda_probe (refused below 2, negative values included: "Invalid
// sda_probe"). Any other option, one that takes another kind of value
// included (method, ...), is refused as for names.
bool applyTestIntegerOption(Test& test, const std::string& option, int64_t value,
                            std::string& message);

#endif  // KYRN_TESTING_TESTOPTIONS_H_
