// Free functions of the learner: number texts, duplicate rules, merging of
// identical events, ambiguity handling, value tables, and moving events and
// rules between the problem's layout and a run's own layout. What a run
// group computes once for its runs has headers of its own: the order of
// its events' merge keys (SplitMergeOrder.h) and its value tables
// (GroupValueTotals.h).
#ifndef KYRN_LEARNER_KYFUNCTION_H_
#define KYRN_LEARNER_KYFUNCTION_H_

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "representation/EventSet.h"
#include "representation/RuleSet.h"
#include "representation/SelectorPositions.h"
#include "representation/ValueDistribution.h"

class KyRun;
class SplitMergeOrder;

// "%i" of the value, e.g. "-12".
std::string toString(int value);
// "%f" of the value, e.g. "0.500000"; the whole text however long.
std::string toString(double value);

// Of every group of equal rules (equal complexes and exception parts) only
// the last stays, in its place. Time linear in the rules (and in their
// storage): rules are compared only with rules of the same content hash;
// a set of at most eight rules, or one whose bit vectors on one layout
// differ in length, is compared pair by pair.
void removeDuplicateRules(RuleSet& rules);

// Merges the events with the same merge key (Event::toString(true, true):
// episode, values and significance) into the first of them, whose weight
// becomes the sum of theirs; it keeps every other field of the first. The
// set is left in ascending key order.
void mergeIdenticalEvents(EventSet& events);

// Whether two events on one layout cannot be told apart, so that one
// positive and one negative make an ambiguity: Event::matches holds, and on
// every attribute "?" meets "?" only and "N/A" meets "N/A" only, since an
// unknown or inapplicable value says nothing about the other event's value;
// "*" (any value) meets every value. Events without meta values compare
// as Event::matches has them.
bool isAmbiguousPair(const Event& a, const Event& b);

// Treats the positives that match negatives (isAmbiguousPair, called with
// the positive first) as the run's ambiguity_ says:
//   AMBIGUITY_IGNORE_FOR_LEARNING  merge both sets, then drop each ambiguous
//                                  positive with its first matching negative
//   AMBIGUITY_INCLUDE_IN_POS       merge, then drop every negative matching a positive
//   AMBIGUITY_INCLUDE_IN_NEG       merge, then drop every positive matching a negative
//   AMBIGUITY_DO_NOT_CHECK         nothing
//   AMBIGUITY_INCLUDE_IN_MAJORITY  resolveAmbiguitiesByMajority, no merge
//   AMBIGUITY_DISPLAY              displayAmbiguities, no merge, no change
// Any other code merges both sets and changes nothing else. Sets already
// merged by the split (run.events_merged_) are not merged again.
void handleAmbiguities(EventSet& positives, EventSet& negatives, const KyRun& run);

// Whether handleAmbiguities merges the sets of the run (by its code): for
// every code but AMBIGUITY_DO_NOT_CHECK, AMBIGUITY_INCLUDE_IN_MAJORITY and
// AMBIGUITY_DISPLAY. Then handleAmbiguities, called again on the sets it
// left with the positives reordered and nothing else changed, gives them
// back as it left them: merging puts the events in ascending key order, no
// two alike, and the codes that remove ambiguities leave no positive
// matching a negative.
bool handleAmbiguitiesMerges(const KyRun& run);

// For each ambiguous positive: when the matching positives weigh less than
// the matching negatives, every positive matching it goes; otherwise (ties
// included) every negative matching it goes.
void resolveAmbiguitiesByMajority(EventSet& positives, EventSet& negatives);

// Lists the ambiguous pairs inside "(#" ... "#)": "Detected ambuguities:",
// each ambiguous positive followed by "  : " and its matching negatives
// indented by four blanks, then "Total: <pairs> ambiguities.". Nothing when
// there is no pair; the sets are not changed.
void displayAmbiguities(const EventSet& positives, const EventSet& negatives,
                        std::ostream& out = std::cout);

// Builds the run's value tables from its events: per attribute of the first
// positive's layout, the positive and negative weight of every value (and of
// "?", "N/A", "*"), and the totals P and N. With no positive the tables stay
// empty (only N is summed). Returns true.
bool computeValueDistributions(const EventSet& positives, const EventSet& negatives,
                               ValueDistribution& discreteDistribution,
                               NumericValueDistribution& numericDistribution, unsigned& P,
                               unsigned& N);

// Copies the numeric value tables `from` into `to` (emptied first), as
// assignment copies them, taking the entries' storage from tables given
// back (giveBackNumericTables) when there is some.
void copyNumericTables(const NumericValueDistribution& from, NumericValueDistribution& to);
// Empties `tables`, keeping their entries' storage in the calling thread's
// caches (ThreadCaches), where they have room, for the numeric tables this
// thread makes next (a run's tables are made and given up over and over in
// unknown-value induction). Allocates nothing.
void giveBackNumericTables(NumericValueDistribution& tables);

