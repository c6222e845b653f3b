// Containers of events: EventSet owns its events (training and testing
// events, positives, negatives); EventSetPtr lists pointers into an
// EventSet, which must outlive it and must not grow or shrink meanwhile.
#ifndef KYRN_REPRESENTATION_EVENTSET_H_
#define KYRN_REPRESENTATION_EVENTSET_H_

#include <list>
#include <ostream>
#include <string>
#include <vector>

#include "representation/Event.h"

class EventSet : public std::vector<Event> {
 public:
  using std::vector<Event>::vector;
  EventSet() = default;
  EventSet(const EventSet&) = default;
  EventSet(EventSet&&) = default;
  EventSet& operator=(const EventSet&) = default;
  EventSet& operator=(EventSet&&) = default;
  virtual ~EventSet() = default;

  // Every event's row, each followed by `separator` (a line break when it
  // is empty).
  virtual void print(std::ostream& out, const std::string& separator) const;

  // Sum of the weights; 0 for an empty set.
  int getTotalWeight() const;
  // Smallest / largest known numeric value of `attr` ("?", "N/A" and "*"
  // skipped): 0.0 for an empty set; the largest double / its negative when
  // no event has a known value.
  double getMinValue(const Attribute* attr) const;
  double getMaxValue(const Attribute* attr) const;
  // Sum of the weights of the events `c` covers (unknownCovered false,
  // irrelevantCovered true).
  int getCoveredWeight(const BasicComplex& c) const;
};

// Every event's row followed by a line break.
std::ostream& operator<<(std::ostream& out, const EventSet& events);

class EventSetPtr : public std::list<const Event*> {
 public:
  EventSetPtr() = default;
  // The addresses of the events of `events`, in set order.
  explicit EventSetPtr(const EventSet& events) { assign(events); }

  using std::list<const Event*>::assign;
  // Empties the list, then lists the address of every event of `events`.
  void assign(const EventSet& events);
};

// Orders events by their match degree against a reference complex (the seed
// in star generation): a < b when reference->matchDegree(a, false, true) is
// strictly smaller than for b.
class MatchDegreeLessPredicate {
 public:
  explicit MatchDegreeLessPredicate(const BasicComplex* reference) : reference_(reference) {}
  bool operator()(const Event& a, const Event& b) const {
    return reference_->matchDegree(a, false, true) < reference_->matchDegree(b, false, true);
  }

 private:
  const BasicComplex* reference_;
};

#endif  // KYRN_REPRESENTATION_EVENTSET_H_
