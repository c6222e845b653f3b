/*
 * Keeps MergeKeys' event order and numbers the keys along it.
 */
#include "learner/SplitMergeOrder.h"

#include "learner/MergeKeys.h"

bool SplitMergeOrder::build(const EventSet& events, const Attribute* output) {
  output_ = output;
  order_.clear();
  keys_.clear();
  if (events.empty()) return false;
  MergeKeys ranked;
  if (!ranked.build(events, output)) return false;
  order_ = ranked.order();
  keys_.resize(order_.size());
  uint32_t key = 0;
  for (size_t k = 0; k < order_.size(); ++k) {
    // The number rises only where a key differs from the one before: keys A, A, B give 0, 0, 1.
    if (k > 0 && !ranked.equal(order_[k], order_[k - 1])) ++key;
    keys_[k] = key;
  }
  return true;
}
