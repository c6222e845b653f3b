// Attribute construction as configured for a run group or a run: the CI
// container holds an ordered list of construction methods and forwards every
// request to each of them in turn. The CI knows nothing of what its methods
// do; it prints the progress lines around attribute creation and combines
// the methods' results.
#ifndef KYRN_CONSTRUCTION_CI_H_
#define KYRN_CONSTRUCTION_CI_H_

#include <list>
#include <ostream>
#include <string>

#include "construction/CountableDomain.h"

class EventSet;
class KyRun;
class KyRuns;
class SelectorPositions;

// One attribute-construction method. Concrete methods override the levels
// they serve; the defaults refuse (false) and the print defaults write a
// warning line into the report.
class CIMethod {
 public:
  CIMethod() = default;
  CIMethod(const CIMethod&) = default;
  CIMethod& operator=(const CIMethod&) = default;
  virtual ~CIMethod() = default;

  // Computes the values of the method's attributes in every event.
  virtual bool apply(EventSet& events);
  // Creates the method's attributes for the whole run group, adding them to
  // `positions` (the layout shared by the training events).
  virtual bool createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events);
  // Creates the method's attributes for one run, adding them to `positions`
  // (the layout shared by the run's events).
  virtual bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                                EventSet& negatives);
  // A new heap copy, owned by the caller.
  virtual CIMethod* clone() const = 0;
  // Whether the method may create a continuous attribute named `name`
  // (exact comparison) for the run group or run it belongs to, one that a
  // definition may use as an operand. False by default.
  virtual bool mayCreate(const std::string& name) const;
  // Whether the method may create a counting attribute named `name` when
  // the attributes it may count share the domains `countable`. Their
  // domains are linear, so no definition may use one. False by default.
  virtual bool mayCreateCounting(const std::string& name,
                                 const CountableDomains& countable) const;
  // Appends to `made` the count domains that the method's counting
  // attributes over `countable` would share, each shared by two or more:
  // what the counting methods of a later place (a run after the run
  // group) may count beside the layout's domains. Nothing by default.
  virtual void addCountDomains(const CountableDomains& countable, CountableDomains& made) const;
  // Write the domains / attributes the method created into the report.
  virtual void printDomains(std::ostream& out) const;
  virtual void printAttributes(std::ostream& out) const;
};

// The ordered, owned list of methods. Every pointer in the list was made by
// a method's clone() and is deleted by clear(), assignment and destruction.
class CI : public std::list<CIMethod*> {
 public:
  CI() = default;
  // Clones every method of `other`, in order.
  CI(const CI& other);
  // Nothing when assigned to itself; otherwise clear(), then clones every
  // method of `other`, in order.
  CI& operator=(const CI& other);
  virtual ~CI();

  // Appends a clone of `method`, which stays the caller's; true.
  bool add(const CIMethod& method);
  // No method.
  bool empty() const { return std::list<CIMethod*>::empty(); }
  // Whether some method may create a continuous attribute named `name`.
  bool mayCreate(const std::string& name) const;
  // Whether some method may create a counting attribute named `name` over
  // the domains `countable`.
  bool mayCreateCounting(const std::string& name, const CountableDomains& countable) const;
  // Every method's addCountDomains, in order.
  void addCountDomains(const CountableDomains& countable, CountableDomains& made) const;

  // For every method in order: "# -- CI: Creating new attributes", the
  // method's group-level creation, "# -- Done" (each line on standard
  // output, flushed). True only if every method succeeded; a failure does
  // not stop the pass. A method appended during the pass is visited too.
  bool createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet& events);
  // The same with every method's run-level creation.
  bool createAttributes(SelectorPositions* positions, KyRun& run, EventSet& positives,
                        EventSet& negatives);
  // Every method's apply on `events`; true only if all succeeded (true when
  // empty). A failure does not stop the others.
  bool apply(EventSet& events);
  // Every method's print, in order, on the same stream.
  void printDomains(std::ostream& out) const;
  void printAttributes(std::ostream& out) const;
  // Deletes every method (null entries skipped) and empties the list.
  void clear();
};

// The module's revision-id text.
std::string ciRevisionId();

#endif  // KYRN_CONSTRUCTION_CI_H_
