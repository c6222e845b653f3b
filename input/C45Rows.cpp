#include "input/C45Rows.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "input/EventActions.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "input/SemanticValue.h"
#include "representation/Domain.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The row of one line: the text before its comment, without the blanks at
// either end and without one final "."; empty when the line holds no row.
std::string rowText(const std::string& line) {
  std::size_t end = line.find('|');
  if (end == std::string::npos) end = line.size();
  std::size_t begin = 0;
  while (begin < end && isBlank(line[begin])) ++begin;
  while (end > begin && isBlank(line[end - 1])) --end;
  if (end > begin && line[end - 1] == '.') {
    --end;
    while (end > begin && isBlank(line[end - 1])) --end;
  }
  return line.substr(begin, end - begin);
}

// The fields of a row, split at its commas: each without the blanks at its
// ends, every run of blanks inside it made one blank.
std::vector<std::string> rowFields(const std::string& row) {
  std::vector<std::string> fields(1);
  bool blankPending = false;
  for (char c : row) {
    std::string& field = fields.back();
    if (c == ',') {
      fields.emplace_back();
      blankPending = false;
    } else if (isBlank(c)) {
      blankPending = !field.empty();
    } else {
      if (blankPending) field.push_back(' ');
      blankPending = false;
      field.push_back(c);
    }
  }
  return fields;
}

// How a field reads as a number.
enum NumberKind { NUMBER_NONE, NUMBER_INTEGER, NUMBER_REAL };

// C4.5's number syntax, which the whole field must match: an optional sign,
// digits with an optional point (or a point and digits), and an optional
// exponent. A number without point or exponent is an integer.
NumberKind numberKind(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool integer = true;
  for (; i < text.size() && isDigit(text[i]); ++i) digits = true;
  if (i < text.size() && text[i] == '.') {
    integer = false;
    for (++i; i < text.size() && isDigit(text[i]); ++i) digits = true;
  }
  if (!digits) return NUMBER_NONE;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    integer = false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size() || !isDigit(text[i])) return NUMBER_NONE;
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  if (i != text.size()) return NUMBER_NONE;
  return integer ? NUMBER_INTEGER : NUMBER_REAL;
}

void nameValue(const std::string& text) {
  SemanticValue value;
  value.textIndex = internTokenText(text.data(), text.size());
  SemanticValue result = value;
  eventValueName(result, value);
}

// Gives the field to the event as a number when it is one: an integer that
// fits 32 bits as an INT, any other number as a DOUBLE, as the input
// language reads them. Anything else goes as a name, which a numeric column
// refuses with its own message. A number beyond the range of a double is an
// input error, and a continuous column refuses one at the largest double.
void numberValue(const std::string& text) {
  const NumberKind kind = numberKind(text);
  if (kind == NUMBER_NONE) {
    nameValue(text);
    return;
  }
  SemanticValue value;
  if (kind == NUMBER_INTEGER) {
    errno = 0;
    const long long integer = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == 0 && integer >= INT32_MIN && integer <= INT32_MAX) {
      value.intValue = static_cast<int32_t>(integer);
      SemanticValue result = value;
      eventValueInt(result, value);
      return;
    }
  }
  value.doubleValue = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value.doubleValue)) numberOutOfRange(text);
  // The event refuses the largest double by its text (see SemanticValue).
  if (value.doubleValue == std::numeric_limits<double>::max()) {
    value.textIndex = internTokenText(text.data(), text.size());
  }
  SemanticValue result = value;
  eventValueDouble(result, value);
}

// True when the next field of the row is to be read as a name: it fills a
// discrete attribute whose values have names, or an ignored column (whose
// text does not matter). Every other column reads numbers.
bool nextFieldIsName() {
  if (columnIndex >= columnCount) return true;  // the action reports the extra field
  const ColumnType role = columnTypes[columnIndex];
  if (role == COLUMN_IGNORE) return true;
  if (role != COLUMN_ATTRIBUTE || currentPosition == selectorPositions.end()) return false;
  const Domain* domain = currentPosition->first->getDomain();
  const unsigned char type = domain->getType();
  if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER) return false;
  return !domain->getValueNames().empty();
}

void readField(const std::string& text) {
  if (text == "?") {
    SemanticValue result;
    eventValueUnknown(result);
  } else if (nextFieldIsName()) {
    nameValue(text);
  } else {
    numberValue(text);
  }
}

// One row, through the actions of an event table's row.
void readRow(const std::string& row, bool first) {
  SemanticValue none;
  if (first) {
    firstRowBegin();
  } else {
    nextRowBegin(none);
  }
  eventValuesBegin();
  for (const std::string& field : rowFields(row)) readField(field);
  eventValuesEnd(none, none);
  eventRow(none, none);
  if (first) {
    firstRowEnd(none, none);
  } else {
    nextRowEnd(none, none, none);
  }
}

}  // namespace

void dropByteOrderMark(std::string& firstLine) {
  if (firstLine.compare(0, 3, "\xEF\xBB\xBF") == 0) firstLine.erase(0, 3);
}

C45Lines::C45Lines(std::istream& in)
    : in_(in), block_(1 << 16), pos_(0), end_(0), afterCarriageReturn_(false) {}

bool C45Lines::fill() {
  if (!in_.good()) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  pos_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0 && !in_.bad();
}

bool C45Lines::next(std::string& line) {
  line.clear();
  for (;;) {
    if (pos_ == end_ && !fill()) return !line.empty() && !in_.bad();
    if (afterCarriageReturn_) {
      // The line feed of a CR LF pair ends no second line.
      afterCarriageReturn_ = false;
      if (block_[pos_] == '\n') ++pos_;
      continue;
    }
    const char* begin = block_.data() + pos_;
    const char* end = block_.data() + end_;
    const char* stop = begin;
    while (stop != end && *stop != '\n' && *stop != '\r') ++stop;
    line.append(begin, stop);
    pos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) {
      afterCarriageReturn_ = *stop == '\r';
      ++pos_;
      return true;
    }
    if (line.size() > kMaxC45LineLength) return true;
  }
}

void readC45Rows(std::istream& in) {
  clearTokenTexts();
  C45Lines lines(in);
  std::string line;
  int number = 0;
  bool first = true;
  while (lines.next(line)) {
    ++number;
    if (line.size() > kMaxC45LineLength) {
      lineNumber = number;
      yyerror("a line is longer than 64 MiB");
    }
    if (number == 1) dropByteOrderMark(line);
    const std::string row = rowText(line);
    if (row.empty()) continue;
    lineNumber = number;
    if (first) eventTableBegin();
    readRow(row, first);
    first = false;
  }
  // A file that cannot be read (a directory, a device error) fails as it
  // does in the scanner.
  if (in.bad()) scannerFailure("input in flex scanner failed");
  lineNumber = 1;
}
