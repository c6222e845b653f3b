// The parameters, working data and results of one learning run (KyRun) and
// the run group (KyRuns).
//
// A default-constructed KyRun carries every learning default, so a run that
// names no option learns with the values below. The input language fills
// the option members, the learner fills the working data and the results,
// and the report, the tests, data preparation and attribute construction
// read them. Both classes are plain value classes: copying a run copies
// every member, its LEFs (new criterion objects) and its CI (cloned
// methods) included.
//
// Complexes, rules and events of a run point to a SelectorPositions layout
// they do not own: the problem's layout, the run's own selector_positions_,
// or the layout of the events.
#ifndef KYRN_LEARNER_KYRUN_H_
#define KYRN_LEARNER_KYRUN_H_

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "construction/CI.h"
#include "learner/CountingTables.h"
#include "learner/LEF.h"
#include "representation/Attribute.h"
#include "representation/Complex.h"
#include "representation/RuleSet.h"
#include "representation/SelectorPositions.h"
#include "representation/Types.h"
#include "representation/ValueDistribution.h"

// The learning mode of a run; a run in MODE_TEST is not learnt.
typedef uint8_t LearningMode;
enum : LearningMode { MODE_PD = 0, MODE_ATF = 1, MODE_TF = 2, MODE_TEST = 3 };

// How the covering loop picks its seed.
typedef uint8_t LearnRulesMode;
enum : LearnRulesMode { LEARN_RULES_STANDARD = 0, LEARN_RULES_MULTI_SEED = 1 };

// The attribute-quality measure of attribute selection.
typedef uint8_t AttributeSelectionMethod;
enum : AttributeSelectionMethod {
  ATTRIBUTE_SELECTION_NONE = 0,
  ATTRIBUTE_SELECTION_PROMISE = 1,
  ATTRIBUTE_SELECTION_GAIN_RATIO = 2
};

// Attributes visited in creation order.
typedef std::set<Attribute*, AttributePtrLessPredicate> AttributeSet;

// Attribute -> discriminatory power, in creation order.
typedef std::map<const Attribute*, double, AttributePtrLessPredicate> AttributePowers;

// The seven complexity weights, indexed by the COMPLEXITY_* constants.
typedef std::array<int32_t, 7> ComplexityWeights;

class KyRun {
 public:
  // Every member at its default; the name is "Default Run".
  KyRun();
  KyRun(const KyRun&) = default;
  KyRun& operator=(const KyRun&) = default;
  ~KyRun() = default;

  // Writes the run's learning parameters as run options of the input
  // language, in the form the report restates a run in (learner/
  // KyRunPrint.cpp). A run in MODE_TEST stops after its mode line. Doubles
  // take the stream's current format, which the echo never changes.
  void print(std::ostream& out) const;

  // Options (named by their input keyword).
  std::string name_;            // the key in the run group
  Complex consequent_;          // events it covers are the run's positives
  Complex model_;               // restricts the run to the events it covers, when it has selectors
  int32_t seed_;                // random seed; the learner copies the group's seed here
  RuleSet ignore_events_;       // events covered by any of these rules take no part
  AmbiguityHandling ambiguity_; // AMBIGUITY_* (default AMBIGUITY_INCLUDE_IN_POS)
  LearningMode mode_;           // MODE_* (default MODE_ATF)
  TrimType trim_;               // TRIM_* (default TRIM_OPTIMAL)
  int32_t maxstar_;             // size partial stars are cut to
  int32_t maxrule_;             // size each complete star is cut to
  LEF LEF_partial_star_;        // ranks partial stars during star generation
  LEF LEF_star_;                // cuts each complete star to maxrule_
  LEF LEF_sort_;                // orders the final cover
  bool exceptions_;             // with MODE_TF, learning switches to MODE_PD
  bool display_selectors_coverage_;
  bool display_values_coverage_;
  bool display_events_covered_;
  bool display_alternative_covers_;
  uint32_t max_alternatives_;   // cap on the minimal covers kept
  int32_t additional_stars_;    // stars from random seeds once all positives are covered
  uint32_t number_of_seeds_;    // candidate seeds per star in LEARN_RULES_MULTI_SEED
  LearnRulesMode learn_rules_mode_;
  bool optimize_ruleset_;       // range optimisation of stars and cover (not in MODE_TF)
  bool truncate_;               // MODE_TF: truncate rules of small unique coverage
  double minimum_q_percentage_;
  int32_t minimum_u_;
  double rule_improvement_np_coverage_percentage_;
  int32_t rule_improvement_np_coverage_probe_;
  double w_;                    // weight w of the rule quality Q(w)
  double negatives_percentage_; // extension budget as a fraction of the negatives
  int32_t continuous_optimization_probe_;
  bool optimize_ranges_on_new_positives_;  // working data, set by the default LEFs
  CI ci_;                       // the run's attribute construction
  RuleSet input_hypotheses_;    // rules given in the input
  std::set<std::string> ignore_names_;     // ignored names
  AttributeSet ignore_attributes_;         // ignored attributes
  AttributeSet output_attributes_;         // class attributes (working data)
  ComplexityWeights complexity_weights_;   // 4, 10, 2, 2, 1, 1, 2

