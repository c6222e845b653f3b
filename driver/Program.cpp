#include "driver/Program.h"

#include <iostream>

#include "driver/fileopen.h"
#include "input/ProblemStore.h"

SplitChoice chooseSplit(double optionRatio, double splitEvents) {
  if (optionRatio > 0.0 && optionRatio <= 1.0) return {true, optionRatio};
  if (splitEvents > 0.0 && splitEvents < 1.0) return {true, splitEvents};
  return {false, 0.0};
}

int runProgram(int argc, const char* const* argv) {
  if (!parseCommandLine(argc, argv, std::cout)) return 1;
  std::cout << "# -- Done Parsing" << '\n';
  if (events.empty() && tevents.empty()) {
    std::cout << "No training or testing events specified" << '\n';
    return 1;
  }
  // The layout in which the tests' ignore_events rules were read, before
  // discretization and attribute construction extend the problem's layout.
  SelectorPositions savedLayout = selectorPositions;
  (void)savedLayout;
  // Seeding, the split choice, the discretization and the choice of path
  // follow once the run group is part of the problem store.
  return 0;
}
