// The rule learner. A KyLearner holds nothing between calls: all state lives
// in the run and in the event sets it is given, so one object may serve any
// number of runs and run groups.
#ifndef KYRN_LEARNER_KYLEARNER_H_
#define KYRN_LEARNER_KYLEARNER_H_

#include <string>

#include "learner/KyRun.h"
#include "representation/EventSet.h"
#include "representation/RuleSet.h"
#include "representation/Types.h"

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

  // Cover post-processing.

  // Trims every rule's complex by `trim` against the positives (negatives
  // are not read) and empties its selector statistics. False at the first
  // rule that cannot be trimmed; the rules after it stay untrimmed.
  bool trimRules(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                 const TrimType& trim);
  // Sets every rule's p (positives covered by the rule less its exception;
  // the exception's own p gets those it takes away) and u (weight of the
  // positives no other rule of the set covers). False, changing nothing,
  // when either set is empty.
  bool countUniqueCoverage(RuleSet& rules, const EventSet& positives);
  // Orders the rules by descending p (of equal p the later first), then
  // moves rules whose unique coverage is below minimum_u_ (at least 1) to
  // the run's removed_rules_, one at a time from the end of the list, with
  // the unique coverage counted again after each; the last rule always
  // stays. Returns the size of removed_rules_, or -1 when either set is
  // empty.
  int truncateRuleSet(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                      KyRun& run);
  // Reduces `rules` (the run's cover) to a least complex minimal cover of
  // the positives: outside MODE_TF and below a minimum_q_percentage_ of 1.0,
  // the rules whose q lies below that share of the best q go first (not
  // when the best q is 0 or less); then Petrick's product over the distinct
  // coverage patterns, keeping at most max_alternatives_ partial covers (1
  // unless display_alternative_covers_). The least complex cover (the
  // first of equals) replaces `rules`, the others become the run's
  // alternative_covers_, and uncovered_positive_weight_ sums the positives
  // no rule covers. Nothing for fewer than 2 rules or no positives.
  void optimizeRuleSet(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                       KyRun& run);
};

// The module's revision-id text.
std::string learnerRevisionId();

#endif  // KYRN_LEARNER_KYLEARNER_H_
