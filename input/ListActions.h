// Grammar actions. Name lists (ignore, output) and LEF criteria.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_LISTACTIONS_H_
#define KYRN_INPUT_LISTACTIONS_H_

#include "input/SemanticValue.h"

// Reduces `ignore_item: NAME`.
void ignoreItem(SemanticValue& result, const SemanticValue& name);

// Reduces `output_item: NAME`.
void outputItem(SemanticValue& result, const SemanticValue& name);

// Reduces `lef_criterion: NAME`.
void lefCriterion(SemanticValue& result, const SemanticValue& name);

// Reduces `lef_criterion: NAME ',' DOUBLE`.
void lefCriterionDouble(SemanticValue& result,
                        const SemanticValue& name,
                        const SemanticValue& tolerance);

// Reduces `lef_criterion: NAME ',' INT`.
void lefCriterionInt(SemanticValue& result,
                     const SemanticValue& name,
                     const SemanticValue& tolerance);

#endif  // KYRN_INPUT_LISTACTIONS_H_
