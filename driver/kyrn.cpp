// The kyrn program: learns rules from the problem named on the command line
// and writes the report. See runProgram (driver/Program.h).
#include <iostream>
#include <new>

#include "driver/Program.h"
#include "driver/SignalCleanup.h"
#include "driver/StandardDescriptors.h"
#include "driver/StandardOutput.h"
#include "input/InputError.h"
#include "learner/AddressSpaceLimit.h"

int main(int argc, char** argv) {
  // Before any thread starts (learner/AddressSpaceLimit.h).
  capAllocationArenas();
  holdStandardDescriptors();
  installSignalCleanup();
  StandardOutputCheck output;
  int code = 0;
  try {
    code = runProgram(argc, argv);
  } catch (const InputFailure& failure) {
    code = reportInputFailure(failure, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // Unwinding has freed what the program held and removed a temporary
    // report file; an older report stays as it was.
    std::cout.flush();
    std::cerr << "Error: out of memory" << std::endl;
    code = 1;
  }
  // A run whose output did not all reach standard output has not succeeded.
  if (!output.finish() && code == 0) code = 1;
  return code;
}
