// The command line of one invocation, read once into a plain value.
#ifndef KYRN_DRIVER_COMMANDLINE_H_
#define KYRN_DRIVER_COMMANDLINE_H_

#include <cstdint>
#include <string>
#include <vector>

// What the arguments ask for, read from them alone: no file is opened and
// nothing is written. The arguments are taken from left to right; reading
// stops at the usage screen (no argument, --help) and at an error of the
// arguments themselves, and what comes after is not looked at. The program
// reads its arguments once, into this value, and hands it on
// (readProblemFiles, driver/fileopen.h).
struct CommandLine {
  // How reading the arguments ended.
  enum class End {
    KComplete,  // every argument was read
    KUsage,     // no argument, or --help: the usage screen is due
    KError,     // an error of the arguments: `error` says which
  };
  // The stem group, the last input when there is one.
  enum class Stem {
    KNone,
    KProblem,  // -F stem: stem.kyrn, stem.data, stem.test
    KC45,      // -f stem: stem.names, stem.data, stem.test
  };

  End end = End::KComplete;
  // The line that reports the error, for End::KError.
  std::string error;
  // For End::KError: the error is reported before any file is read (an
  // empty report name after -o); the other errors come once the files named
  // before them are read.
  bool errorBeforeFiles = false;
  // The line said about a value that the last argument lacks (-o, -s as
  // the last argument); empty when none.
  std::string notice;

  // The input files named on their own, in order; they are read before the
  // stem's files.
  std::vector<std::string> inputFiles;
  Stem stem = Stem::KNone;
  std::string stemName;

  // The options read before the end; for -o, -s, -v, -events and -noevents
  // the last occurrence wins.
  std::string reportName;      // -o; empty: the report goes to standard output
  double splitRatio = 0.0;     // -s
  bool showEvents = false;     // -events / -noevents
  bool seedFromClock = false;  // -r
  bool testOnly = false;       // -t
  bool noTest = false;         // -nt
  bool vGiven = false;         // -v was read, with the value vValue
  int32_t vValue = 0;

  bool complete() const { return end == End::KComplete; }
  // The names of the files that reading the inputs opens, in order: the
  // input files, then the stem's three (its ".test" file included).
  std::vector<std::string> inputNames() const;
};

// Reads the arguments argv[1] .. argv[argc - 1] (argv[0] is not looked at).
// Each is compared, whole and case-sensitively, with the options; any other
// argument is an input file. An option that takes a value takes the next
// argument, whatever it looks like. As the last argument, -o names
// "ky.out" and -s gives 0.5, each with a notice, and -v is an input file.
// Errors, each ending the reading with its "Error: " line: a second stem,
// or an input file after a stem ("Error: Input files already opened"), -F
// or -f as the last argument ("Error: You must specify an input file after
// -F"), and an empty report name after -o ("Error: The report file name
// after -o is empty", to be reported before any file is read).
CommandLine readCommandLine(int argc, const char* const* argv);

#endif  // KYRN_DRIVER_COMMANDLINE_H_
