/*
 * Tallies event weights per value slot and per class: the attribute constructor gives each value
 * the slot of the first value with the same name, then reads each taking-part event's value text
 * and counts it through add(), which also splits the weight over the event's classes.
 */
#include "preparation/ValueTallies.h"

#include <string>
#include <unordered_map>

#include "representation/Format.h"

namespace {

// The event's value text under `rule`; false when it has none.
bool readValueText(const Event& event, const Attribute* attr, ValueTextRule rule,
                   std::string& text) {
  // On a discretized continuous attribute the number is written with formatFixed and looked up
  // among the value names, instead of the raw value text.
  if (rule == ValueTextRule::NumberWhenDiscretized &&
      attr->getDomain()->getType() == DOMAIN_DISCRETIZED_CONTINUOUS) {
    double number;
    if (!event.getValue(attr, number)) return false;
    text = formatFixed(number);
    return true;
  }
  return event.getValue(attr, text);
}

}  // namespace

bool takesPart(const Event& event, const Attribute* attr) {
  return !event.isNotApplicable(attr) && !event.isUnknown(attr);
}

ValueTallies::ValueTallies(unsigned valueCount, const ClassMembership& classes)
    : classes_(classes),
      slot_of_(valueCount),
      totals_(valueCount, 0),
      class_weights_(valueCount * classes.classCount(), 0) {
  // Each value keeps its own slot, since the names are taken to be distinct.
  for (unsigned v = 0; v < valueCount; ++v) slot_of_[v] = v;
}

ValueTallies::ValueTallies(const Attribute* attr, const EventSet& events,
                           const ClassMembership& classes, ValueTextRule rule)
    : classes_(classes) {
  const Domain& domain = *attr->getDomain();
  const unsigned size = domain.getSize();
  // Values of one name share the slot of the first of them.
  std::unordered_map<std::string, unsigned> slotByName;
  slot_of_.resize(size);
  for (unsigned v = 0; v < size; ++v) {
    // emplace keeps an existing entry, so names A, B, A give values 0, 1, 2 the slots 0, 1, 0.
    slot_of_[v] = slotByName.emplace(domain.getValueName(v), v).first->second;
  }
  totals_.assign(size, 0);
  class_weights_.assign(static_cast<size_t>(size) * classCount(), 0);

  std::string text;
  for (size_t e = 0; e < events.size(); ++e) {
    const Event& event = events[e];
    if (!takesPart(event, attr) || !readValueText(event, attr, rule, text)) continue;
    const auto found = slotByName.find(text);
    // Text that names no value, such as "*" under Name, is counted nowhere.
    if (found != slotByName.end()) add(found->second, e, event.getWeight());
  }
}

void ValueTallies::add(unsigned value, size_t event, int weight) {
  // class_weights_ holds classCount() entries per slot; with 3 classes, slot 2 and class 1 is
  // entry 7.
  const unsigned slot = slot_of_[value];
  totals_[slot] += weight;
  const size_t classes = classCount();
  for (size_t c = 0; c < classes; ++c) {
    if (classes_.contains(event, c)) class_weights_[slot * classes + c] += weight;
  }
}
