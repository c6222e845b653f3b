#include "tests/support/ReportText.h"

#include <cctype>

std::string maskRuleIds(const std::string& text) {
  std::string masked;
  masked.reserve(text.size());
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    // Digits back from the line's end, preceded by " # ".
    size_t digits = lineEnd;
    while (digits > lineStart && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) {
      --digits;
    }
    if (digits < lineEnd && digits >= lineStart + 3 && text.compare(digits - 3, 3, " # ") == 0) {
      masked.append(text, lineStart, digits - lineStart);
      masked += "ID";
    } else {
      masked.append(text, lineStart, lineEnd - lineStart);
    }
    if (lineEnd < text.size()) masked += '\n';
    lineStart = lineEnd + 1;
  }
  return masked;
}
