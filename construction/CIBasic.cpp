#include "construction/CIBasic.h"

CIBasic::CIBasic(const std::map<std::string, CIBasicElements>& definitions)
    : definitions_(definitions) {}

CIBasic::CIBasic(const std::string& name, const CIBasicElements& elements) {
  definitions_.emplace(name, elements);
}

CIMethod* CIBasic::clone() const { return new CIBasic(*this); }
