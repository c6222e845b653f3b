// Grammar actions. Problem models of the pbm_input section.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_MODELACTIONS_H_
#define KYRN_INPUT_MODELACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in `pbm_model: (here) complex • '{' pbm_model_body '}'`.
void modelComplexBegin();

// Runs at (here) in `pbm_model: • complex (here) '{' pbm_model_body '}'`.
void modelComplexEnd(const SemanticValue& complex);

// Reduces `pbm_model: • complex • '{' pbm_model_body '}'`.
void modelEnd(SemanticValue& result,
              const SemanticValue& complex,
              const SemanticValue& pbmModelBody);

// Runs at (here) in `model_consequent: (here) CONSEQUENT '=' ruleset`.
void modelConsequentBegin();

// Reduces `model_consequent: • CONSEQUENT '=' ruleset`.
void modelConsequentEnd(SemanticValue& result, const SemanticValue& ruleset);

#endif  // KYRN_INPUT_MODELACTIONS_H_
