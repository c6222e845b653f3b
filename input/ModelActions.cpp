#include "input/ModelActions.h"

#include "input/ComplexActions.h"

// Still to be written: the complexes are read and dropped; every other action
// accepts its production and changes nothing.

void modelComplexBegin() { beginComplex(); }
void modelComplexEnd(const SemanticValue&) { takeComplex(); }
void modelEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void modelConsequentBegin() {}
void modelConsequentEnd(SemanticValue&, const SemanticValue&) {}
