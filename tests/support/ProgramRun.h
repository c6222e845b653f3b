// Running the whole program inside a test process.
#ifndef KYRN_TESTS_SUPPORT_PROGRAMRUN_H_
#define KYRN_TESTS_SUPPORT_PROGRAMRUN_H_

#include <string>
#include <vector>

// Runs the program on "kyrn" followed by `args`, from a fresh problem store
// and a fresh shuffle generator (as a new process starts), with standard
// output captured into `out`. Returns the program's exit code.
int runKyrn(const std::vector<std::string>& args, std::string& out);

#endif  // KYRN_TESTS_SUPPORT_PROGRAMRUN_H_
