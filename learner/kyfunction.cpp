#include "learner/kyfunction.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "representation/Format.h"

std::string toString(int value) { return formatInteger(value); }

std::string toString(double value) { return formatFixed(value); }

namespace {

// Sets of at most this many rules are compared pair by pair: fewer
// comparisons than hashing every rule would cost.
constexpr size_t kPairwiseRules = 8;

// Each rule against every later one; a rule that equals a later one goes.
void removeDuplicatesPairwise(RuleSet& rules) {
  for (auto rule = rules.begin(); rule != rules.end();) {
    bool repeated = false;
    for (auto later = std::next(rule); later != rules.end(); ++later) {
      if (*rule == *later) {
        repeated = true;
        break;
      }
    }
    rule = repeated ? rules.erase(rule) : std::next(rule);
  }
}

// The byte count of the bit vectors met on each layout.
class VectorSizes {
 public:
  // False when a vector of `bytes` bytes on `layout` differs in length from
  // one met before on it.
  bool agree(const SelectorPositions* layout, unsigned bytes) {
    for (const auto& seen : sizes_) {
      if (seen.first == layout) return seen.second == bytes;
    }
    sizes_.emplace_back(layout, bytes);
    return true;
  }

 private:
  std::vector<std::pair<const SelectorPositions*, unsigned>> sizes_;
};

// Bit vectors of different byte counts compare equal when the shorter one
// is a prefix of the other, which no hash follows. Rules hash alike when
// equal, and their equality is transitive, when the complexes on any one
// layout all have one byte count, and so do the exception parts.
bool hashableEquality(const RuleSet& rules) {
  VectorSizes complexes;
  VectorSizes exceptions;
  for (const Rule& rule : rules) {
    const ComplexException& exception = rule.getException();
    if (!complexes.agree(rule.conditionLayout(), rule.conditionByteCount()) ||
        !exceptions.agree(exception.getSelectorPositions(),
                          exception.getBits().getByteCount())) {
      return false;
    }
  }
  return true;
}

}  // namespace

void removeDuplicateRules(RuleSet& rules) {
  if (rules.size() <= kPairwiseRules || !hashableEquality(rules)) {
    removeDuplicatesPairwise(rules);
    return;
  }
  // From the last rule back, a rule goes when it equals a rule kept after
  // it: the last of every group of equal rules is the one kept, and every
  // other member equals it. The kept rules stand in an open-addressing
  // table by their hashes, so that a rule is compared only with kept rules
  // of its own hash.
  struct Kept {
    uint64_t hash;
    const Rule* rule;
  };
  std::vector<Kept> kept;
  kept.reserve(rules.size());
  size_t capacity = 16;
  while (capacity < 2 * rules.size()) capacity *= 2;
  const size_t mask = capacity - 1;
  constexpr uint32_t kFree = ~uint32_t{0};
  std::vector<uint32_t> slots(capacity, kFree);
  for (auto rule = rules.end(); rule != rules.begin();) {
    --rule;
    const uint64_t hash = rule->contentHash();
    size_t slot = static_cast<size_t>(hash) & mask;
    bool repeated = false;
    for (; slots[slot] != kFree; slot = (slot + 1) & mask) {
      const Kept& other = kept[slots[slot]];
      if (other.hash == hash && *rule == *other.rule) {
        repeated = true;
        break;
      }
    }
    if (repeated) {
      rule = rules.erase(rule);
      continue;
    }
    slots[slot] = static_cast<uint32_t>(kept.size());
    kept.push_back({hash, &*rule});
  }
}

std::string kyfunctionRevisionId() {
  return "$Id: kyfunction.cpp,v 1.34 2026/12/15 09:48:13 kyrn Exp $";
}
