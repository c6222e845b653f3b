// Which events belong to which classes. The classes of a learning problem
// are the runs of the run group: the class of a run is the set of events its
// consequent covers, with an unknown value "?" not covered and an
// irrelevant value "*" covered. A consequent without layout covers every
// event. An event may belong to several classes or to none.
//
// The attribute measures and the discretizer look at every event's classes
// many times; this table tests coverage once per event and class.
#ifndef KYRN_PREPARATION_CLASSMEMBERSHIP_H_
#define KYRN_PREPARATION_CLASSMEMBERSHIP_H_

#include <cstddef>
#include <vector>

#include "representation/Complex.h"
#include "representation/EventSet.h"

class KyRuns;

class ClassMembership {
 public:
  // One class per complex of `classes`, in order, over `events`; the table
  // keeps no pointer to either. A complex with a layout is tested as laid
  // out on the events' layout, so an attribute added to the events after
  // the complex was made is unconstrained. With `freed`, no class puts a
  // condition on that attribute.
  ClassMembership(const std::vector<const Complex*>& classes, const EventSet& events,
                  const Attribute* freed = nullptr);

  size_t classCount() const { return classes_; }
  size_t eventCount() const { return events_; }
  // Whether event `event` (its index in the set) belongs to class `cls`.
  bool contains(size_t event, size_t cls) const {
    return member_[event * classes_ + cls] != 0;
  }

 private:
  size_t classes_;
  size_t events_;
  std::vector<unsigned char> member_;  // event-major, one entry per class
};

// The consequent of every run of the group, in run-name order.
std::vector<const Complex*> runConsequents(const KyRuns& runs);

#endif  // KYRN_PREPARATION_CLASSMEMBERSHIP_H_
