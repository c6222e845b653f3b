#include "driver/Program.h"

#include <cstddef>
#include <ctime>
#include <iostream>

#include "driver/CommandLine.h"
#include "driver/CrossValidation.h"
#include "driver/ReportCheck.h"
#include "driver/SingleRun.h"
#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "preparation/ContinuousDiscretization.h"
#include "representation/Random.h"

namespace {

// Seeds the random generator once with the run group's seed; under -r the
// seed is first replaced by the current time, so the report shows it.
void seedRandomGenerator() {
  if (seedFromClock) runs.random_seed_ = static_cast<int32_t>(std::time(nullptr));
  setRandomSeed(static_cast<unsigned>(runs.random_seed_));
}

// Discretizes the continuous attributes of the problem store for which the
// input asks for it; the tests' ignore_events rules follow the layout, and
// the report learns which attribute each discretized one replaced.
void discretizeProblem() {
  DiscretizationProblem problem{domains, attributes, selectorPositions, events, tevents,
                                runs,    chimergeRequests, {}};
  for (auto& entry : tests) problem.otherRules.push_back(&entry.second.getIgnoreEvents());
  for (const DiscretizedAttribute& pair : discretizeContinuousAttributes(problem, std::cout)) {
    discretizedAttributes[pair.discretized] = pair.continuous;
  }
}

}  // namespace

SplitChoice chooseSplit(double optionRatio, double splitEvents) {
  if (optionRatio > 0.0 && optionRatio <= 1.0) return {true, optionRatio};
  if (splitEvents > 0.0 && splitEvents < 1.0) return {true, splitEvents};
  return {false, 0.0};
}

int runProgram(int argc, const char* const* argv) {
  const CommandLine commandLine = readCommandLine(argc, argv);
  // A command line that stops early writes no report.
  ReportCheck reportCheck(commandLine.complete() ? commandLine.reportName : std::string());
  if (!readProblemFiles(commandLine, std::cout, std::cerr, &reportCheck)) return 1;
  return runParsedProblem(commandLine.reportName);
}

int runParsedProblem(const std::string& reportName) {
  std::cout << "# -- Done Parsing" << '\n';
  if (events.empty() && tevents.empty()) {
    std::cout << "No training or testing events specified" << '\n';
    return 1;
  }
  // Every fold must have an event to test; with more folds than events each
  // fold would test on its own training events.
  const std::size_t numEvents = events.size() + tevents.size();
  if (takesCrossValidationPath(runs) &&
      static_cast<std::size_t>(runs.cross_validation_) > numEvents) {
    std::cout << "The number of cross-validation folds (" << runs.cross_validation_
              << ") is larger than the number of events (" << numEvents << ")" << '\n';
    return 1;
  }
  seedRandomGenerator();
  const SplitChoice split = chooseSplit(splitRatio, runs.split_events_);
  discretizeProblem();
  // The layout the tests' ignore_events rules lie on (discretization brought
  // them to its layout), before attribute construction extends it.
  SelectorPositions savedLayout = selectorPositions;
  if (takesCrossValidationPath(runs)) return runCrossValidationPath(savedLayout, reportName);
  return runSingleRunPath(split, savedLayout, reportName);
}
