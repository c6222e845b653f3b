#include "input/HypothesisActions.h"

#include "input/ComplexActions.h"

// Still to be written: the complexes are read and dropped; every other action
// accepts its production and changes nothing.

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
void rulesetHeadBegin() { beginComplex(); }
void rulesetHeadEnd(const SemanticValue&) { takeComplex(); }
void ruleBegin() {}
void ruleEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ruleComplexBegin() { beginComplex(); }
void ruleComplexEnd(const SemanticValue&) { takeComplex(); }
void exceptionBegin() { beginComplex(); }
void exceptionEnd(SemanticValue&, const SemanticValue&) { takeComplex(); }
void ruleParameterInt(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ruleParameterDouble(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
