// The order in which merging identical events (mergeIdenticalEvents) leaves
// copies of a run group's events without one attribute, and which of them
// it merges: computed once for the events of a group and shared, read
// only, by the runs whose one output attribute that is, so that none ranks
// its own copies' keys (splitMergedEventsForRun).
//
//   SplitMergeOrder order;
//   if (order.build(events, output)) {
//     for (size_t k = 0; k < order.size(); ++k) {
//       ... events[order.event(k)], merged with the one before when
//           order.key(k) == order.key(k - 1)
//     }
//   }
#ifndef KYRN_LEARNER_SPLITMERGEORDER_H_
#define KYRN_LEARNER_SPLITMERGEORDER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "representation/EventSet.h"

class SplitMergeOrder {
 public:
  // Ranks the keys of `events` without `output`'s value; false, leaving an
  // order of no events, when they cannot be ranked so (MergeKeys::build).
  bool build(const EventSet& events, const Attribute* output);
  // The attribute whose value the keys leave out.
  const Attribute* output() const { return output_; }
  // How many events the order holds.
  size_t size() const { return order_.size(); }
  // The index of the k-th event in key order (equal keys in set order) and
  // its key's number, the same for equal keys and ascending with the keys.
  size_t event(size_t k) const { return order_[k]; }
  uint32_t key(size_t k) const { return keys_[k]; }

 private:
  const Attribute* output_ = nullptr;
  std::vector<size_t> order_;
  std::vector<uint32_t> keys_;
};

#endif  // KYRN_LEARNER_SPLITMERGEORDER_H_
