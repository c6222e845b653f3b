#include "driver/Program.h"

#include <ctime>
#include <iostream>

#include "driver/CrossValidation.h"
#include "driver/SingleRun.h"
#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "representation/Random.h"

namespace {

// Seeds the random generator once with the run group's seed; under -r the
// seed is first replaced by the current time, so the report shows it.
void seedRandomGenerator() {
  if (seedFromClock) runs.random_seed_ = static_cast<int32_t>(std::time(nullptr));
  setRandomSeed(static_cast<unsigned>(runs.random_seed_));
}

// Discretizes the continuous attributes for which the input asks for it.
void discretizeContinuousAttributes() {
  // To come with ChiMerge discretization (data preparation).
}

}  // namespace

SplitChoice chooseSplit(double optionRatio, double splitEvents) {
  if (optionRatio > 0.0 && optionRatio <= 1.0) return {true, optionRatio};
  if (splitEvents > 0.0 && splitEvents < 1.0) return {true, splitEvents};
  return {false, 0.0};
}

int runProgram(int argc, const char* const* argv) {
  if (!parseCommandLine(argc, argv, std::cout)) return 1;
  return runParsedProblem();
}

int runParsedProblem() {
  std::cout << "# -- Done Parsing" << '\n';
  if (events.empty() && tevents.empty()) {
    std::cout << "No training or testing events specified" << '\n';
    return 1;
  }
  // The layout in which the tests' ignore_events rules were read, before
  // discretization and attribute construction extend the problem's layout.
  SelectorPositions savedLayout = selectorPositions;
  seedRandomGenerator();
  const SplitChoice split = chooseSplit(splitRatio, runs.split_events_);
  discretizeContinuousAttributes();
  if (runs.cross_validation_ >= 1) return runCrossValidationPath(savedLayout);
  return runSingleRunPath(split, savedLayout);
}
