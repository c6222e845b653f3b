// Learning a run group with its runs covered concurrently.
//
// The calling thread does, in run-name order, every step of a run that
// prints, shuffles, or changes what the runs share: attribute selection
// (which stores the powers in the shared attributes), widening the given
// rules, splitting the events, and the run's preparation (unknown-value
// handling, which may learn, and the run's attribute construction, which
// makes attributes). It hands each prepared run's covering
// (KyLearner::coverRun) to the workers together with the random state the
// preparation left, and goes on with the next run. What follows the runs
// (construction applied to the events, rules widened to their layout) waits
// for all of them. Covering prints nothing and changes only its own run, so
// every run learns what it learns in a sequential program and the output
// comes in the same order.
//
// When no run selects or constructs attributes and every run's first
// treatment of its events keeps to the run (KyLearner::treatsEventsApart),
// as with the many runs of unknown-value induction, the workers also split
// and treat the events of the next runs ahead, drawing nothing; the calling
// thread then seeds, shuffles and hands over each run in order as before.
//
// Learning nested in a run's preparation on the calling thread (the runs of
// unknown-value induction, learnNestedGroups), given the group's workers
// through the preparation (KyLearner::prepareRun), hands its own runs to
// them, so the nested runs of every inducing run of a group share them.
#ifndef KYRN_LEARNER_LEARNINGDRIVER_H_
#define KYRN_LEARNER_LEARNINGDRIVER_H_

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "learner/GroupValueTotals.h"
#include "learner/KyLearner.h"
#include "learner/KyRun.h"
#include "learner/RunWorkers.h"
#include "learner/SplitMergeOrder.h"
#include "learner/kyfunction.h"
#include "representation/EventSet.h"
#include "representation/Random.h"

class GroupLearning {
 public:
  // Nested: the group is learnt within the preparation of a run of another
  // group whose workers it shares (learnNestedGroups).
  enum class Nesting { Outermost, Nested };

  explicit GroupLearning(Nesting nesting = Nesting::Outermost);
  // Waits for the treatments and coverings handed over.
  ~GroupLearning();
  GroupLearning(const GroupLearning&) = delete;
  GroupLearning& operator=(const GroupLearning&) = delete;

  // KyLearner::learn up to the end of the run loop: merges the events,
  // seeds the calling thread's generator, constructs and selects attributes
  // for the group, then selects, splits and prepares every run in turn and
  // hands its covering to `workers`; the runs keep their value tables as
  // `tables` says. `events`, `runs` and `workers` must outlive the object.
  // Call once.
  //
  // With concurrent workers, the rule ids (RuleIds.h) follow the
  // sequential order: the calling thread's work up to a hand-over (from the
  // part it works on, if any), the covering, its work up to the next
  // hand-over, and so on; start returns having left its last part, and the
  // caller makes no rule until finish (or until it enters a part of its
  // own). Nested, start returns still working on its last part, where the
  // caller goes on.
  //
  // While start prepares the runs, learning nested in their preparation
  // on the calling thread (learnNestedGroups) is given `workers`, which it
  // shares when they are concurrent.
  void start(EventSet& events, KyRuns& runs, bool applyCI, RunWorkers& workers,
             ValueTables tables = ValueTables::Kept);
  // True once every covering handed over has finished.
  bool covered() const;
  // Waits until every covering handed over has finished; throws what a
  // covering threw (the first in run order).
  void waitCovered();
  // Waits for the coverings, gives the rules of every run their final ids
  // (not nested: a nested group's rules keep ids in their parts' series,
  // since the parts before them may still be open; copies of them take ids
  // of their own, and they are never shown), then applies every run's construction to the events and widens the
  // runs' rules as KyLearner::learn does, and returns learn's result. Every
  // part of the rule ids before the calling thread's must have been placed
  // then: with concurrent workers, the caller works on the first open part
  // or on none. Throws what a covering threw (the first in run order).
  // Call once, after start.
  bool finish();
  // Gives the calling thread the random state that learning the runs one
  // after another leaves: that of the last covering, when no run was
  // prepared after it; otherwise the thread's own is already that state.
  void leaveRandomState() const;

 private:
  struct Covering;

