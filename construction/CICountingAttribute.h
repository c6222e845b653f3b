// Counting attributes: a counting attribute's value in an event is the
// number of its counted attributes whose value lies in its counted value
// set. CICountingAttribute owns counting attributes with their count
// domains and computes their values in event sets; it is the base of the
// two kinds that choose the counting attributes, CICountingAttributeAuto and
// CICountingAttributeGA. The base itself chooses nothing: both creation
// levels keep the refusing defaults of CIMethod.
//
// Count domains and counting attributes are kept until the program ends
// (KeptObjects.h): layouts and events refer to them by pointer, and a
// clone shares them with its source instead of pointing into its lists.
#ifndef KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTE_H_
#define KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTE_H_

#include <ostream>
#include <string>
#include <vector>

#include "construction/CI.h"
#include "representation/Attribute.h"
#include "representation/Domain.h"

class CICountingAttribute : public CIMethod {
 public:
  // No count domains, no counting attributes.
  CICountingAttribute() = default;
  ~CICountingAttribute() override = default;

  // Adds every counting attribute, in creation order, to the layout of the
  // events (an attribute already there keeps its block) and stores its count
  // in every event: the counted attributes whose value is counted, "?" and
  // "N/A" adding 0 and "*" the number of counted values. A count the count
  // domain lacks is not stored and the event keeps its earlier value ("N/A"
  // for a new attribute). A counted attribute the layout lacks adds 0.
  // False, changing nothing, for an empty set, no counting attributes,
  // events without a layout or events on different layouts; else true.
  bool apply(EventSet& events) override;
  // A heap copy sharing the count domains and counting attributes.
  CIMethod* clone() const override;
  // Writes every count domain, then every counting attribute, each on a
  // line of its own, in creation order.
  virtual void print(std::ostream& out) const;

  // The count domains and counting attributes made so far, in creation
  // order. A counting attribute points at its count domain.
  const std::vector<Domain*>& getNewDomains() const { return new_domains_; }
  const std::vector<AttributeCounting*>& getNewAttributes() const { return new_attributes_; }

 protected:
  // Whether `name` has the form "Count_" X `infix` Y, X and Y not empty:
  // the form of the names that one kind of counting attributes takes.
  static bool hasCountingForm(const std::string& name, const std::string& infix);
  // Appends a kept copy of `domain` to the count domains and returns it, to
  // be the domain of counting attributes appended afterwards.
  Domain* appendDomain(const Domain& domain);
  // Appends a kept copy of `attribute` (same creation id) to the counting
  // attributes and returns it.
  AttributeCounting* appendAttribute(const AttributeCounting& attribute);

 private:
  std::vector<Domain*> new_domains_;
  std::vector<AttributeCounting*> new_attributes_;
};

#endif  // KYRN_CONSTRUCTION_CICOUNTINGATTRIBUTE_H_
