#include "driver/CommandLine.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The value of the longest leading part of `text` that forms a decimal
// floating-point number (after leading white space: optional sign, digits,
// optional fraction, optional exponent); 0.0 when there is none.
double leadingDecimal(const char* text) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  for (; isDigit(*p); ++p) digits = true;
  if (*p == '.') {
    for (++p; isDigit(*p); ++p) digits = true;
  }
  if (!digits) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (isDigit(*exponent)) {
      while (isDigit(*exponent)) ++exponent;
      p = exponent;
    }
  }
  // Out of range values become +-HUGE_VAL or 0: defined, and never a split.
  return std::strtod(std::string(start, p).c_str(), nullptr);
}

// The value of the leading signed decimal integer of `text` (after leading
// white space), clamped to the 32-bit range; 0 when there is none.
int32_t leadingInteger(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The options without a value: each sets one flag.
struct FlagOption {
  const char* name;
  bool CommandLine::*flag;
  bool value;
};
const FlagOption kFlagOptions[] = {
    {"-r", &CommandLine::seedFromClock, true},
    {"-t", &CommandLine::testOnly, true},
    {"-nt", &CommandLine::noTest, true},
    {"-noevents", &CommandLine::showEvents, false},
    {"-events", &CommandLine::showEvents, true},
};

// One reading of the arguments: where the loop stands and what it found.
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  CommandLine read() {
    if (argc_ <= 1) {
      line_.end = CommandLine::End::KUsage;
      return line_;
    }
    for (index_ = 1; index_ < argc_ && line_.complete(); ++index_) take(argv_[index_]);
    return line_;
  }

 private:
  bool isLast() const { return index_ + 1 >= argc_; }
  // The argument after the current one, which the loop then skips.
  const char* takeValue() { return argv_[++index_]; }

  void take(const std::string& arg) {
    if (arg == "--help") {
      line_.end = CommandLine::End::KUsage;
      return;
    }
    if (arg == "-o") {
      if (isLast()) {
        line_.reportName = "ky.out";
        line_.notice = "No filename specified after -o.  Using default ky.out " + arg;
      } else {
        line_.reportName = takeValue();
        // An empty name would send the report to standard output unsaid.
        // Nothing the input files hold changes that, so none is read.
        if (line_.reportName.empty()) {
          fail("Error: The report file name after -o is empty");
          line_.errorBeforeFiles = true;
        }
      }
      return;
    }
    if (arg == "-s") {
      if (isLast()) {
        line_.splitRatio = 0.5;
        line_.notice = "No ratio specified after -s.  Using default 0.5";
      } else {
        line_.splitRatio = leadingDecimal(takeValue());
      }
      return;
    }
    for (const FlagOption& option : kFlagOptions) {
      if (arg == option.name) {
        line_.*option.flag = option.value;
        return;
      }
    }
    // "-v" as the last argument is no option: it is read as a file name.
    if (arg == "-v" && !isLast()) {
      line_.vGiven = true;
      line_.vValue = leadingInteger(takeValue());
      return;
    }
    if (arg == "-F" || arg == "-f") {
      if (line_.stem != CommandLine::Stem::KNone) return fail("Error: Input files already opened");
      if (isLast()) return fail("Error: You must specify an input file after -F");
      line_.stem = arg == "-f" ? CommandLine::Stem::KC45 : CommandLine::Stem::KProblem;
      line_.stemName = takeValue();
      return;
    }
    if (line_.stem != CommandLine::Stem::KNone) return fail("Error: Input files already opened");
    line_.inputFiles.push_back(arg);
  }

  void fail(const char* message) {
    line_.end = CommandLine::End::KError;
    line_.error = message;
  }

  const int argc_;
  const char* const* const argv_;
  int index_ = 1;
  CommandLine line_;
};

}  // namespace

std::vector<std::string> CommandLine::inputNames() const {
  std::vector<std::string> names = inputFiles;
  if (stem == Stem::KNone) return names;
  for (const char* suffix : {stem == Stem::KC45 ? ".names" : ".kyrn", ".data", ".test"}) {
    names.push_back(stemName + suffix);
  }
  return names;
}

CommandLine readCommandLine(int argc, const char* const* argv) {
  return ArgumentReader(argc, argv).read();
}
