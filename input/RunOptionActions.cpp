#include "input/RunOptionActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void runOptionDouble(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void runOptionInt(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void runOptionName(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void runSelectionThreshold(SemanticValue&, const SemanticValue&) {}
void runSelectionTolerance(SemanticValue&, const SemanticValue&) {}
void runSelectionMethod(SemanticValue&, const SemanticValue&) {}
