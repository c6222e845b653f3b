#include "construction/CICountingAttribute.h"

CIMethod* CICountingAttribute::clone() const { return new CICountingAttribute(*this); }