  // Makes the run's layout, attribute selection and given rules ready and
  // merges the group's settings into it; the covering to learn it with, or
  // null when the run is not learnt.
  std::unique_ptr<Covering> setUpRun(KyRun& run, const SelectorPositions& attributes,
                                     SelectorPositions& entryLayout);
  // The order in which the group's events merge without the run's one
  // output attribute, made for the first run with that output (on the
  // calling thread, before any worker reads it); null when the run's
  // treatment does not merge its events or the order cannot be made.
  const SplitMergeOrder* mergeOrderFor(const KyRun& run);
  // The value tables of the group's events for the runs of the run's one
  // output attribute, counted for the first such run (on the calling
  // thread) when the group has more than one run; null when the run's
  // tables cannot come from them (KyLearner::sharesGroupTotals) or the
  // events cannot be counted so.
  const GroupValueTotals* valueTotalsFor(const KyRun& run);
  // Has the workers split and treat the waiting runs ahead, while fewer
  // runs than twice the threads hold their events, and prepares and hands
  // over each in order.
  void prepareTreated(std::deque<std::unique_ptr<Covering>>& waiting);
  // The coverings handed over from the first that has not finished on.
  size_t uncoveredCount();
  // From the split on, in run order: seeds and prepares the run (its first
  // treatment done ahead on a worker when `treatedAhead`), then hands its
  // covering over, or drops it when the split or the preparation ended it.
  void prepareInOrder(std::unique_ptr<Covering> covering, bool treatedAhead);
  // Hands the prepared run's covering to the workers.
  void handOver(std::unique_ptr<Covering> covering);

  const bool nested_;
  bool none_ = true;  // no events: nothing is learnt
  ValueTables tables_ = ValueTables::Kept;
  EventSet* events_ = nullptr;
  KyRuns* runs_ = nullptr;
  RunWorkers* workers_ = nullptr;
  SelectorPositions* layout_ = nullptr;
  std::map<const KyRun*, AttributeSet> own_ignored_;
  std::map<const Attribute*, std::unique_ptr<SplitMergeOrder>> merge_orders_;
  std::map<const Attribute*, std::unique_ptr<GroupValueTotals>> value_totals_;
  std::vector<std::unique_ptr<Covering>> coverings_;  // handed over, in run order
  std::deque<std::unique_ptr<Covering>> treating_;    // treated on the workers, in run order
  size_t first_uncovered_ = 0;  // coverings_ before it have finished
  // The result of the last run attempted: result_ when its split or its
  // preparation failed, else its covering's.
  bool result_ = true;
  const Covering* result_from_ = nullptr;
  // The covering whose final random state a sequential program would end
  // with, or null; and the calling thread's state once it was handed over.
  const Covering* last_state_ = nullptr;
  RandomState handed_over_state_{};
};

// The runs of the group that are learnt: not in MODE_TEST, with a
// consequent.
size_t learntRunCount(const KyRuns& runs);

// KyLearner::learn with `workers`: start, finish, and the random state of a
// sequential program left in the calling thread. With concurrent workers
// the calling thread must work on no part of the rule ids and none may be
// open.
bool learnGroup(EventSet& events, KyRuns& runs, bool applyCI, RunWorkers& workers,
                ValueTables tables = ValueTables::Kept);

// Learns each of `groups` on `events` as KyLearner::learn does, one after
// another, for learning nested in the preparation of a run (unknown-value
// induction), calling learnt(k) on the calling thread once group k is
// learnt, in order. `workers` are those of the group whose run the calling
// thread is preparing (GroupLearning::start), or null. When they are
// concurrent, the nested groups' runs are covered by them, with the same
// results, random state and rule-id count as one after another: the groups
// are started without waiting for the earlier ones, so that the runs of
// all share the threads (no group may read what another learns), and each
// is finished once all its runs are covered; their rules are not given
// their final ids (see finish). Otherwise each group is learnt on workers
// of its own.
void learnNestedGroups(EventSet& events, std::deque<KyRuns>& groups, bool applyCI,
                       ValueTables tables, RunWorkers* workers,
                       const std::function<void(size_t)>& learnt);

#endif  // KYRN_LEARNER_LEARNINGDRIVER_H_
