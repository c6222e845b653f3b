#include "driver/fileopen.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "driver/FilePaths.h"
#include "input/C45Rows.h"
#include "input/Parser.h"
#include "input/ProblemStore.h"

double splitRatio = 0.0;
bool showEvents = false;
bool seedFromClock = false;
bool testOnly = false;
bool noTest = false;
std::string outputFileName;
std::string definitionFileName;
std::string eventsFileName;
std::string testingEventsFileName;
int32_t vOptionValue = 0;

const char* fileopenRevisionId() {
  return "$Id: fileopen.cpp,v 1.18 2026/12/14 16:40:02 kyrn Exp $";
}

namespace {

// Closes an input file when it goes out of scope, also when its parse throws.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<FILE, FileCloser>;

// Writes the opening line of `name`, opens it for reading and parses it into
// the problem store. False, with nothing parsed, when it cannot be opened.
bool readInputFile(const std::string& name, std::ostream& out) {
  out << "# -- Opening file " << name << '\n';
  InputFile file(std::fopen(name.c_str(), "r"));
  if (!file) return false;
  parseInputFile(file.get());
  return true;
}

// The same for a C4.5 data file, whose rows are read as C4.5 reads them.
bool readC45File(const std::string& name, std::ostream& out) {
  out << "# -- Opening file " << name << '\n';
  std::ifstream file(name);
  if (!file) return false;
  readC45Rows(file);
  return true;
}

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
  bool* flag;
  bool value;
};
const FlagOption kFlagOptions[] = {
    {"-r", &seedFromClock, true},  {"-t", &testOnly, true},     {"-nt", &noTest, true},
    {"-noevents", &showEvents, false}, {"-events", &showEvents, true},
};

void resetOptions() {
  trainingEventsFlag = true;
  outputFileName.clear();
  definitionFileName.clear();
  eventsFileName.clear();
  testingEventsFileName.clear();
  showEvents = false;
  seedFromClock = false;
  testOnly = false;
  noTest = false;
  splitRatio = 0.0;
}

// One call of parseCommandLine: the arguments and where the loop stands.
// Given a list of input names, it only reads the options and records the
// names of the files that it would read, in that list.
class CommandLine {
 public:
  CommandLine(int argc, const char* const* argv, std::ostream& out,
              std::vector<std::string>* inputNames = nullptr)
      : argc_(argc), argv_(argv), out_(out), index_(1), stemRead_(false),
        inputNames_(inputNames) {}

  bool parse() {
    for (; index_ < argc_; ++index_) {
      if (!handleArgument(argv_[index_])) return false;
    }
    return true;
  }

 private:
  bool isLast() const { return index_ + 1 >= argc_; }
  // The argument after the current one, which the loop then skips.
  const char* takeValue() { return argv_[++index_]; }

  // Handles one argument; false when parsing must stop (help or an error).
  bool handleArgument(const std::string& arg) {
    if (arg == "--help") {
      printUsage(out_);
      return false;
    }
    if (arg == "-o") {
      if (isLast()) {
        outputFileName = "ky.out";
        out_ << "No filename specified after -o.  Using default ky.out " << arg << '\n';
      } else {
        outputFileName = takeValue();
      }
      return true;
    }
    if (arg == "-s") {
      if (isLast()) {
        splitRatio = 0.5;
        out_ << "No ratio specified after -s.  Using default 0.5" << '\n';
      } else {
        splitRatio = leadingDecimal(takeValue());
      }
      return true;
    }
    for (const FlagOption& option : kFlagOptions) {
      if (arg == option.name) {
        *option.flag = option.value;
        return true;
      }
    }
    // "-v" as the last argument is no option: it is read as a file name.
    if (arg == "-v" && !isLast()) {
      vOptionValue = leadingInteger(takeValue());
      return true;
    }
    if (arg == "-F" || arg == "-f") {
      return inputNames_ != nullptr ? noteStem(arg == "-f") : readStem(arg == "-f");
    }
    return inputNames_ != nullptr ? notePlainFile(arg) : readPlainFile(arg);
  }

  // The files of a stem group and of a plain input file, recorded as
  // readStem and readPlainFile would read them.
  bool noteStem(bool c45) {
    if (stemRead_ || isLast()) return false;
    const std::string stem = takeValue();
    for (const char* suffix : {c45 ? ".names" : ".kyrn", ".data", ".test"}) {
      inputNames_->push_back(stem + suffix);
    }
    stemRead_ = true;
    return true;
  }
  bool notePlainFile(const std::string& name) {
    if (stemRead_) return false;
    inputNames_->push_back(name);
    return true;
  }

