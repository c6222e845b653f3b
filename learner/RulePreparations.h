// The preparations (PreparedCoverage) of the rules met while one star is
// generated, so that a rule is prepared once for its counts and for the
// star's search of the negatives instead of once for each. Within a star's
// generation a rule's complex changes only when the rule is made anew,
// which gives it a new id, or when its compact complex is restored: a
// preparation serves while the rule at its address keeps the id and the
// form it was prepared with.
//
// The preparations live as long as the star's generation: the rules they
// serve are gone after it, and the next star's are made at other
// addresses. At the end of a scope they go to the calling thread's caches,
// where they have room, for the next star's rules; the rest is freed, so
// that the star's tuning and the cover's post-processing do not hold a
// preparation for every rule a star met (tens of thousands on wide data).
//
//   RulePreparations::Scope scope(preparations);   // for one star
//   const PreparedCoverage& c = preparations.of(rule);
#ifndef KYRN_LEARNER_RULEPREPARATIONS_H_
#define KYRN_LEARNER_RULEPREPARATIONS_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "representation/PreparedCoverage.h"
#include "representation/Rule.h"

class RulePreparations {
 public:
  // Keeps preparations from construction to destruction, and then gives
  // them up (allocating nothing); outside a scope none are kept.
  class Scope {
   public:
    explicit Scope(RulePreparations& preparations) : preparations_(preparations) {
      preparations_.active_ = true;
    }
    ~Scope() {
      preparations_.active_ = false;
      preparations_.giveUp();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RulePreparations& preparations_;
  };

  RulePreparations() = default;
  // Gives the preparations up, as the end of a scope does.
  ~RulePreparations() { giveUp(); }
  RulePreparations(const RulePreparations&) = delete;
  RulePreparations& operator=(const RulePreparations&) = delete;

  bool active() const { return active_; }
  // The preparation of `rule` (within a scope), made again when the rule
  // at that address is not the one prepared there, in storage taken from
  // the calling thread's caches when they keep some. It stays valid until
  // the same address is prepared for another rule or the scope ends.
  const PreparedCoverage& of(const Rule& rule);

 private:
  struct Slot {
    const Rule* rule = nullptr;
    unsigned id = 0;
    bool compact = false;
    std::unique_ptr<PreparedCoverage> coverage;
  };
  // The slot of `rule`'s address: open addressing over a power-of-two
  // table kept at most half full.
  Slot& slotOf(const Rule* rule);
  void grow();
  // Leaves the preparations' storage to the calling thread's caches
  // (ThreadCaches) where they have room, frees the rest and the table:
  // allocates nothing.
  void giveUp() noexcept;

  bool active_ = false;
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

#endif  // KYRN_LEARNER_RULEPREPARATIONS_H_
