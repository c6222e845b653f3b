// Choosing a least complex minimal cover among the rules of a learnt cover,
// with the other minimal covers kept as alternatives.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "learner/KyLearner.h"
#include "learner/LEF.h"
#include "representation/BitVector.h"
#include "representation/PreparedRules.h"

namespace {

// A cover pattern has one bit per rule of the cover, bit i for the i-th
// rule. Patterns of one call all have the same length and are ordered as
// their bit sequences from bit 0 on, a clear bit before a set bit; so a
// proper subset always sorts before its supersets.
struct PatternLess {
  bool operator()(const BitVector& a, const BitVector& b) const {
    const unsigned bytes = a.getByteCount() < b.getByteCount() ? a.getByteCount()
                                                               : b.getByteCount();
    const uint8_t* x = a.bytes();
    const uint8_t* y = b.bytes();
    for (unsigned i = 0; i < bytes; ++i) {
      const unsigned differ = static_cast<unsigned>(x[i] ^ y[i]);
      if (differ != 0) return (y[i] & (differ & (0u - differ))) != 0;
    }
    return a.getByteCount() < b.getByteCount();
  }
};

typedef std::set<BitVector, PatternLess> PatternSet;

// Erases every rule whose q lies below `percentage` of the best q, after
// gathering the best rules at the front. Nothing changes when the best q is
// not above 0, as every rule would go.
void filterByQuality(RuleSet& rules, const EventSet& positives, const EventSet& negatives,
                     KyRun& run, double percentage) {
  LEF byQuality;
  byQuality.addCriterion("MaxQ", 0.0);
  byQuality.evaluate(rules, positives, negatives, run, nullptr, false, false, false, false);
  double best = rules.front().q;
  for (const Rule& rule : rules) best = rule.q > best ? rule.q : best;
  if (!(best > 0.0)) return;
  byQuality.selectBest(rules, positives, negatives, run, nullptr, false, false, false, false);
  const double threshold = best * percentage;
  rules.remove_if([threshold](const Rule& rule) { return rule.q < threshold; });
}

// Multiplies the partial covers by the rules that cover one more event:
// every partial cover joined with each covering rule, supersets absorbed,
// at most `cap` kept in order (all when cap is 0).
void multiplyIn(std::vector<BitVector>& partial, const std::vector<unsigned>& covering,
                unsigned ruleCount, size_t cap) {
  PatternSet products;
  if (partial.empty()) {
    for (unsigned i : covering) {
      BitVector single(ruleCount);
      single.setBit(i);
      products.insert(std::move(single));
    }
  } else {
    for (const BitVector& a : partial) {
      for (unsigned i : covering) {
        BitVector joined(a);
        joined.setBit(i);
        products.insert(std::move(joined));
      }
    }
  }
  // Every subset of a pattern sorts before it, so a pattern survives
  // absorption when no pattern kept before it lies inside it.
  partial.clear();
  for (auto it = products.begin(); it != products.end();) {
    if (cap > 0 && partial.size() >= cap) break;
    bool absorbed = false;
    for (const BitVector& kept : partial) {
      if (kept.isSubsetOf(*it)) {
        absorbed = true;
        break;
      }
    }
    auto next = std::next(it);
    if (!absorbed) partial.push_back(std::move(products.extract(it).value()));
    it = next;
  }
}

}  // namespace

void KyLearner::optimizeRuleSet(RuleSet& rules, const EventSet& positives,
                                const EventSet& negatives, KyRun& run) {
  if (rules.size() < 2 || positives.empty()) return;
  run.uncovered_positive_weight_ = 0;
  const size_t cap = run.display_alternative_covers_ ? run.max_alternatives_ : 1;
  if (run.mode_ != MODE_TF && run.minimum_q_percentage_ < 1.0) {
    filterByQuality(rules, positives, negatives, run, run.minimum_q_percentage_);
  }

  std::vector<const Rule*> ruleList;
  ruleList.reserve(rules.size());
  for (const Rule& rule : rules) ruleList.push_back(&rule);
  const unsigned ruleCount = static_cast<unsigned>(ruleList.size());

  // Petrick's product over the positives, one factor per distinct coverage
  // pattern.
  std::vector<BitVector> partial;
  PatternSet seen;
  std::vector<unsigned> covering;
  BitVector pattern(ruleCount);
  PreparedRules prepared;
  prepared.assign(ruleList);
  for (const Event& e : positives) {
    covering.clear();
    pattern.clearAll();
    for (unsigned i = 0; i < ruleCount; ++i) {
      if (!prepared.covers(i, e, false, false)) continue;
      covering.push_back(i);
      pattern.setBit(i);
    }
    if (covering.empty()) {
      run.uncovered_positive_weight_ += static_cast<uint32_t>(e.getWeight());
      continue;
    }
    if (seen.insert(pattern).second) multiplyIn(partial, covering, ruleCount, cap);
  }

  run.alternative_covers_.clear();
  if (partial.empty()) return;
  run.alternative_covers_.reserve(partial.size());
  for (const BitVector& cover : partial) {
    run.alternative_covers_.emplace_back();
    RuleSet& alternative = run.alternative_covers_.back();
    for (unsigned i = 0; i < ruleCount; ++i) {
      if (cover.getBit(i)) alternative.push_back(*ruleList[i]);
    }
  }
  int least = 1000000000;
  size_t chosen = 0;
  for (size_t k = 0; k < run.alternative_covers_.size(); ++k) {
    const int complexity = run.alternative_covers_[k].complexity(run.complexity_weights_.data());
    if (complexity < least) {
      least = complexity;
      chosen = k;
    }
  }
  rules.swap(run.alternative_covers_[chosen]);
  run.alternative_covers_.erase(run.alternative_covers_.begin() +
                                static_cast<std::ptrdiff_t>(chosen));
}
