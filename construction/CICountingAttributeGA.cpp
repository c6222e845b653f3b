#include "construction/CICountingAttributeGA.h"

CICountingAttributeGA::CICountingAttributeGA()
    : population_size_(10), generations_(50), offspring_(5), max_attributes_(5) {}

CIMethod* CICountingAttributeGA::clone() const { return new CICountingAttributeGA(*this); }
