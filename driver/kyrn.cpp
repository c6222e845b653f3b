// The kyrn program: learns rules from the problem named on the command line
// and writes the report. See runProgram (driver/Program.h).
#include <iostream>

#include "driver/Program.h"
#include "driver/StandardOutput.h"
#include "input/InputError.h"

int main(int argc, char** argv) {
  StandardOutputCheck output;
  int code = 0;
  try {
    code = runProgram(argc, argv);
  } catch (const InputFailure& failure) {
    code = reportInputFailure(failure, std::cout, std::cerr);
  }
  // A run whose output did not all reach standard output has not succeeded.
  if (!output.finish() && code == 0) code = 1;
  return code;
}
