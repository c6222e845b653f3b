// Running the whole program inside a test process.
#ifndef KYRN_TESTS_SUPPORT_PROGRAMRUN_H_
#define KYRN_TESTS_SUPPORT_PROGRAMRUN_H_

#include <string>
#include <vector>

// Runs the program on "kyrn" followed by `args`, from a fresh problem store
// and a fresh shuffle generator (as a new process starts), with standard
// output captured into `out`. Returns the program's exit code.
int runKyrn(const std::vector<std::string>& args, std::string& out);

// Runs the program as runKyrn does, on `text` as its only input file, read
// from memory. When the text begins with "#!", the rest of its first line (a
// comment to the input language) lists the options: -t, -nt, -events,
// -noevents and -s with its value; other words are ignored, so nothing is
// read from or written to a file. An input failure's message goes to `out`
// too. Returns the exit code. When `accept` is given, it is asked once the
// text is parsed, and a problem it refuses is not run (0 is returned). The
// fuzz target of the whole program and the replay of its corpus run inputs
// this way.
int runKyrnOnText(const std::string& text, std::string& out, bool (*accept)() = nullptr);

#endif  // KYRN_TESTS_SUPPORT_PROGRAMRUN_H_
