/*
 * Stores counting attributes' values in events that share one layout, and keeps the count domains
 * and counting attributes that the subclasses make. apply first checks that every event uses the
 * first event's layout and then grows that layout. It then builds one mask per attribute and
 * stores, in each event, how many bits the event shares with that mask. appendDomain and
 * appendAttribute store kept copies, so layouts, events and clones can hold their pointers.
 */
#include "construction/CICountingAttribute.h"

#include "construction/CountingMask.h"
#include "construction/KeptObjects.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"

bool CICountingAttribute::apply(EventSet& events) {
  if (events.empty() || new_attributes_.empty()) return false;
  SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return false;
  for (const Event& event : events) {
    // The layout is changed in place, so events on another layout are refused before anything is
    // added.
    if (event.getSelectorPositions() != layout) return false;
  }

  // Every counting attribute enters the layout before any mask is made, so
  // every mask has the layout's final size; then every event grows to it.
  for (AttributeCounting* counting : new_attributes_) layout->add(counting);
  for (Event& event : events) event.setSelectorPositions(layout);

  for (AttributeCounting* counting : new_attributes_) {
    // The mask is built once per attribute, after all additions, and reused for every event.
    const BitVector mask = countingMask(*counting, *layout);
    const SelectorPositions::const_iterator entry = layout->find(counting);
    for (Event& event : events) {
      // A count above the count domain's largest value is refused.
      event.setValueAt(entry, static_cast<int>(countCommonBits(mask, event.getBits())));
    }
  }
  return true;
}

CIMethod* CICountingAttribute::clone() const { return new CICountingAttribute(*this); }

void CICountingAttribute::print(std::ostream& out) const {
  for (const Domain* domain : new_domains_) out << *domain << std::endl;
  for (const AttributeCounting* attribute : new_attributes_) out << *attribute << std::endl;
}

bool CICountingAttribute::hasCountingForm(const std::string& name, const std::string& infix) {
  static const std::string kPrefix = "Count_";
  // The name must begin with "Count_".
  if (name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  // The search starts one character past the prefix, so X is at least one character long:
  // "Count_A_EQ_B" finds "_EQ_" at 7, while "Count__EQ_B" does not find it at 6.
  const std::size_t at = name.find(infix, kPrefix.size() + 1);
  // At least one character must follow the infix: for "Count_A_EQ_B", 7 + 4 = 11 is less than 12.
  return at != std::string::npos && at + infix.size() < name.size();
}

Domain* CICountingAttribute::appendDomain(const Domain& domain) {
  // A kept copy outlives this method, so the pointer that is returned stays valid for the layouts
  // that receive the attribute.
  new_domains_.push_back(keepUntilExit(domain));
  return new_domains_.back();
}

AttributeCounting* CICountingAttribute::appendAttribute(const AttributeCounting& attribute) {
  new_attributes_.push_back(keepUntilExit(attribute));
  return new_attributes_.back();
}
