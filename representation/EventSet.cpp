/*
 * Prints event sets, totals their weights, finds numeric extremes and covered weight, and builds
 * pointer lists over a set's events. The minimum and maximum share one walk that keeps whichever
 * known value the given comparison prefers.
 */
#include "representation/EventSet.h"

#include <limits>

void EventSet::print(std::ostream& out, const std::string& separator) const {
  for (const Event& event : *this) {
    // Each row is printed with the default ", " column separator; `separator` only ends rows. A
    // row with special values already ends in a line break of its own.
    event.print(out, "");
    out << (separator.empty() ? std::string("\n") : separator);
  }
}

std::ostream& operator<<(std::ostream& out, const EventSet& events) {
  for (const Event& event : events) {
    event.print(out, "");
    out << "\n";
  }
  return out;
}

int EventSet::getTotalWeight() const {
  int total = 0;
  for (const Event& event : *this) total += event.getWeight();
  return total;
}

namespace {

// Walks the known numeric values of `attr`, keeping the one `better`
// prefers, from `start`.
template <typename Better>
double extremeValue(const EventSet& events, const Attribute* attr, double start, Better better) {
  // An empty set gives 0.0, while a set whose values are all special or undeliverable gives
  // `start`.
  if (events.empty()) return 0.0;
  double result = start;
  for (const Event& event : events) {
    if (event.isNotApplicable(attr) || event.isUnknown(attr) || event.isIrrelevant(attr)) {
      continue;
    }
    double value;
    if (event.getValue(attr, value) && better(value, result)) result = value;
  }
  return result;
}

}  // namespace

double EventSet::getMinValue(const Attribute* attr) const {
  return extremeValue(*this, attr, std::numeric_limits<double>::max(),
                      [](double v, double r) { return v < r; });
}

double EventSet::getMaxValue(const Attribute* attr) const {
  return extremeValue(*this, attr, -std::numeric_limits<double>::max(),
                      [](double v, double r) { return v > r; });
}

int EventSet::getCoveredWeight(const BasicComplex& c) const {
  int total = 0;
  for (const Event& event : *this) {
    // A "?" value does not count as covered here, while "*" does.
    if (event.isCoveredBy(c, false, true)) total += event.getWeight();
  }
  return total;
}

void EventSetPtr::assign(const EventSet& events) {
  clear();
  // These pointers stay valid only while `events` neither grows nor shrinks.
  for (const Event& event : events) push_back(&event);
}
