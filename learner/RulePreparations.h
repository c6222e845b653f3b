// The preparations (PreparedCoverage) of the rules met while one star is
// generated, so that a rule is prepared once for its counts and for the
// star's search of the negatives instead of once for each. Within a star's
// generation a rule's complex changes only when the rule is made anew,
// which gives it a new id, or when its compact complex is restored: a
// preparation serves while the rule at its address keeps the id and the
// form it was prepared with.
//
//   RulePreparations::Scope scope(preparations);   // for one star
//   const PreparedCoverage& c = preparations.of(rule);
#ifndef KYRN_LEARNER_RULEPREPARATIONS_H_
#define KYRN_LEARNER_RULEPREPARATIONS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "representation/PreparedCoverage.h"
#include "representation/Rule.h"

class RulePreparations {
 public:
  // Keeps preparations from construction to destruction; outside a scope
  // none are kept, and those of an earlier scope serve no more.
  class Scope {
   public:
    explicit Scope(RulePreparations& preparations) : preparations_(preparations) {
      preparations_.active_ = true;
      ++preparations_.generation_;  // nothing prepared before serves
    }
    ~Scope() { preparations_.active_ = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RulePreparations& preparations_;
  };

  RulePreparations() = default;
  // Leaves the preparations' storage to the calling thread's caches
  // (ThreadCaches) where they have room, and frees the rest: allocates
  // nothing.
  ~RulePreparations();
  RulePreparations(const RulePreparations&) = delete;
  RulePreparations& operator=(const RulePreparations&) = delete;

  bool active() const { return active_; }
  // The preparation of `rule` (within a scope), made again when the rule
  // at that address is not the one prepared there, in storage taken from
  // the calling thread's caches when they keep some. It stays valid until
  // the same address is prepared for another rule.
  const PreparedCoverage& of(const Rule& rule);

 private:
  struct Slot {
    const Rule* rule = nullptr;
    unsigned id = 0;
    bool compact = false;
    uint64_t generation = 0;  // the scope it was prepared in
    std::unique_ptr<PreparedCoverage> coverage;
  };
  // The slot of `rule`'s address: open addressing over a power-of-two
  // table kept at most half full.
  Slot& slotOf(const Rule* rule);
  void grow();

  bool active_ = false;
  uint64_t generation_ = 0;
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

#endif  // KYRN_LEARNER_RULEPREPARATIONS_H_
