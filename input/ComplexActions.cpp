#include "input/ComplexActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void selectorAttribute(const SemanticValue&) {}
void selectorAtLeastInt(SemanticValue&, const SemanticValue&) {}
void selectorAtLeastDouble(SemanticValue&, const SemanticValue&) {}
void selectorAtMostInt(SemanticValue&, const SemanticValue&) {}
void selectorAtMostDouble(SemanticValue&, const SemanticValue&) {}
void selectorNotEqual(SemanticValue&, const SemanticValue&) {}
void selectorAnyValue(SemanticValue&) {}
void referenceName(SemanticValue&, const SemanticValue&) {}
void referenceInt(SemanticValue&, const SemanticValue&) {}
void referenceDouble(SemanticValue&, const SemanticValue&) {}
void referenceNameRange(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void referenceIntRange(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void referenceIntDoubleRange(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void referenceDoubleRange(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void referenceDoubleIntRange(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
