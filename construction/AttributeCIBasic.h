// The expression-defined kind of attribute: an attribute whose value is
// computed from an arithmetic expression over other attributes. It keeps
// its own copy of the element list that defines it.
#ifndef KYRN_CONSTRUCTION_ATTRIBUTECIBASIC_H_
#define KYRN_CONSTRUCTION_ATTRIBUTECIBASIC_H_

#include <ostream>
#include <string>

#include "construction/CIBasicElements.h"
#include "representation/Attribute.h"

class AttributeCIBasic : public Attribute {
 public:
  // Takes the next creation id; the element list starts empty. The domain
  // is not owned.
  AttributeCIBasic(Domain* domain, const std::string& name, int cost, double epsilon);
  // Copies keep the id and the element list; their flags are all false.
  AttributeCIBasic(const AttributeCIBasic&) = default;
  ~AttributeCIBasic() override = default;

  CIBasicElements& getElements() { return elements_; }
  const CIBasicElements& getElements() const { return elements_; }

  // The attribute line, " # ", then the element list, so the definition
  // stands as a comment of the input language; no line end.
  void print(std::ostream& out) const override;

 private:
  CIBasicElements elements_;
};

#endif  // KYRN_CONSTRUCTION_ATTRIBUTECIBASIC_H_
