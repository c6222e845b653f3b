// Helpers for tests that compare report text.
#ifndef KYRN_TESTS_SUPPORT_REPORTTEXT_H_
#define KYRN_TESTS_SUPPORT_REPORTTEXT_H_

#include <string>

// Rule ids come from a process-wide counter, so a test cannot know them:
// every " # <digits>" that ends a line (the id after a rule's statistics)
// becomes " # ID".
std::string maskRuleIds(const std::string& text);

// The text without what depends on the clock or on the process: the values
// of timing lines (learning and test times, cross-validation averages)
// become "<time>", and rule ids are masked as by maskRuleIds.
std::string maskClockAndRuleIds(const std::string& text);

#endif  // KYRN_TESTS_SUPPORT_REPORTTEXT_H_
