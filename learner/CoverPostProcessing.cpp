// Cleaning up a learnt cover: subsumed rules moved aside, complexes
// trimmed, rules of too little unique coverage truncated.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/LEF.h"
#include "learner/kyfunction.h"
#include "representation/PackedEvents.h"
#include "representation/PreparedCoverage.h"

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
                          const TrimType& trim, const PackedEvents* packed) {
  for (Rule& rule : rules) {
    if (!rule.getComplex().trim(positives, packed, trim)) return false;
    // The per-selector statistics described the selectors before trimming.
    rule.getComplex().getSelectorEvaluations().clear();
  }
  return true;
}

namespace {

// The positives a rule covers less those its exception takes (their places
// in the set, ascending), their weight and the weight the exception takes.
struct CoveredPositives {
  std::vector<uint32_t> places;
  int weight = 0;
  int exceptionWeight = 0;
};

// Finds them over the table of the positives when there is one.
CoveredPositives findCoveredPositives(const Rule& rule, const EventSet& positives,
                                      const PackedEvents* packed) {
  CoveredPositives result;
  const bool withException = rule.hasException();
  const ComplexException& exception = rule.getException();
  auto tally = [&](const Event& e) {
    if (withException && e.isCoveredBy(exception, false, false)) {
      result.exceptionWeight += e.getWeight();
      return;
    }
    result.weight += e.getWeight();
    result.places.push_back(static_cast<uint32_t>(&e - positives.data()));
  };
  PreparedCoverage complex;
  complex.prepare(rule.getComplex());
  if (packed != nullptr) {
    packed->forEachCovered(complex, false, false,
                           [&tally](const PackedEvents::Row& row) { tally(*row.event); });
  } else {
    for (const Event& e : positives) {
      if (complex.covers(e, false, false)) tally(e);
    }
  }
  return result;
}

// countUniqueCoverage from the rules' covered positives, `coverage(rule)`
// giving those of a rule.
template <typename Coverage>
void countUnique(RuleSet& rules, const EventSet& positives, Coverage coverage) {
  // Per positive: how many rules cover it, and the first of them.
  std::vector<unsigned> coverCount(positives.size(), 0);
  std::vector<Rule*> coveringRule(positives.size(), nullptr);
  for (Rule& rule : rules) {
    const CoveredPositives& covered = coverage(rule);
    rule.p = covered.weight;
    rule.u = 0;
    if (rule.hasException()) rule.getException().setP(covered.exceptionWeight);
    for (uint32_t i : covered.places) {
      if (coverCount[i]++ == 0) coveringRule[i] = &rule;
    }
  }
  for (size_t i = 0; i < positives.size(); ++i) {
    if (coverCount[i] == 1) coveringRule[i]->u += positives[i].getWeight();
  }
}

}  // namespace

bool KyLearner::countUniqueCoverage(RuleSet& rules, const EventSet& positives) {
  if (positives.empty() || rules.empty()) return false;
  CoveredPositives covered;
  countUnique(rules, positives, [&](const Rule& rule) -> const CoveredPositives& {
    covered = findCoveredPositives(rule, positives, nullptr);
    return covered;
  });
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
  // since a removal can make the positives of others unique. The first rule
  // is looked at last, and goes too when its unique coverage is too small:
  // a cover can end empty. The rules do not change meanwhile: each one's
  // covered positives are found once.
  const CountingTables* tables = run.counting_tables_.get();
  const PackedEvents* packed = tables != nullptr ? tables->forPositives(positives) : nullptr;
  std::unordered_map<const Rule*, CoveredPositives> coverage;
  auto coverageOf = [&](const Rule& rule) -> const CoveredPositives& {
    auto entry = coverage.find(&rule);
    if (entry == coverage.end()) {
      entry = coverage.emplace(&rule, findCoveredPositives(rule, positives, packed)).first;
    }
    return entry->second;
  };
  while (true) {
    if (rules.empty()) return -1;
    countUnique(rules, positives, coverageOf);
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
