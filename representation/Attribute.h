// Attributes: the columns of the examples.
//
// Every attribute made with a domain takes a creation id from one global
// counter. All per-attribute maps are ordered by that id
// (AttributePtrLessPredicate), so selectors are laid out, visited and
// printed in the order the attributes were created. A copy keeps the id of
// its source and so counts as the same key.
#ifndef KYRN_REPRESENTATION_ATTRIBUTE_H_
#define KYRN_REPRESENTATION_ATTRIBUTE_H_

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "representation/BitVector.h"
#include "representation/Domain.h"

// Named flags of an attribute. Copying (construction or assignment) keeps
// the flag names with every value false.
class MetaAttributes : public std::map<std::string, bool> {
 public:
  MetaAttributes() = default;
  MetaAttributes(const MetaAttributes& other);
  MetaAttributes& operator=(const MetaAttributes& other);
  // Sets every flag to false.
  void resetFlags();
};

class Attribute {
 public:
  // No name, no domain, no creation id.
  Attribute();
  // Takes the next creation id. The domain is not owned.
  Attribute(Domain* domain, const std::string& name, int cost, double epsilon);
  // Copies keep the id; their flags are all false.
  Attribute(const Attribute&) = default;
  Attribute& operator=(const Attribute&) = default;
  virtual ~Attribute() = default;

  const std::string& getName() const { return name_; }
  Domain* getDomain() const { return domain_; }
  const int& getCost() const { return cost_; }
  void setCost(int cost) { cost_ = cost; }
  const double& getEpsilon() const { return epsilon_; }
  unsigned getId() const { return id_; }
  // Discriminatory power: 1.0 until attribute selection sets it.
  bool setDiscrPower(double power);
  double getDiscrPower() const { return discr_power_; }
  const MetaAttributes& getMetaAttributes() const { return meta_attributes_; }
  MetaAttributes& getMetaAttributes() { return meta_attributes_; }

  // Writes "<name> <domain name> epsilon = <e> cost = <c>", no line end.
  virtual void print(std::ostream& out) const;

 private:
  Domain* domain_;
  MetaAttributes meta_attributes_;
  std::string name_;
  int32_t cost_;
  double epsilon_;
  uint32_t id_;
  double discr_power_;
};

// Writes the attribute through its print.
std::ostream& operator<<(std::ostream& out, const Attribute& attribute);

// Orders attribute pointers by creation id. It also compares const pointers,
// so maps keyed by Attribute* can be searched with a const Attribute*.
struct AttributePtrLessPredicate {
  using is_transparent = void;
  bool operator()(const Attribute* a, const Attribute* b) const { return a->getId() < b->getId(); }
};

// A counting attribute: its value counts how many of the counted attributes
// take one of the counted values. Copies share the domain and the counted
// attributes (neither is owned) and keep the creation id.
class AttributeCounting : public Attribute {
 public:
  AttributeCounting() = default;
  // Takes the next creation id; no counted values, no counted attributes.
  AttributeCounting(Domain* domain, const std::string& name, int cost, double epsilon);
  ~AttributeCounting() override = default;

  // The counted values: bit i set counts value index i of the counted
  // attributes' domain.
  BitVector& getValueSet() { return value_set_; }
  const BitVector& getValueSet() const { return value_set_; }
  // The attributes whose values are counted (not owned).
  std::vector<Attribute*>& getCountedAttributes() { return counted_attributes_; }
  const std::vector<Attribute*>& getCountedAttributes() const { return counted_attributes_; }

 private:
  BitVector value_set_;
  std::vector<Attribute*> counted_attributes_;
};

// The module's revision-id text.
const char* attributeRevisionId();

#endif  // KYRN_REPRESENTATION_ATTRIBUTE_H_
