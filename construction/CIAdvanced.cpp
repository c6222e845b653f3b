#include "construction/CIAdvanced.h"

CIAdvanced::CIAdvanced() : threshold_(1.0), maxiter_(0) {}

CIMethod* CIAdvanced::clone() const { return new CIAdvanced(*this); }
