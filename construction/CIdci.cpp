#include "construction/CIdci.h"

CIdci::CIdci() : attribute_threshold_(0.5), maxcost_(15), attribute_counter_(0) {
  clearFunctions();
}

CIMethod* CIdci::clone() const { return new CIdci(*this); }

bool CIdci::clearFunctions() {
  functions_.clear();
  return true;
}
