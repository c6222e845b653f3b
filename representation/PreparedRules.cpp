/*
 * Fills the rule list and their prepared coverages; coverages are kept across assigns and reused
 * by index, so only a larger rule count allocates.
 */
#include "representation/PreparedRules.h"

void PreparedRules::assign(const RuleSet& rules) {
  rules_.clear();
  for (const Rule& rule : rules) add(rule);
}

void PreparedRules::assign(const std::vector<const Rule*>& rules) {
  rules_.clear();
  for (const Rule* rule : rules) add(*rule);
}

void PreparedRules::add(const Rule& rule) {
  if (coverages_.size() == rules_.size()) coverages_.push_back(std::make_unique<PreparedCoverage>());
  rule.prepareCoverage(*coverages_[rules_.size()]);
  rules_.push_back(&rule);
}
