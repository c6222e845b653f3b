// Grammar actions. Selectors of the complexes of consequents, models, rule sets and rules.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_COMPLEXACTIONS_H_
#define KYRN_INPUT_COMPLEXACTIONS_H_

#include <memory>

#include "input/SemanticValue.h"
#include "representation/Complex.h"

// ---- The constructs that hold a complex ------------------------------------

// Points currentComplex at a new complex laid out by selectorPositions with
// every attribute unconstrained; the selectors that follow narrow it. The
// store owns it until takeComplex.
void beginComplex();

// Hands the complex the selectors were read into over to the caller and
// leaves currentComplex null.
std::unique_ptr<Complex> takeComplex();

// ---- Selectors -------------------------------------------------------------

// Runs at (here) in `selector_body: NAME (here) selector_relation`.
void selectorAttribute(const SemanticValue& name);

// Reduces `selector_relation: '>' '=' INT`.
void selectorAtLeastInt(SemanticValue& result, const SemanticValue& value);

// Reduces `selector_relation: '>' '=' DOUBLE`.
void selectorAtLeastDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `selector_relation: '<' '=' INT`.
void selectorAtMostInt(SemanticValue& result, const SemanticValue& value);

// Reduces `selector_relation: '<' '=' DOUBLE`.
void selectorAtMostDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `selector_relation: NE reference_list`.
void selectorNotEqual(SemanticValue& result, const SemanticValue& referenceList);

// Reduces `selector_relation: '=' '*'`.
void selectorAnyValue(SemanticValue& result);

// Reduces `reference: NAME`.
void referenceName(SemanticValue& result, const SemanticValue& name);

// Reduces `reference: INT`.
void referenceInt(SemanticValue& result, const SemanticValue& value);

// Reduces `reference: DOUBLE`.
void referenceDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `reference: NAME DOTDOT NAME`.
void referenceNameRange(SemanticValue& result, const SemanticValue& low, const SemanticValue& high);

// Reduces `reference: INT DOTDOT INT`.
void referenceIntRange(SemanticValue& result, const SemanticValue& low, const SemanticValue& high);

// Reduces `reference: INT DOTDOT DOUBLE`.
void referenceIntDoubleRange(SemanticValue& result,
                             const SemanticValue& low,
                             const SemanticValue& high);

// Reduces `reference: DOUBLE DOTDOT DOUBLE`.
void referenceDoubleRange(SemanticValue& result,
                          const SemanticValue& low,
                          const SemanticValue& high);

// Reduces `reference: DOUBLE DOTDOT INT`.
void referenceDoubleIntRange(SemanticValue& result,
                             const SemanticValue& low,
                             const SemanticValue& high);

#endif  // KYRN_INPUT_COMPLEXACTIONS_H_
