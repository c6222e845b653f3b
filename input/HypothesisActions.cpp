#include "input/HypothesisActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void inputHypothesisBegin(const SemanticValue&) {}
void inputHypothesisEnd(SemanticValue&,
                        const SemanticValue&,
                        const SemanticValue&,
                        const SemanticValue&) {}
void outputHypothesisBegin(const SemanticValue&) {}
void hypothesisBodyEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void hypothesisHeaderTwo(SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&) {}
void hypothesisHeaderFour(SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&,
                          const SemanticValue&) {}
void hypothesisHeaderEmpty(SemanticValue&) {}
void rulesetHeadBegin() {}
void rulesetHeadEnd(const SemanticValue&) {}
void ruleBegin() {}
void ruleEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ruleComplexBegin() {}
void ruleComplexEnd(const SemanticValue&) {}
void exceptionBegin() {}
void exceptionEnd(SemanticValue&, const SemanticValue&) {}
void ruleParameterInt(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ruleParameterDouble(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
