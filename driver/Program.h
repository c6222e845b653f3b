// The run sequence of one invocation: read the command line and the
// problem, check and seed, discretize, then learn, test and report along the
// single-run path or the cross-validation path.
#ifndef KYRN_DRIVER_PROGRAM_H_
#define KYRN_DRIVER_PROGRAM_H_

#include <string>

// Whether and how far the single-run path splits the training events.
struct SplitChoice {
  bool split;    // move part of the training events to the testing events
  double ratio;  // the fraction kept for training; meaningful when split
};

// The split of an invocation: the -s ratio when 0 < optionRatio <= 1, else
// the run group's split_events when 0 < splitEvents < 1, else none.
SplitChoice chooseSplit(double optionRatio, double splitEvents);

// Runs the program on the process arguments and returns its exit code: 0
// after a complete run, 1 when the command line or the problem stops it
// (usage screen, command-line error, no events, more cross-validation
// folds than events, a split that leaves too few training events, a report
// file not written whole). Progress and messages
// go to standard output. Input errors throw InputFailure
// (input/InputError.h). The arguments are read once (readCommandLine); the
// report file of the single-run path is checked as the first event table
// begins (ReportCheck), and one that cannot be created terminates the
// process abnormally there, before the events are read. The report file
// itself is made only when the report is written.
int runProgram(int argc, const char* const* argv);

// The part of runProgram after the command line: runs the problem that the
// problem store and the option globals hold (as readProblemFiles left them)
// and returns the exit code as runProgram does. `reportName` is the report
// file of the single-run path (the command line's -o); empty, the report
// goes to standard output.
int runParsedProblem(const std::string& reportName);

#endif  // KYRN_DRIVER_PROGRAM_H_
