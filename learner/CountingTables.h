// Packed copies of the events a run is learnt from, which the criteria
// count over instead of the events themselves (see PackedEvents), and the
// running sums of the run's numeric value table for their estimates. While
// KyLearner::learnRun covers the positives it holds one set of tables in the
// run; a table serves only the very event set or list it was made from, and
// only while that still holds what the table holds.
//
// Star generation reorders the negatives (it exchanges a pair for every
// star) through exchangeNegatives, which exchanges the table's rows as
// well, so that the rows stand in the set's order for its search of the
// nearest negative and every row points to its place in the set.
#ifndef KYRN_LEARNER_COUNTINGTABLES_H_
#define KYRN_LEARNER_COUNTINGTABLES_H_

#include <cstddef>
#include <utility>
#include <vector>

#include "learner/RulePreparations.h"
#include "representation/EventSet.h"
#include "representation/NumericValueSums.h"
#include "representation/PackedEvents.h"
#include "representation/PreparedCoverage.h"

struct CountingTables {
  const EventSet* positives = nullptr;
  PackedEvents packedPositives;
  const EventSet* negatives = nullptr;
  PackedEvents packedNegatives;
  const EventSetPtr* uncovered = nullptr;
  PackedEvents packedUncovered;
  // Of the run's numeric value table (numeric_value_distribution_), which
  // does not change while the tables serve, and of its table of the
  // uncovered positives, brought up to it whenever that one changes.
  NumericValueSums numericSums;
  NumericValueSums uncoveredNumericSums;
  // Working space of the criteria's counts, prepared for one count at a
  // time, so that its storage serves every count.
  PreparedCoverage coverage;
  // The rules' preparations while a star is generated, which its counts
  // and its search of the negatives share.
  RulePreparations preparations;
  // Working space of star generation's search of the nearest negative:
  // one match degree per negative, its storage kept from star to star.
  std::vector<double> degrees;

  // Makes the tables of `positives`, `negatives` and `uncovered`, which
  // must outlive the tables' use; the negatives change from here on only
  // through exchangeNegatives.
  void assign(const EventSet& positives_in, const EventSet& negatives_in,
              const EventSetPtr& uncovered_in) {
    positives = &positives_in;
    packedPositives.assign(positives_in);
    negatives = &negatives_in;
    packedNegatives.assign(negatives_in);
    uncovered = &uncovered_in;
    packedUncovered.assign(uncovered_in);
  }

  // The table of `events`, or null when there is none for it.
  const PackedEvents* forPositives(const EventSet& events) const {
    return &events == positives && packedPositives.size() == events.size() ? &packedPositives
                                                                           : nullptr;
  }
  // Its rows are in the set's order while the set is reordered only
  // through exchangeNegatives.
  const PackedEvents* forNegatives(const EventSet& events) const {
    return &events == negatives && packedNegatives.size() == events.size() ? &packedNegatives
                                                                           : nullptr;
  }
  // Exchanges negatives i and j of `events`, and the rows of their table
  // when it has one.
  void exchangeNegatives(EventSet& events, size_t i, size_t j) {
    std::swap(events[i], events[j]);
    if (forNegatives(events) != nullptr) packedNegatives.exchangeEvents(i, j);
  }
  // The sums of `distribution`, or null when there are none for it.
  const NumericValueSums* sumsOf(const NumericValueDistribution& distribution) const {
    if (numericSums.of(distribution)) return &numericSums;
    if (uncoveredNumericSums.of(distribution)) return &uncoveredNumericSums;
    return nullptr;
  }
  const PackedEvents* forUncovered(const EventSetPtr* events) const {
    return events != nullptr && events == uncovered && packedUncovered.size() == events->size()
               ? &packedUncovered
               : nullptr;
  }
};

// A run's reference to the tables of the learning under way. Copying a run
// does not copy it: a copy has no tables.
class CountingTablesRef {
 public:
  CountingTablesRef() = default;
  CountingTablesRef(const CountingTablesRef&) {}
  CountingTablesRef& operator=(const CountingTablesRef&) { return *this; }

  const CountingTables* get() const { return tables_; }
  CountingTables* get() { return tables_; }
  void set(CountingTables* tables) { tables_ = tables; }

 private:
  CountingTables* tables_ = nullptr;
};

// The complex a count tests events against: the working one of `tables`
// when there are tables, else `local`.
inline PreparedCoverage& workingCoverage(CountingTables* tables, PreparedCoverage& local) {
  return tables != nullptr ? tables->coverage : local;
}

#endif  // KYRN_LEARNER_COUNTINGTABLES_H_
