#include "construction/CICountingAttributeAuto.h"

CIMethod* CICountingAttributeAuto::clone() const { return new CICountingAttributeAuto(*this); }
