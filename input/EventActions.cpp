#include "input/EventActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void eventsSectionBegin() {}
void teventsSectionBegin() {}
void eventTableBegin() {}
void nextRowBegin(const SemanticValue&) {}
void nextRowEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void firstRowBegin() {}
void firstRowEnd(SemanticValue&, const SemanticValue&) {}
void eventRow(SemanticValue&, const SemanticValue&) {}
void eventValuesBegin() {}
void eventValuesEnd(SemanticValue&, const SemanticValue&) {}
void eventValueInt(SemanticValue&, const SemanticValue&) {}
void eventValueName(SemanticValue&, const SemanticValue&) {}
void eventValueDouble(SemanticValue&, const SemanticValue&) {}
void eventValueNotApplicable(SemanticValue&) {}
void eventValueUnknown(SemanticValue&) {}
void eventValueIrrelevant(SemanticValue&) {}