  // -F stem: stem.kyrn, stem.data, stem.test; -f stem: stem.names (C4.5),
  // stem.data, stem.test. The .test file is optional.
  bool readStem(bool c45) {
    if (stemRead_) return fail("Error: Input files already opened");
    if (isLast()) return fail("Error: You must specify an input file after -F");
    const std::string stem = takeValue();
    if (c45) {
      definitionFileName = stem + ".names";
      readC45Names(definitionFileName.c_str(), out_);
    } else {
      definitionFileName = stem + ".kyrn";
      if (!readInputFile(definitionFileName, out_)) return cannotOpen(definitionFileName);
    }
    // The rows of a C4.5 stem are read as C4.5 reads them, those of a kyrn
    // stem by the parser.
    bool (*const readRows)(const std::string&, std::ostream&) = c45 ? readC45File : readInputFile;
    eventsFileName = stem + ".data";
    if (!readRows(eventsFileName, out_)) return cannotOpen(eventsFileName);
    // The stem's remaining rows are testing events.
    trainingEventsFlag = false;
    testingEventsFileName = stem + ".test";
    readRows(testingEventsFileName, out_);
    stemRead_ = true;
    return true;
  }

  // An input file named on its own. Its name goes to the first of the three
  // recorded names still empty. Once a file has brought training events, the
  // bare rows of later files are testing events.
  bool readPlainFile(const std::string& name) {
    if (stemRead_) return fail("Error: Input files already opened");
    for (std::string* recorded : {&definitionFileName, &eventsFileName, &testingEventsFileName}) {
      if (recorded->empty()) {
        *recorded = name;
        break;
      }
    }
    if (!readInputFile(name, out_)) return cannotOpen(name);
    if (!events.empty()) trainingEventsFlag = false;
    return true;
  }

  bool fail(const char* message) {
    out_ << message << '\n';
    return false;
  }
  bool cannotOpen(const std::string& name) {
    out_ << "Error: Cannot open " << name << '\n';
    return false;
  }

  const int argc_;
  const char* const* const argv_;
  std::ostream& out_;
  int index_;
  bool stemRead_;
  std::vector<std::string>* const inputNames_;
};

// What the arguments name, found without reading any file.
struct NamedFiles {
  bool complete;                    // reading them would handle every argument
  std::string report;               // the report file; empty for none
  std::vector<std::string> inputs;  // the input files, in order
};

// Reads the options only; leaves the option globals as parseCommandLine
// starts them.
NamedFiles namedFiles(int argc, const char* const* argv) {
  resetOptions();
  std::ostream silent(nullptr);
  NamedFiles named;
  named.complete = CommandLine(argc, argv, silent, &named.inputs).parse();
  named.report = outputFileName;
  resetOptions();
  return named;
}

// Before any file is read: false, with a line on err, when the report file
// that the arguments name would replace one of the input files they name.
bool reportSparesInputs(int argc, const char* const* argv, std::ostream& err) {
  const NamedFiles named = namedFiles(argc, argv);
  if (named.report.empty()) return true;
  for (const std::string& input : named.inputs) {
    if (wouldReplace(named.report, input)) {
      err << "Error: The report file " << named.report << " would replace the input file "
          << input << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  resetOptions();
  if (argc <= 1) {
    printUsage(out);
    return false;
  }
  if (!reportSparesInputs(argc, argv, err)) return false;
  return CommandLine(argc, argv, out).parse();
}

std::string reportFileNamed(int argc, const char* const* argv) {
  const NamedFiles named = namedFiles(argc, argv);
  return named.complete ? named.report : std::string();
}

void printUsage(std::ostream& out) {
  out << fileopenRevisionId() << '\n'
      << '\n'
      << "Usage : kyrn < input file >" << '\n'
      << "In this case parameters, data, optional testing data, optional input hypotheses are "
         "all in one file"
      << '\n'
      << '\n'
      << "Usage : kyrn < input file > [<optional testing data file>]" << '\n'
      << "In this case parameters and data are in one file, and the optional testing data in "
         "another one"
      << '\n'
      << '\n'
      << "Usage : kyrn < parameters file >  < data file > [< optional testing data file >]" << '\n'
      << "In this case the parameters, data and optional testing data are in three different "
         "files"
      << '\n'
      << '\n'
      << "Optional arguments " << '\n'
      << '\n'
      << "-F < file name > : The input files are defines as following  " << '\n'
      << "\tParameters are defined in < file name > .kyrn  (MANDATORY)" << '\n'
      << "\tTraining Events are defined in < file name > .data  (MANDATORY)" << '\n'
      << "\tTesting Events are defined in < file name > .test  (OPTIONAL)" << '\n'
      << '\n'
      << "-o < file name > : output is written in file name" << '\n'
      << '\n'
      << "-f < file name > : Input is in c4.5 format.  Equivalent to the -f of C4.5.  Assumes "
         "input in .names and .data + optional .test"
      << '\n'
      << '\n'
      << "-r : KY generated an automatic Random Seed, overriding the one specified in the input "
         "file"
      << '\n'
      << '\n'
      << "-t : Test only" << '\n'
      << '\n'
      << '\n'
      << "-noevents : Does not display the training and testing events in the output" << '\n'
      << '\n'
      << "-events : Display the training and testing events in the output" << '\n'
      << '\n'
      << "--help : Prints this screen " << '\n'
      << '\n';
}
