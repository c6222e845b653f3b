// Running tests: the table runs its tests in name order, each one timed on
// covers completed from the input hypotheses, with its ignore-events rules
// brought to the layout of the events under test.
#include <ctime>
#include <iostream>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "representation/ProcessorTime.h"
#include "testing/Tests.h"

namespace {

// The processor time this thread used so far, in milliseconds: other
// threads may be learning while a test runs.
long processorMilliseconds() { return static_cast<long>(threadProcessorMilliseconds()); }

}  // namespace

void Test::run(EventSet& events, KyRuns& runs, EventSet& trainingEvents) {
  const long cpuStart = processorMilliseconds();
  const std::time_t wallStart = std::time(nullptr);

  // Runs whose learning was skipped are tested with the hypotheses the
  // input gave them; the copy stays in the group.
  for (auto& entry : runs) {
    KyRun& r = entry.second;
    if (r.cover_.empty() && !r.input_hypotheses_.empty()) r.cover_ = r.input_hypotheses_;
  }

  // The ignore-events rules name the attributes of the parsed layout; the
  // events under test may carry more (attribute construction). Without
  // events there is no layout to bring them to, and nothing is tested.
  if (!ignore_events_.empty() && !events.empty()) {
    KyRun scratch;
    restoreRuleSetAttributes(ignore_events_, scratch,
                             ignore_events_.front().getComplex().getSelectorPositions(),
                             events.front().getSelectorPositions());
  }

  if (method_ == TEST_OPAL_P) {
    runOpalP(events, runs);
  } else {
    classifyEvents(events, runs, trainingEvents);
  }

  cpuSeconds = static_cast<int32_t>((processorMilliseconds() - cpuStart) * 0.001);
  wallSeconds = static_cast<int32_t>(std::difftime(std::time(nullptr), wallStart));
}

void Tests::runAll(EventSet& events, KyRuns& runs, std::ostream& out,
                   EventSet& trainingEvents) {
  for (auto& entry : *this) {
    std::cout << "# -- Testing: " << entry.second.getName() << std::endl;
    entry.second.run(events, runs, trainingEvents);
    out << entry.second << std::endl;
    std::cout << "#-- end testing" << std::endl;
  }
}
