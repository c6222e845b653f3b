// Storage that a thread's learning gives up and would soon make again,
// kept for the thread to take instead of allocating: the preparations of
// rules (RulePreparations), of which a covering makes thousands, and the
// entries of numeric value tables (giveBackNumericTables), which the many
// runs of unknown-value induction make and give up over and over.
//
// Every thread that runs the jobs of a RunWorkers has caches of its own,
// which the workers own (see RunWorkers); a thread finds them through a
// plain per-thread pointer, so no per-thread object needs a destructor when
// the thread ends. A cache reserves its room when it is made and never
// grows: keeping storage allocates nothing and throws nothing, so that
// destructors may give storage back while memory runs out; what finds no
// room is freed. Without caches, or without room, storage is made and freed
// as usual: what is learnt never depends on the caches.
//
//   ThreadCaches* caches = ThreadCaches::current();
//   std::unique_ptr<PreparedCoverage> c = caches ? caches->takeCoverage() : nullptr;
//   if (c == nullptr) c = std::make_unique<PreparedCoverage>();
//   ...
//   if (caches != nullptr) caches->keepCoverage(c);  // frees c when not kept
#ifndef KYRN_LEARNER_THREADCACHES_H_
#define KYRN_LEARNER_THREADCACHES_H_

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "representation/PreparedCoverage.h"
#include "representation/ValueDistribution.h"

class ThreadCaches {
 public:
  typedef std::map<double, WeightPair> NumericTable;

  // The most each cache keeps: preparations, numeric tables, and entries
  // of those tables.
  static constexpr size_t kCoverageRoom = 4096;
  static constexpr size_t kTableRoom = 2048;
  static constexpr size_t kEntryRoom = size_t{1} << 16;

  // Reserves the caches' room; when memory runs out meanwhile (or while
  // reservations fail for tests), the caches keep nothing.
  ThreadCaches() noexcept;
  ThreadCaches(const ThreadCaches&) = delete;
  ThreadCaches& operator=(const ThreadCaches&) = delete;

  // The calling thread's caches, or null when it has none.
  static ThreadCaches* current() { return current_; }

  // A preparation given back, in any state, or null when none is kept.
  std::unique_ptr<PreparedCoverage> takeCoverage();
  // Takes `coverage` (not null) when there is room; otherwise leaves it.
  void keepCoverage(std::unique_ptr<PreparedCoverage>& coverage) noexcept;
  size_t coverageCount() const { return coverages_.size(); }

  // An entry of a table given back, with any key and weights, or an empty
  // handle when none is kept.
  NumericTable::node_type takeEntry() {
    if (tables_.empty()) return NumericTable::node_type();
    NumericTable& table = tables_.back();
    --entries_;
    NumericTable::node_type entry = table.extract(std::prev(table.end()));
    // A drained table goes at once, so that a table kept next does not
    // stand on it and take its room while it holds nothing.
    if (table.empty()) tables_.pop_back();
    return entry;
  }
  // Takes the entries of `table`, leaving it empty, when there is room
  // for all of them; otherwise leaves it as it is.
  void keepTable(NumericTable& table) noexcept;
  size_t entryCount() const { return entries_; }

  // For tests: while `fail` holds, the caches made find no memory for
  // their room, as when memory has run out.
  static void failReservationsForTesting(bool fail);

 private:
  friend class ThreadCachesInUse;

  // Constant-initialised and trivially destructible: a thread's first use
  // allocates nothing and leaves nothing to do when the thread ends.
  static thread_local ThreadCaches* current_;

  std::vector<std::unique_ptr<PreparedCoverage>> coverages_;
  std::vector<NumericTable> tables_;  // none empty
  size_t entries_ = 0;                // in tables_
};

// Gives the calling thread `caches` for as long as it lives, then the ones
// it had before; null changes nothing. It must end on the thread that made
// it, before the caches do.
class ThreadCachesInUse {
 public:
  explicit ThreadCachesInUse(ThreadCaches* caches) noexcept
      : before_(ThreadCaches::current_), installs_(caches != nullptr) {
    if (installs_) ThreadCaches::current_ = caches;
  }
  ~ThreadCachesInUse() {
    if (installs_) ThreadCaches::current_ = before_;
  }
  ThreadCachesInUse(const ThreadCachesInUse&) = delete;
  ThreadCachesInUse& operator=(const ThreadCachesInUse&) = delete;

 private:
  ThreadCaches* const before_;
  const bool installs_;
};

#endif  // KYRN_LEARNER_THREADCACHES_H_
