// Event weights per value of one attribute and per class: the counts the
// attribute measures are computed from.
//
// An event takes part for an attribute when its value is neither "N/A" nor
// "?". It is counted for value v of a discrete domain when its value text
// equals v's name (Domain::getValueName), compared exactly; values whose
// names are equal (intervals whose representative values agree to six
// decimals) therefore count the same events. An event holding several
// values is read by its first one.
#ifndef KYRN_PREPARATION_VALUETALLIES_H_
#define KYRN_PREPARATION_VALUETALLIES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "preparation/ClassMembership.h"
#include "representation/Attribute.h"
#include "representation/EventSet.h"

// How an event's value of a discrete attribute is read as text.
enum class ValueTextRule {
  // The value name (Event::getValue as text); "*" reads as "*", which
  // names no value.
  Name,
  // As Name, except on a discretized continuous attribute: the number
  // Event::getValue gives written with "%f", so "*" reads as the first
  // interval.
  NumberWhenDiscretized
};

class ValueTallies {
 public:
  // The tallies of `attr` (a discrete attribute) over `events`, whose
  // classes `classes` gives. `classes` must outlive the tallies.
  ValueTallies(const Attribute* attr, const EventSet& events, const ClassMembership& classes,
               ValueTextRule rule);
  // `valueCount` values with distinct names and no event counted yet; add()
  // fills them.
  ValueTallies(unsigned valueCount, const ClassMembership& classes);

  // Counts event `event` (its index in the classes' event set) with
  // `weight` for `value`, and in each of its classes.
  void add(unsigned value, size_t event, int weight);

  unsigned valueCount() const { return static_cast<unsigned>(slot_of_.size()); }
  size_t classCount() const { return classes_.classCount(); }
  // The weight of the events counted for `value`.
  int64_t total(unsigned value) const { return totals_[slot_of_[value]]; }
  // The weight of those that belong to class `cls`.
  int64_t classWeight(unsigned value, size_t cls) const {
    return class_weights_[slot_of_[value] * classCount() + cls];
  }

 private:
  const ClassMembership& classes_;
  std::vector<unsigned> slot_of_;       // value -> slot shared by equal names
  std::vector<int64_t> totals_;         // per slot
  std::vector<int64_t> class_weights_;  // per slot, one entry per class
};

// Whether the event takes part for `attr`: its value is neither "N/A" nor
// "?".
bool takesPart(const Event& event, const Attribute* attr);

#endif  // KYRN_PREPARATION_VALUETALLIES_H_
