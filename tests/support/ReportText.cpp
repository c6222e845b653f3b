/*
 * Masks the parts of report text that differ between runs. A rule id ending a line after " # "
 * becomes "ID" or its offset from a first id, and clock readings become "<time>". Both rewrites
 * work line by line.
 */
#include "tests/support/ReportText.h"

#include <cctype>
#include <sstream>

namespace {

// The text with every rule id (digits that end a line after " # ")
// replaced by what `rewrite` makes of it.
template <typename Rewrite>
std::string rewriteRuleIds(const std::string& text, Rewrite rewrite) {
  std::string rewritten;
  rewritten.reserve(text.size());
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    // Digits back from the line's end, preceded by " # ".
    size_t digits = lineEnd;
    // Walks back over the digits that end the line. Example: in "[x=1] # 42", digits stops at the
    // '4', which follows " # ", giving "[x=1] # ID".
    while (digits > lineStart && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) {
      --digits;
    }
    // At least one digit is needed, and the three characters before them must lie within this
    // line.
    if (digits < lineEnd && digits >= lineStart + 3 && text.compare(digits - 3, 3, " # ") == 0) {
      rewritten.append(text, lineStart, digits - lineStart);
      rewritten += rewrite(text.substr(digits, lineEnd - digits));
    } else {
      rewritten.append(text, lineStart, lineEnd - lineStart);
    }
    // A newline is written back only where one was, so a text without a final newline keeps that
    // shape.
    if (lineEnd < text.size()) rewritten += '\n';
    lineStart = lineEnd + 1;
  }
  return rewritten;
}

}  // namespace

std::string maskRuleIds(const std::string& text) {
  return rewriteRuleIds(text, [](const std::string&) { return std::string("ID"); });
}

std::string relativeRuleIds(const std::string& text, unsigned first) {
  return rewriteRuleIds(text, [first](const std::string& id) {
    // Example: with first 40, the id 42 becomes "2".
    return std::to_string(static_cast<unsigned>(std::stoul(id)) - first);
  });
}

std::string maskClock(const std::string& text) {
  static const char* const labels[] = {"System (CPU) time  = ", "User (Total) time  = ",
                                       "Avg Learn Time = ", "Avg Test Time  = "};
  static const char* const testTimes[] = {" of System (CPU) time ", " of User (Total) time "};
  std::istringstream lines(text);
  std::string result;
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* label : labels) {
      const size_t at = line.find(label);
      // The label stays and the rest of the line becomes "<time>".
      if (at != std::string::npos) line = line.substr(0, at + std::string(label).size()) + "<time>";
    }
    for (const char* tail : testTimes) {
      // A line holding one of these tails, and longer than the tail, is replaced by "<time>" and
      // the tail, dropping whatever stood around it.
      if (line.size() > std::string(tail).size() && line.find(tail) != std::string::npos) {
        line = std::string("<time>") + tail;
      }
    }
    // Every line comes back with a newline, including a last line that had none.
    result += line + '\n';
  }
  return result;
}

std::string maskClockAndRuleIds(const std::string& text) { return maskClock(maskRuleIds(text)); }
