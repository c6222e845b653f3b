// Handling of unknown values ("?") in a run's working events before it is
// learnt, as the run's handling_unknown_values_ setting asks: left alone,
// removed with their events, estimated from the run's value tables, or
// induced by rules learnt from the events (UnknownValueInduction.h). Only
// the two sets given are changed; nothing is printed.
#ifndef KYRN_PREPARATION_UNKNOWNVALUES_H_
#define KYRN_PREPARATION_UNKNOWNVALUES_H_

class EventSet;
class KyRun;
class RunWorkers;

// Dispatches on run.handling_unknown_values_:
//   UNKNOWN_PROGRAM_SELECTED, UNKNOWN_INSIDE_KY  nothing; true
//   UNKNOWN_ESTIMATE         estimateUnknownValues
//   UNKNOWN_REMOVE_EXAMPLES  removeExamplesWithUnknowns
//   UNKNOWN_INDUCTION        induceUnknownValues on the positives, then,
//                            when that succeeded, on the negatives (with
//                            `workers`)
// Returns the handler's result; false, changing nothing, for any other
// code. A failed induction on the negatives leaves the positives induced.
bool handleUnknownValues(KyRun& run, EventSet& positives, EventSet& negatives,
                         RunWorkers* workers = nullptr);

// Erases from both sets every event that is unknown on some attribute of
// its layout (events without the meta-values flag are kept unread; "N/A"
// and "*" are not unknown). The others keep their order. Returns true.
bool removeExamplesWithUnknowns(EventSet& positives, EventSet& negatives);

// Replaces unknown values by an estimate from the run's value tables,
// computed from the events' own class (the positive column for the
// positives, the negative column for the negatives):
//  - discrete attribute: the heaviest of its values and its "?" entry, the
//    lower index winning ties; a "?" winner, or no entry weighing more than
//    0, leaves "?";
//  - continuous or integer attribute: the weighted mean of the class's
//    known values (truncated toward zero for an integer attribute); "?"
//    stays when the class has none.
// Every event carrying the meta-values flag has it recomputed; events
// without it are passed over. The tables are read, not changed. Returns
// true.
bool estimateUnknownValues(const KyRun& run, EventSet& positives, EventSet& negatives);

#endif  // KYRN_PREPARATION_UNKNOWNVALUES_H_