  // Working data.
  SelectorPositions selector_positions_;   // the run's own layout
  ValueDistribution value_distribution_;
  NumericValueDistribution numeric_value_distribution_;
  ValueDistribution uncovered_value_distribution_;
  NumericValueDistribution uncovered_numeric_value_distribution_;
  CountingTablesRef counting_tables_;      // while learnRun covers the positives
  // The split gave the positives and negatives merged already
  // (splitMergedEventsForRun); their first treatment clears it.
  bool events_merged_ = false;
  // The powers of the layout's attributes as they stood when the run's
  // preparation ended, which star generation weighs the attributes by
  // while the run is covered; empty otherwise (the attributes' own count).
  AttributePowers attribute_powers_;

  // Results.
  RuleSet cover_;
  std::vector<RuleSet> alternative_covers_;
  uint32_t uncovered_positive_weight_;
  RuleSet removed_rules_;
  uint32_t total_positive_weight_;  // P
  uint32_t total_negative_weight_;  // N
  int32_t num_positives_;
  int32_t num_negatives_;
  double average_star_size_;
  int32_t num_stars_;
  double cpu_seconds_;
  double elapsed_seconds_;

  // Per-class attribute selection and unknown values.
  double attribute_selection_threshold_;
  double attribute_selection_tolerance_;
  AttributeSelectionMethod attribute_selection_method_;
  UnknownValueHandling handling_unknown_values_;
  int32_t max_extend_;          // extensions per negative event; 0 means no limit
};

// The run group: the runs keyed by name (visited in name order) and the
// group settings.
class KyRuns : public std::map<std::string, KyRun> {
 public:
  // No runs; group settings at their defaults.
  KyRuns();
  // Every member and every run; the CI's methods are cloned.
  KyRuns(const KyRuns&) = default;
  // Copies only part of a group: replaces every run by a copy of other's
  // runs, and takes the percentages, split ratio, seed and the three
  // attribute sets. cross_validation_, the attribute-selection settings and
  // the CI stay as they were. Nothing happens when assigned to itself.
  KyRuns& operator=(const KyRuns& other);
  ~KyRuns() = default;

  double events_percentage_;          // share of the training events used
  double testing_events_percentage_;  // share of the testing events used
  double split_events_;               // share of the training events kept by a split; 0 none
  int32_t random_seed_;
  int32_t cross_validation_;          // folds; 0 none
  std::set<std::string> ignore_names_;
  AttributeSet ignore_attributes_;
  AttributeSet output_attributes_;    // when non-empty, replaces every run's own set
  double attribute_selection_threshold_;
  double attribute_selection_tolerance_;
  AttributeSelectionMethod attribute_selection_method_;
  CI ci_;                             // the group's attribute construction
};

#endif  // KYRN_LEARNER_KYRUN_H_
