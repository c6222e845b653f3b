#include "input/TestActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void testDefBegin(const SemanticValue&) {}
void testDefEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void testOptionDouble(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void testOptionInt(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void testOptionName(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void testIgnoreEventsBegin() {}
void testIgnoreEventsEnd(SemanticValue&, const SemanticValue&) {}
void testRunName(SemanticValue&, const SemanticValue&) {}
