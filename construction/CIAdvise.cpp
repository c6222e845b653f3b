#include "construction/CIAdvise.h"

CIAdvise::CIAdvise(const std::list<CIAdviseElement>& elements) : elements_(elements) {}

CIMethod* CIAdvise::clone() const { return new CIAdvise(*this); }
