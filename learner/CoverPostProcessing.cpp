// Cleaning up a learnt cover: subsumed rules moved aside, complexes
// trimmed, rules of too little unique coverage truncated.
#include <algorithm>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/LEF.h"
#include "learner/kyfunction.h"

bool moveSubsumedRules(RuleSet& rules, RuleSet& removed) {
  if (rules.size() < 2) return false;
  bool moved = false;
  for (auto rule = rules.begin(); rule != rules.end();) {
    bool subsumed = false;
    for (auto other = rules.begin(); other != rules.end(); ++other) {
      if (other != rule && rule->isSubsumedBy(*other)) {
        subsumed = true;
        break;
      }
    }
    if (!subsumed) {
      ++rule;
      continue;
    }
    removed.push_back(*rule);
    rule = rules.erase(rule);
    moved = true;
  }
  return moved;
}

bool KyLearner::trimRules(RuleSet& rules, const EventSet& positives, const EventSet&,
                          const TrimType& trim) {
  for (Rule& rule : rules) {
    if (!rule.getComplex().trim(positives, trim)) return false;
    // The per-selector statistics described the selectors before trimming.
    rule.getComplex().getSelectorEvaluations().clear();
  }
  return true;
}

bool KyLearner::countUniqueCoverage(RuleSet& rules, const EventSet& positives) {
  if (positives.empty() || rules.empty()) return false;
  // Per positive: how many rules cover it, and the first of them.
  std::vector<unsigned> coverCount(positives.size(), 0);
  std::vector<Rule*> coveringRule(positives.size(), nullptr);
  for (Rule& rule : rules) {
    rule.p = 0;
    rule.u = 0;
    const Complex& complex = rule.getComplex();
    const bool withException = rule.hasException();
    ComplexException& exception = rule.getException();
    if (withException) exception.setP(0);
    for (size_t i = 0; i < positives.size(); ++i) {
      const Event& e = positives[i];
      if (!e.isCoveredBy(complex, false, false)) continue;
      if (withException && e.isCoveredBy(exception, false, false)) {
        exception.getPRef() += e.getWeight();
        continue;
      }
      rule.p += e.getWeight();
      if (coverCount[i]++ == 0) coveringRule[i] = &rule;
    }
  }
  for (size_t i = 0; i < positives.size(); ++i) {
    if (coverCount[i] == 1) coveringRule[i]->u += positives[i].getWeight();
  }
  return true;
}

int KyLearner::truncateRuleSet(RuleSet& rules, const EventSet& positives,
                               const EventSet& negatives, KyRun& run) {
  if (positives.empty() || rules.empty()) return -1;
  const int minU = std::max(run.minimum_u_, 1);

  LEF byPositives;
  byPositives.addCriterion("MaxPositives", 0.0);
  byPositives.evaluate(rules, positives, negatives, run, nullptr, false, false, false, false);
  byPositives.sortStar(rules);
  rules.reverse();

  // One rule at a time, the last one first, recounting after every removal
  // since a removal can make the positives of others unique. The last rule
  // of the cover always stays.
  while (true) {
    if (!countUniqueCoverage(rules, positives)) return -1;
    if (rules.size() < 2) break;
    auto candidate = rules.end();
    for (auto rule = std::prev(rules.end()); rule != rules.begin(); --rule) {
      if (rule->u < minU) {
        candidate = rule;
        break;
      }
    }
    if (candidate == rules.end() && rules.front().u < minU) candidate = rules.begin();
    if (candidate == rules.end()) break;
    run.removed_rules_.push_back(*candidate);
    rules.erase(candidate);
  }
  return static_cast<int>(run.removed_rules_.size());
}
