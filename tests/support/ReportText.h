// Helpers for tests that compare report text.
#ifndef KYRN_TESTS_SUPPORT_REPORTTEXT_H_
#define KYRN_TESTS_SUPPORT_REPORTTEXT_H_

#include <string>

// Rule ids come from a process-wide counter, so a test cannot know them:
// every " # <digits>" that ends a line (the id after a rule's statistics)
// becomes " # ID".
std::string maskRuleIds(const std::string& text);

// The text with every rule id, as maskRuleIds finds them, counted from
// `first` (id - first), so that two runs of the program in one process
// compare: take `first` from a rule made just before each.
std::string relativeRuleIds(const std::string& text, unsigned first);

// The text without what depends on the clock: the values of timing lines
// (learning and test times, cross-validation averages) become "<time>".
std::string maskClock(const std::string& text);

// maskClock and maskRuleIds.
std::string maskClockAndRuleIds(const std::string& text);

#endif  // KYRN_TESTS_SUPPORT_REPORTTEXT_H_
