// Handling of unknown values ("?") in a run's events before it is learnt,
// as the run's handling_unknown_values_ setting asks.
#ifndef KYRN_PREPARATION_UNKNOWNVALUES_H_
#define KYRN_PREPARATION_UNKNOWNVALUES_H_

class EventSet;
class KyRun;

// Dispatches on run.handling_unknown_values_: UNKNOWN_PROGRAM_SELECTED and
// UNKNOWN_INSIDE_KY leave the events alone and return true. Estimation,
// removal and induction are not available yet: those settings, like any
// other code, change nothing and return false.
bool handleUnknownValues(KyRun& run, EventSet& positives, EventSet& negatives);

#endif  // KYRN_PREPARATION_UNKNOWNVALUES_H_
