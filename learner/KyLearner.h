// The rule learner. A KyLearner holds nothing between calls: all state lives
// in the run and in the event sets it is given, so one object may serve any
// number of runs and run groups.
#ifndef KYRN_LEARNER_KYLEARNER_H_
#define KYRN_LEARNER_KYLEARNER_H_

#include <string>

#include "learner/KyRun.h"
#include "representation/EventSet.h"

class KyLearner {
 public:
  KyLearner() = default;

  // Makes the run's settings consistent and complete before it learns:
  //  - exceptions_ in MODE_TF switches the run to MODE_PD;
  //  - a rule_improvement_np_coverage_probe_ of 0 becomes 1;
  //  - an empty LEF receives the default criteria of the mode in force; a
  //    given LEF_partial_star_ in MODE_PD without a Q criterion gets
  //    MaxNewPositivesQ 1.0 appended, a given LEF_star_ without
  //    MaxNewPositives gets MaxNewPositives 1.0 appended (any mode); a given
  //    LEF_sort_ stays as it is;
  //  - optimize_ranges_on_new_positives_ becomes true;
  //  - the value tables, their uncovered copies and P and N are rebuilt from
  //    the events.
  // Calling it again changes only the tables. Returns true.
  bool setDefaultLEFs(const EventSet& positives, const EventSet& negatives, KyRun& run);
};

// The module's revision-id text.
std::string learnerRevisionId();

#endif  // KYRN_LEARNER_KYLEARNER_H_
