// The operator-combination search: the construction step of the learn,
// test and construct loop that combines the numeric attributes by +, -, *
// and /, scores every combination by the promise of attribute quality and
// keeps each one that scores above the attribute threshold as a new
// expression-defined attribute, named dci_0, dci_1, ...
#ifndef KYRN_CONSTRUCTION_CIDCI_H_
#define KYRN_CONSTRUCTION_CIDCI_H_

#include <cstdint>
#include <list>
#include <string>

#include "construction/CIAdvanced.h"
#include "construction/CIBasicElements.h"

class CIdci : public CIAdvanced {
 public:
  // The loop's defaults, attribute threshold 0.5, maximal cost 15, attribute
  // counter 0 and no enabled function.
  CIdci();
  // The elements' methods stay alive.
  ~CIdci() override = default;

  // A heap copy of every member; the elements' methods are shared.
  CIMethod* clone() const override;
  // Whether `name` is the name of a kept attribute: "dci_" and a number.
  bool mayCreate(const std::string& name) const override;
  // constructAttributes(events, runs).
  bool generate(EventSet& events, KyRuns& runs) override;

  // Runs combineAttributes on the layout of the first event with a working
  // list of its own; its result.
  bool constructAttributes(EventSet& events, KyRuns& runs);
  // The search. Writes "  DCI: Empty old combinations"; puts one seed per
  // numeric attribute of `layout` (layout order) into the empty `working`
  // list; then, from its front, extends each listed definition D by every
  // numeric attribute A and every operator, in the order +, -, *, / (D op
  // A), appending each extension that scores strictly above the attribute
  // threshold, until the list holds at least n * n definitions (n: the
  // layout's entries) after a whole definition or none is left. The seeds
  // are then removed and every remaining definition becomes an element
  // named "dci_" and the attribute counter, which grows by one, between the
  // lines "d1" and "d2". True when an element was made.
  bool combineAttributes(SelectorPositions* layout, std::list<CIBasicElements>& working,
                         EventSet& events, KyRuns& runs);
  // The promise of the attribute `candidate` defines, over all classes of
  // the run group, computed on copies of the events, of their layout and of
  // the run group, so that the trial attribute reaches none of the
  // arguments. Minus infinity when the attribute is refused (an operand of
  // the group's output attributes, for one) or there is no event.
  double evaluateCandidate(const CIBasicElements& candidate, EventSet& events,
                           KyRuns& runs) const;

  // A combination is kept only when it scores above this.
  double getAttributeThreshold() const { return attribute_threshold_; }
  void setAttributeThreshold(double threshold) { attribute_threshold_ = threshold; }
  // Copied with the object; the search does not read it.
  int32_t getMaxcost() const { return maxcost_; }
  void setMaxcost(int32_t maxcost) { maxcost_ = maxcost; }
  // Number in the name of the next attribute made.
  int32_t getAttributeCounter() const { return attribute_counter_; }
  const std::list<std::string>& getFunctions() const { return functions_; }
  // Empties the enabled functions; true.
  bool clearFunctions();
  // Whether `name` is an enabled function (exact comparison). Nothing
  // enables one, so the search tries no function.
  bool isFunctionEnabled(std::string name) const;

 private:
  double attribute_threshold_;
  int32_t maxcost_;
  int32_t attribute_counter_;
  std::list<std::string> functions_;
};

#endif  // KYRN_CONSTRUCTION_CIDCI_H_
