// The kyrn program: learns rules from the problem named on the command line
// and writes the report. See runProgram (driver/Program.h).
#include <iostream>

#include "driver/Program.h"
#include "input/InputError.h"

int main(int argc, char** argv) {
  try {
    return runProgram(argc, argv);
  } catch (const InputFailure& failure) {
    return reportInputFailure(failure, std::cout, std::cerr);
  }
}
