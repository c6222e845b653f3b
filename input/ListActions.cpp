#include "input/ListActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void ignoreItem(SemanticValue&, const SemanticValue&) {}
void outputItem(SemanticValue&, const SemanticValue&) {}
void lefCriterion(SemanticValue&, const SemanticValue&) {}
void lefCriterionDouble(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void lefCriterionInt(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
