// The report: the problem restated in the input language, the learnt
// hypotheses and the test results. The program writes it once per
// invocation (once per fold with cross-validation), writeOutput then
// writeTestResults on one stream. Read back by the parser, a report gives
// the same problem, runs and rules.
#ifndef KYRN_DRIVER_REPORTWRITER_H_
#define KYRN_DRIVER_REPORTWRITER_H_

#include <ostream>

#include "learner/KyRun.h"
#include "representation/EventSet.h"
#include "testing/Tests.h"

// Writes the banner, the Description block with the input file names, the
// debugging block with the revision ids, then the domains (when the store
// has any), attributes, runs and tests (when the store has any) sections,
// with `showEvents` the events and tevents sections, and last the
// hypotheses blocks (with a note for each run that learning left without
// rules, unless -t kept the runs from learning). `events` and `tevents` are
// the training and testing events, `runs` the run group; the rest comes
// from the problem store and the command-line globals. The event sets are not changed; the run group
// only by the rule statistics the hypotheses blocks compute.
void writeOutput(std::ostream& out, EventSet& events, EventSet& tevents, KyRuns& runs,
                 bool showEvents);

// Runs the tests of `tests` on the testing events (the training events when
// there are none) and writes their reports inside one "(# " ... "#)" block
// comment. Nothing at all when `noTest` is set or `tests` is empty.
void writeTestResults(std::ostream& out, EventSet& events, EventSet& tevents, Tests& tests,
                      KyRuns& runs, bool noTest);

#endif  // KYRN_DRIVER_REPORTWRITER_H_
