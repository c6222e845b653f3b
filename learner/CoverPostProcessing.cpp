// Cleaning up a learnt cover: subsumed rules moved aside, complexes
// trimmed, rules of too little unique coverage truncated.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/LEF.h"
#include "learner/LEFCriterion.h"
#include "learner/kyfunction.h"
#include "representation/PackedEvents.h"
#include "representation/PreparedCoverage.h"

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

// The events a rule covers less those its exception takes (their places in
// the set), their weight and the weight the exception takes.
struct CoveredWeights {
  std::vector<uint32_t> places;
  int weight = 0;
  int exceptionWeight = 0;
};

// Which events a rule's covered events are sought among, which decides
// how their special values count.
enum class EventsSought {
  // The positives, as a rule counts its positives: a "?" or "*" value
  // fails a condition on its attribute. Where the rule has the condition,
  // the event is not counted; where the exception has it, the exception
  // does not take the event, which stays in the rule's count. The places
  // come in ascending order.
  Positives,
  // The negatives, as a rule counts its negatives: such a value meets a
  // condition on its attribute. The rule covers the event there, and so
  // does the exception, which then takes the event out of the rule's
  // count when its other conditions hold too.
  Negatives
};

// Finds a rule's covered events among `events`, over `packed`, the table of
// `events`, when there is one.
CoveredWeights findCoveredEvents(const Rule& rule, const EventSet& events,
                                const PackedEvents* packed, EventsSought sought) {
  // The unknownCovered and irrelevantCovered flags of every coverage test.
  const bool specialCovered = sought == EventsSought::Negatives;
  CoveredWeights result;
  const bool withException = rule.hasException();
  const ComplexException& exception = rule.getException();
  auto tally = [&](const Event& e) {
    if (withException && e.isCoveredBy(exception, specialCovered, specialCovered)) {
      result.exceptionWeight += e.getWeight();
      return;
    }
    result.weight += e.getWeight();
    result.places.push_back(static_cast<uint32_t>(&e - events.data()));
  };
  PreparedCoverage complex;
  complex.prepare(rule.getComplex());
  if (packed != nullptr) {
    packed->forEachCovered(complex, specialCovered, specialCovered,
                           [&tally](const PackedEvents::Row& row) { tally(*row.event); });
  } else {
    for (const Event& e : events) {
      if (complex.covers(e, specialCovered, specialCovered)) tally(e);
    }
  }
  return result;
}

// Whether the rule's quality q, counted over the events, is positive.
bool hasPositiveQuality(const Rule& rule, const EventSet& positives, const EventSet& negatives,
                        const KyRun& run) {
  const CountingTables* tables = run.counting_tables_.get();
  const PackedEvents* packedPositives =
      tables != nullptr ? tables->forPositives(positives) : nullptr;
  const PackedEvents* packedNegatives =
      tables != nullptr ? tables->forNegatives(negatives) : nullptr;
  const int p =
      findCoveredEvents(rule, positives, packedPositives, EventsSought::Positives).weight;
  const int n =
      findCoveredEvents(rule, negatives, packedNegatives, EventsSought::Negatives).weight;
  return computeQ(run.total_positive_weight_, run.total_negative_weight_,
                  static_cast<unsigned>(p), static_cast<unsigned>(n), run.w_) > 0.0;
}

// countUniqueCoverage from the rules' covered positives, `coverage(rule)`
// giving those of a rule.
template <typename Coverage>
void countUnique(RuleSet& rules, const EventSet& positives, Coverage coverage) {
  // Per positive: how many rules cover it, and the first of them.
  std::vector<unsigned> coverCount(positives.size(), 0);
  std::vector<Rule*> coveringRule(positives.size(), nullptr);
  for (Rule& rule : rules) {
    const CoveredWeights& covered = coverage(rule);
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

bool moveSubsumedRules(RuleSet& rules, RuleSet& removed, const EventSet& positives,
                       const EventSet& negatives, const KyRun& run) {
  if (rules.size() < 2) return false;
  bool moved = false;
  for (auto rule = rules.begin(); rule != rules.end();) {
    // Counted only when a rule without condition would subsume this one.
    enum { kNotCounted, kPositive, kNotPositive } quality = kNotCounted;
    bool subsumed = false;
    for (auto other = rules.begin(); other != rules.end(); ++other) {
      if (other == rule || !rule->isSubsumedBy(*other)) continue;
      if (other->numSelectors() == 0) {
        if (quality == kNotCounted) {
          quality = hasPositiveQuality(*rule, positives, negatives, run) ? kPositive
                                                                         : kNotPositive;
        }
        if (quality == kPositive) continue;
      }
      subsumed = true;
      break;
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

bool KyLearner::countUniqueCoverage(RuleSet& rules, const EventSet& positives) {
  if (positives.empty() || rules.empty()) return false;
  CoveredWeights covered;
  countUnique(rules, positives, [&](const Rule& rule) -> const CoveredWeights& {
    covered = findCoveredEvents(rule, positives, nullptr, EventsSought::Positives);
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
  std::unordered_map<const Rule*, CoveredWeights> coverage;
  auto coverageOf = [&](const Rule& rule) -> const CoveredWeights& {
    auto entry = coverage.find(&rule);
    if (entry == coverage.end()) {
      CoveredWeights found = findCoveredEvents(rule, positives, packed, EventsSought::Positives);
      entry = coverage.emplace(&rule, std::move(found)).first;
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
