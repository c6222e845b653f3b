// Grammar actions. Tests section: test definitions, their options, run lists and ignore_events.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_TESTACTIONS_H_
#define KYRN_INPUT_TESTACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in `test_def: NAME (here) test_body`.
void testDefBegin(const SemanticValue& name);

// Reduces `test_def: NAME • test_body`.
void testDefEnd(SemanticValue& result, const SemanticValue& name, const SemanticValue& testBody);

// Reduces `test_option: NAME '=' DOUBLE`.
void testOptionDouble(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `test_option: NAME '=' INT`.
void testOptionInt(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `test_option: NAME '=' NAME`.
void testOptionName(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Runs at (here) in `test_option: IGNORE_EVENTS (here) rules`.
void testIgnoreEventsBegin();

// Reduces `test_option: IGNORE_EVENTS • rules`.
void testIgnoreEventsEnd(SemanticValue& result, const SemanticValue& rules);

// Reduces `run_name: NAME`.
void testRunName(SemanticValue& result, const SemanticValue& name);

#endif  // KYRN_INPUT_TESTACTIONS_H_
