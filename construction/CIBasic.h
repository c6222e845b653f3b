// Attributes defined by arithmetic expressions: the method holds named
// definitions, each an element list in postfix order, and makes one
// continuous attribute per definition.
#ifndef KYRN_CONSTRUCTION_CIBASIC_H_
#define KYRN_CONSTRUCTION_CIBASIC_H_

#include <map>
#include <string>

#include "construction/CI.h"
#include "construction/CIBasicElements.h"

class CIBasic : public CIMethod {
 public:
  // Holds copies of the definitions (new attribute name -> elements).
  explicit CIBasic(const std::map<std::string, CIBasicElements>& definitions);
  // Holds the single definition name -> elements.
  CIBasic(const std::string& name, const CIBasicElements& elements);
  ~CIBasic() override = default;

  // A heap copy holding copies of the definitions.
  CIMethod* clone() const override;

  // The definitions by new attribute name (ascending byte order).
  const std::map<std::string, CIBasicElements>& getDefinitions() const { return definitions_; }

 private:
  std::map<std::string, CIBasicElements> definitions_;
};

#endif  // KYRN_CONSTRUCTION_CIBASIC_H_
