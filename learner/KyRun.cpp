/*
 * Builds the run and the run group with their learning defaults and gives the run group a partial
 * copy assignment. Members left out of the constructor lists, such as the three LEFs, the CI, the
 * complexes, the rule sets and the distributions, take their own default constructors, so a new
 * run's LEFs hold no criteria. The group's assignment rebuilds the run map from the other group
 * and copies only some of its settings.
 */
#include "learner/KyRun.h"

// Members missing from this list are default-constructed, so consequent_ and model_ start without
// selectors and every LEF starts empty.
KyRun::KyRun()
    : name_("Default Run"),
      seed_(0),
      ambiguity_(AMBIGUITY_INCLUDE_IN_POS),
      mode_(MODE_ATF),
      trim_(TRIM_OPTIMAL),
      maxstar_(2),
      maxrule_(5),
      exceptions_(false),
      display_selectors_coverage_(true),
      display_values_coverage_(false),
      display_events_covered_(false),
      display_alternative_covers_(false),
      max_alternatives_(10),
      additional_stars_(0),
      number_of_seeds_(10),
      learn_rules_mode_(LEARN_RULES_STANDARD),
      optimize_ruleset_(true),
      truncate_(true),
      minimum_q_percentage_(0.5),
      minimum_u_(1),
      rule_improvement_np_coverage_percentage_(0.05),
      rule_improvement_np_coverage_probe_(10),
      w_(0.5),
      negatives_percentage_(0.8),
      continuous_optimization_probe_(5),
      optimize_ranges_on_new_positives_(false),
      complexity_weights_{{4, 10, 2, 2, 1, 1, 2}},
      uncovered_positive_weight_(0),
      total_positive_weight_(0),
      total_negative_weight_(0),
      num_positives_(0),
      num_negatives_(0),
      average_star_size_(0.0),
      num_stars_(0),
      cpu_seconds_(0.0),
      elapsed_seconds_(0.0),
      attribute_selection_threshold_(0.0),
      attribute_selection_tolerance_(1.0),
      attribute_selection_method_(ATTRIBUTE_SELECTION_NONE),
      handling_unknown_values_(UNKNOWN_PROGRAM_SELECTED),
      max_extend_(0) {}

// The inherited run map starts with no runs, and the group's three attribute sets and its CI start
// default-constructed.
KyRuns::KyRuns()
    : events_percentage_(1.0),
      testing_events_percentage_(1.0),
      split_events_(0.0),
      random_seed_(975313573),
      cross_validation_(0),
      attribute_selection_threshold_(0.0),
      attribute_selection_tolerance_(1.0),
      attribute_selection_method_(ATTRIBUTE_SELECTION_NONE) {}

KyRuns& KyRuns::operator=(const KyRuns& other) {
  // Erasing first would lose every run of a self-assignment.
  if (&other == this) return *this;
  // This is the inherited map's clear. It erases every run of this group, including one whose name
  // also appears in other, before other's runs are inserted.
  clear();
  events_percentage_ = other.events_percentage_;
  testing_events_percentage_ = other.testing_events_percentage_;
  split_events_ = other.split_events_;
  random_seed_ = other.random_seed_;
  ignore_names_ = other.ignore_names_;
  ignore_attributes_ = other.ignore_attributes_;
  output_attributes_ = other.output_attributes_;
  // The other group is a map walked in name order, so each key sorts after the last one inserted
  // and end() is the exact hint. Each run is copy-constructed.
  for (const auto& entry : other) emplace_hint(end(), entry.first, entry.second);
  return *this;
}