// Lowers the positive halves of the tables by each event's weight at the
// entries computeValueDistributions added it to (a numeric value without an
// entry is passed over). A count never falls below 0: an event taken out
// twice leaves 0, not a wrapped-around count.
void removeCoveredPositives(const std::vector<const Event*>& events,
                            ValueDistribution& discreteDistribution,
                            NumericValueDistribution& numericDistribution);

// Selects the run's events and splits them: the run's layout becomes the
// first event's layout without the output attributes (filled from the
// consequent's selectors when empty); an event takes part when it has a
// specific value on every output attribute, is covered by no ignore-events
// rule and lies in the model (when the model has selectors); a copy, without
// the output attributes and without the storage that no attribute of the
// layout holds (a place left by an attribute taken out of the layout), laid
// out on the run's layout, goes to the positives when the consequent covers
// it and to the negatives otherwise.
// False when the input is empty (the outputs untouched) or either output
// set is empty.
bool splitEventsForRun(const EventSet& events, EventSet& positives, EventSet& negatives,
                       KyRun& run);

// splitEventsForRun, with the positives and the negatives then merged as
// mergeIdenticalEvents merges them, in one pass, when `order` was built
// from `events` for the run's one output attribute (run.events_merged_
// then tells that, so that handleAmbiguities merges them no more); else
// splitEventsForRun alone. Either way, when one of the sets would be empty
// both are left empty (nothing is learnt from them).
bool splitMergedEventsForRun(const EventSet& events, const SplitMergeOrder& order,
                             EventSet& positives, EventSet& negatives, KyRun& run);

// The run's one output attribute (output_attributes_, or the one attribute
// its consequent constrains when none are given); null when it has none or
// several.
const Attribute* singleOutputAttribute(const KyRun& run);

// Takes the output, ignored (by name or by attribute) attributes out of
// every event and rebuilds the run's layout without them. False, changing
// nothing, when either set is empty or the run ignores nothing.
bool removeIgnoredAttributes(EventSet& positives, EventSet& negatives, KyRun& run);

// Widens rules learnt on `ruleLayout` to `fullLayout`: every attribute of
// the full layout missing from the rule layout gets an unconstrained
// selector in every rule (and in its exception part) and, unless it is an
// output attribute, joins the run's ignore_attributes_; storage that the
// full layout keeps for no attribute (and the rule layout does not keep
// alike) gets an unconstrained place too; then every rule is laid out on
// `fullLayout`. False, changing nothing, when a layout is
// missing, the set has no rules, or the full layout holds another attribute
// of the same name as one of the rule layout.
bool restoreRuleSetAttributes(RuleSet& rules, KyRun& run, SelectorPositions* ruleLayout,
                              SelectorPositions* fullLayout);

// restoreRuleSetAttributes on the run's cover, input hypotheses, removed
// rules, ignore-events rules and alternative covers, then lays the
// consequent out on `fullLayout`. False, changing nothing, when a layout is
// missing or both the cover and the input hypotheses are empty.
bool restoreRunAttributes(KyRun& run, SelectorPositions* ruleLayout,
                          SelectorPositions* fullLayout);

// Cover post-processing: selector tuning and subsumption.

// Tunes every rule of `rules` (a star or a cover) against the run's value
// tables: the full pair with q and MaxQ, or with `onNewPositives` the
// uncovered pair with npq and MaxNewPositivesQ. Per rule, every selector
// whose own quality Q(w) is below 1.0 moves its numeric bounds (at most
// continuous_optimization_probe_ table entries per direction) or adds and
// removes discrete values, as long as its own quality does not fall; a
// selector left admitting all or no values becomes unconstrained. A rule
// so left without any condition is deleted (it would cover every event).
// A selector that is consistent or better than its rule is proposed as a
// one-selector rule. Then selectors are dropped, in layout order while the
// rule keeps two, when the rule without one, counted over the events, is
// at least as good as the rule counted the same way. A rule then covering
// no positive is deleted; the others leave with their statistics reset.
// Finally the rules as they were and the proposed rules are put in front
// and duplicates removed (the later of equal rules stays). False, changing
// nothing, for no rules, MODE_TF, or empty chosen tables.
bool optimizeContinuousRanges(RuleSet& rules, const EventSet& positives,
                              const EventSet& negatives, KyRun& run,
                              const EventSetPtr* uncoveredPositives, bool onNewPositives);

// Moves (a copy of) every rule that another rule of the set subsumes to the
// end of `removed`, walking in order; of two equal rules the earlier moves.
// A rule without any condition covers every negative, so its quality is
// never positive: it subsumes no rule whose quality q, counted over
// `positives` and `negatives` under the run's totals and w, is positive.
// True when a rule moved; a set of one rule is left alone.
bool moveSubsumedRules(RuleSet& rules, RuleSet& removed, const EventSet& positives,
                       const EventSet& negatives, const KyRun& run);

// The module's revision-id text.
std::string kyfunctionRevisionId();

#endif  // KYRN_LEARNER_KYFUNCTION_H_
