// Induction of unknown values: the unknown values ("?") of a run's working
// events are filled with values predicted by rules that the learner learns
// from the same events. For every attribute with unknown values, one
// temporary run group holds one run per candidate value; each run learns
// the class "attribute = value" (in MODE_TF, ambiguities ignored for
// learning, unknown values left alone by UNKNOWN_INSIDE_KY). An event
// unknown on the attribute takes the value of the first run, in run-name
// order, whose cover covers it.
#ifndef KYRN_PREPARATION_UNKNOWNVALUEINDUCTION_H_
#define KYRN_PREPARATION_UNKNOWNVALUEINDUCTION_H_

#include <vector>

class Attribute;
class EventSet;
class KyRun;
class KyRuns;
class RunWorkers;
class SelectorPositions;

// Fills the unknown values of `events` (the run's working positives or
// negatives) by induction: the attributes of attributesToInduce, each
// learnt (inductionRunGroup, learnNestedGroups on `events`: the runs of
// all side by side on `workers`, those of the group whose run is
// prepared, when they are concurrent, else each group on workers of its
// own; each keeping only its cover) from the values the events hold
// when the call starts, then filled one after another in attribute
// creation order (fillFromInductionRuns), so that a rule of a
// later attribute sees the values filled for an earlier one. The learning
// merges identical events of the set in place and reseeds the random
// generator. The run is only read. False, changing nothing, for an empty
// set; otherwise true, whatever the learning achieved. Nothing is printed.
bool induceUnknownValues(KyRun& run, EventSet& events, RunWorkers* workers = nullptr);

// The attributes of the first event's layout, except those the run ignores
// (ignore_attributes_ or ignore_names_), on which some event with the
// meta-values flag is unknown: in decreasing order of the summed weight of
// those events, of equal weights the later-created first.
std::vector<Attribute*> attributesToInduce(const KyRun& run, const EventSet& events);

// The run group that induces `attr`, its runs not yet learnt: one run per
// value of `attr` that the run's positive events hold (by the run's value
// tables: value indices of a discrete attribute, known values of a
// continuous or integer one, in ascending order), named by the value
// ("%i" of the index, "%f" of the number; of two numbers with the same name
// the larger stays). Each run's consequent is [attr = value] on `layout`;
// it learns in MODE_TF with TRIM_OPTIMAL, AMBIGUITY_IGNORE_FOR_LEARNING and
// UNKNOWN_INSIDE_KY, and ignores what the run ignores. The group has the
// default settings.
KyRuns inductionRunGroup(const KyRun& run, Attribute* attr, SelectorPositions* layout);

// Gives every event unknown on `attr` the value named by the first run of
// `group` (in run-name order, compared character by character) whose cover
// covers it ("?" never satisfying a selector, "*" always), and recomputes
// its meta-values flag; an event no cover covers stays unknown.
void fillFromInductionRuns(EventSet& events, Attribute* attr, const KyRuns& group);

#endif  // KYRN_PREPARATION_UNKNOWNVALUEINDUCTION_H_
