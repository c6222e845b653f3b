// The hypotheses blocks that end the report: for every run that the input
// gave rules, an "Input_Hypotheses" block, then for every learnt run an
// "Output_Hypotheses" block with the cover, its statistics and times, and
// on request the eliminated rules, the alternative covers and the training
// events each rule covers. The blocks are input-language sections: read
// back, they give each run its hypotheses, its cover and its four counts.
#ifndef KYRN_DRIVER_HYPOTHESESBLOCKS_H_
#define KYRN_DRIVER_HYPOTHESESBLOCKS_H_

#include <ostream>

#include "learner/KyRun.h"
#include "representation/EventSet.h"

// Writes the input block of every run with input hypotheses, then the output
// block of every run whose cover holds rules, each pass in run-name order;
// a run in MODE_TEST, which is not learnt, gets one only when its cover is
// not its input hypotheses (same conditions in the same order): a cover
// given by an output_hypotheses block, which its tests take, is restated
// so. When `learnt` (the runs went through learning), a run not
// in MODE_TEST that has a consequent but no rules gets, in place of its
// output block, the comment line "# -- No rules learnt for run " and its
// name, then an empty line. `events` are the training events the covered-event lists
// are drawn from. Changes the runs only by the statistics the blocks show:
// every written rule's complexity (cx) and the rule sets' totals, and, for a
// run that holds value tables, the estimated selector statistics of its
// input hypotheses.
void writeHypothesesBlocks(std::ostream& out, const EventSet& events, KyRuns& runs,
                           bool learnt);

#endif  // KYRN_DRIVER_HYPOTHESESBLOCKS_H_
