// Grammar actions. Run options written as "name = value", and a run's attribute-selection
// settings.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_RUNOPTIONACTIONS_H_
#define KYRN_INPUT_RUNOPTIONACTIONS_H_

#include "input/SemanticValue.h"

// Reduces `run_option: NAME '=' DOUBLE`.
void runOptionDouble(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `run_option: NAME '=' INT`: an option that takes whole numbers,
// or a real-valued one (w, minimum_q_percentage, ...), which takes the
// number as a real.
void runOptionInt(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `run_option: NAME '=' NAME`.
void runOptionName(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `run_option: ATTRIBUTE_SELECTION_THRESHOLD '=' number`.
void runSelectionThreshold(SemanticValue& result, const SemanticValue& value);

// Reduces `run_option: ATTRIBUTE_SELECTION_TOLERANCE '=' number`.
void runSelectionTolerance(SemanticValue& result, const SemanticValue& value);

// Reduces `run_option: ATTRIBUTE_SELECTION_METHOD '=' NAME`.
void runSelectionMethod(SemanticValue& result, const SemanticValue& name);

#endif  // KYRN_INPUT_RUNOPTIONACTIONS_H_
