// The value tables of a run group's events, counted once for all the runs
// of one output attribute, and a run's tables made from them instead of
// counted from its own events. Built and read beside the counting of the
// tables themselves (ValueDistributions.cpp).
//
//   GroupValueTotals totals;
//   totals.build(groupEvents, output);   // false: not usable, never wrong
//   computeValueDistributions(positives, negatives, totals, discrete, numeric, P, N);
#ifndef KYRN_LEARNER_GROUPVALUETOTALS_H_
#define KYRN_LEARNER_GROUPVALUETOTALS_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "representation/EventSet.h"
#include "representation/ValueDistribution.h"

// The value tables of the events of a group that its runs of one output
// attribute split (those holding a value of it that is not "?", "N/A" or
// "*"), every weight in the negative halves, without that attribute:
// counted once and read, shared, by those runs, each moving its positives'
// weights across instead of counting all its events.
class GroupValueTotals {
 public:
  // Counts `events` for runs whose one output attribute is `output`; false
  // (and not usable) when they cannot serve: events on several layouts, an
  // event weighing less than 1, a number that is not a number, 0.0 and
  // -0.0 held by one attribute, or two numbers of one attribute that write
  // the same merge key (their events would merge as equal).
  bool build(const EventSet& events, const Attribute* output);

 private:
  friend bool computeValueDistributions(const EventSet& positives, const EventSet& negatives,
                                        const GroupValueTotals& totals,
                                        ValueDistribution& discreteDistribution,
                                        NumericValueDistribution& numericDistribution,
                                        unsigned& P, unsigned& N);
  bool usable_ = false;
  uint64_t total_ = 0;  // the summed weight
  ValueDistribution discrete_;
  // Per attribute with numbers, each number and its weight, ascending.
  std::vector<std::pair<Attribute*, std::vector<std::pair<double, unsigned>>>> numeric_;
};

// computeValueDistributions (kyfunction.h) for a run of the group `totals`
// counted: the same tables, made from the totals and the positives alone
// when the run's events are the group's (a layout of the same attributes,
// the same summed weight), else counted.
bool computeValueDistributions(const EventSet& positives, const EventSet& negatives,
                               const GroupValueTotals& totals,
                               ValueDistribution& discreteDistribution,
                               NumericValueDistribution& numericDistribution, unsigned& P,
                               unsigned& N);

#endif  // KYRN_LEARNER_GROUPVALUETOTALS_H_
