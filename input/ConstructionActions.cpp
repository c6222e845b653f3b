#include "input/ConstructionActions.h"

// Still to be written: every action below accepts its production and changes
// nothing.

void ciDefine(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciDefineWithOptions(SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&) {}
void ciAdviseOptionsBegin(const SemanticValue&, const SemanticValue&) {}
void ciAdviseWithOptions(SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&,
                         const SemanticValue&) {}
void ciAdvise(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void adviseParameter(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void adviseParameters(SemanticValue&,
                      const SemanticValue&,
                      const SemanticValue&,
                      const SemanticValue&,
                      const SemanticValue&) {}
void ciAdd(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciSubtract(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciMultiply(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciDivide(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciPower(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciNegate(SemanticValue&, const SemanticValue&) {}
void ciFunction2(SemanticValue&,
                 const SemanticValue&,
                 const SemanticValue&,
                 const SemanticValue&) {}
void ciFunction1(SemanticValue&, const SemanticValue&, const SemanticValue&) {}
void ciAttribute(SemanticValue&, const SemanticValue&) {}
void ciInt(SemanticValue&, const SemanticValue&) {}
void ciDouble(SemanticValue&, const SemanticValue&) {}
