#include "input/RunActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void runDefBegin(const SemanticValue&) {}
void runDefEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void consequentBegin() {}
void consequentEnd(SemanticValue&, const SemanticValue&) {}
void modelOptionBegin() {}
void modelOptionEnd(SemanticValue&, const SemanticValue&) {}
void runIgnoreEventsBegin() {}
void runIgnoreEventsEnd(SemanticValue&, const SemanticValue&) {}
void runCountingAttribute(SemanticValue&, const SemanticValue&) {}
void runCountingAttributeGA(SemanticValue&,
                            const SemanticValue&,
                            const SemanticValue&,
                            const SemanticValue&,
                            const SemanticValue&,
                            const SemanticValue&) {}
void runIgnoreBegin() {}
void runIgnoreEnd(SemanticValue&, const SemanticValue&) {}
void lefStarBegin() {}
void lefPartialStarBegin() {}
void lefSortBegin() {}
void lefSortEmpty() {}
void runInputHypotheses(SemanticValue&, const SemanticValue&) {}
void runOutputHypotheses(SemanticValue&, const SemanticValue&) {}
