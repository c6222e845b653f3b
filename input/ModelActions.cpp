#include "input/ModelActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void modelComplexBegin() {}
void modelComplexEnd(const SemanticValue&) {}
void modelEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void modelConsequentBegin() {}
void modelConsequentEnd(SemanticValue&, const SemanticValue&) {}
