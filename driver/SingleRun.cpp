#include "driver/SingleRun.h"

#include <iostream>

#include "driver/EventSplit.h"
#include "driver/IgnoreEventsLayout.h"
#include "driver/ReportFile.h"
#include "driver/ReportReadBack.h"
#include "driver/ReportWriter.h"
#include "driver/fileopen.h"
#include "input/ProblemStore.h"
#include "learner/KyLearner.h"
#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "testing/Tests.h"

namespace {

// Learns every run from the training events, then gives the testing events
// the attributes that the run group's and every run's construction added.
void learnRuns() {
  KyLearner().learn(events, runs, true);
  runs.ci_.apply(tevents);
  for (auto& entry : runs) entry.second.ci_.apply(tevents);
}

// Brings every test's ignore_events rules from the layout they were read in
// to the layout the events carry now, which discretization and attribute
// construction may have extended.
void restoreIgnoreEvents(SelectorPositions& savedLayout) {
  // Nothing to take the current layout from when subsampling emptied both
  // event sets; the rules then stay as they were read.
  if (events.empty() && tevents.empty()) return;
  SelectorPositions* layout =
      (!events.empty() ? events.front() : tevents.front()).getSelectorPositions();
  bringIgnoreEventsToLayout(tests, &savedLayout, layout);
}

// The report of the problem and the learnt rules, then the test results.
void writeReport(std::ostream& report) {
  writeOutput(report, events, tevents, runs, showEvents);
  writeTestResults(report, events, tevents, tests, runs, noTest);
}

}  // namespace

int runSingleRunPath(const SplitChoice& split, SelectorPositions& savedLayout,
                     const std::string& reportName) {
  // Testing events given in the input take precedence over a split.
  if (split.split && tevents.empty() && !splitTrainingEvents(events, tevents, split.ratio)) {
    std::cout << "The training events to testing events ratio is too small" << '\n';
    return 1;
  }
  subsampleEvents(events, runs.events_percentage_);
  subsampleEvents(tevents, runs.testing_events_percentage_);
  std::cout << "# -- Number of Events: " << events.size() << '\n'
            << "# -- Number of Testing Events: " << tevents.size() << '\n';
  if (!testOnly) learnRuns();
  restoreIgnoreEvents(savedLayout);
  // Made only now: while the runs learn, nothing lies beside the target.
  std::cout << "# Creating file " << reportName << '\n';
  ReportFile report(reportName);
  writeReport(report.stream());
  if (!report.commit()) return 1;
  warnNotReadBack(std::cerr, runs);
  return 0;
}
