// Grammar actions. Attribute-construction definitions: define and advise, and the arithmetic
// expressions of defined attributes.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_CONSTRUCTIONACTIONS_H_
#define KYRN_INPUT_CONSTRUCTIONACTIONS_H_

#include "input/SemanticValue.h"

class KyRun;

// Moves the definitions and advice collected since the last move into the
// run group's construction `runs.ci_`: one CIBasic holding every definition
// (when there is one), then one CIAdvise holding every advice request (when
// there is one). Both collections are empty afterwards. The run group's
// options end with it.
//
// First every definition must be one that can be made. Its name must be
// none that a method of the construction may give an attribute (counting
// attributes; with dci, its attributes dci_0, dci_1, ...). Every operand
// that is not a declared attribute must name an attribute that will be
// made: another of these definitions, or a continuous attribute of such a
// method, never a counting attribute. Counting attributes are those that
// the counting methods make over the domains that two or more declared
// attributes share, the output attributes left out. The first definition
// in the input that breaks this ends the parse at its line, with "<name>
// attribute was already defined", "<operand> is a counting attribute (its
// domain is linear): New attributes can only be defined from continuous and
// integer attributes (in define <name>)" or "<operand> Attribute, does not
// exist (in define <name>)".
void moveGroupDefinitions();

// The same for the run being read, `run`, into its construction `run.ci_`,
// at the end of its definition. Its definitions must also keep clear of the
// attributes that the run group's construction makes (its definitions
// among them), and may use its continuous ones. The run's counting methods count the domains that its
// attributes share beside its output attributes, and the count domains of
// the run group's counting attributes.
void moveRunDefinitions(KyRun& run);

// Runs at (here) in `ci_definition: DEFINE NAME '=' (here) ci_expression`
// and in `ci_definition: DEFINE NAME '[' attribute_options ']' '=' (here)
// ci_expression`: notes the line of the definition, where errors in its
// operands are reported.
void ciExpressionBegin();

// Reduces `ci_definition: DEFINE NAME '=' ci_expression`. A name that
// another definition of the same place or a declared attribute bears ends
// the parse with "<name> attribute was already defined".
void ciDefine(SemanticValue& result, const SemanticValue& name, const SemanticValue& ciExpression);

// Reduces `ci_definition: DEFINE NAME '[' attribute_options ']' '=' ci_expression`.
void ciDefineWithOptions(SemanticValue& result,
                         const SemanticValue& name,
                         const SemanticValue& attributeOptions,
                         const SemanticValue& ciExpression);

// Runs at (here) in
//   `ci_definition: ADVISE NAME NAME '[' (here) attribute_options advise_parameters ']'`.
void ciAdviseOptionsBegin(const SemanticValue& attribute1, const SemanticValue& attribute2);

// Reduces `ci_definition: ADVISE NAME NAME '[' • attribute_options advise_parameters ']'`.
void ciAdviseWithOptions(SemanticValue& result,
                         const SemanticValue& attribute1,
                         const SemanticValue& attribute2,
                         const SemanticValue& attributeOptions,
                         const SemanticValue& adviseParameters);

// Reduces `ci_definition: ADVISE NAME NAME`.
void ciAdvise(SemanticValue& result,
              const SemanticValue& attribute1,
              const SemanticValue& attribute2);

// Reduces `advise_parameters: NAME '=' INT`.
void adviseParameter(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `advise_parameters: NAME '=' INT NAME '=' INT`.
void adviseParameters(SemanticValue& result,
                      const SemanticValue& name1,
                      const SemanticValue& value1,
                      const SemanticValue& name2,
                      const SemanticValue& value2);

// Reduces `ci_expression: ci_expression '+' ci_expression`.
void ciAdd(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);

// Reduces `ci_expression: ci_expression '-' ci_expression`.
void ciSubtract(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);

// Reduces `ci_expression: ci_expression '*' ci_expression`.
void ciMultiply(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);

// Reduces `ci_expression: ci_expression '/' ci_expression`.
void ciDivide(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);

// Reduces `ci_expression: ci_expression '^' ci_expression`.
void ciPower(SemanticValue& result, const SemanticValue& left, const SemanticValue& right);

// Reduces `ci_expression: '-' ci_expression`.
void ciNegate(SemanticValue& result, const SemanticValue& operand);

// Reduces `ci_expression: NAME '(' ci_expression ',' ci_expression ')'`.
void ciFunction2(SemanticValue& result,
                 const SemanticValue& function,
                 const SemanticValue& argument1,
                 const SemanticValue& argument2);

// Reduces `ci_expression: NAME '(' ci_expression ')'`.
void ciFunction1(SemanticValue& result,
                 const SemanticValue& function,
                 const SemanticValue& argument);

// Reduces `ci_expression: NAME`.
void ciAttribute(SemanticValue& result, const SemanticValue& name);

// Reduces `ci_expression: INT`.
void ciInt(SemanticValue& result, const SemanticValue& value);

// Reduces `ci_expression: DOUBLE`.
void ciDouble(SemanticValue& result, const SemanticValue& value);

#endif  // KYRN_INPUT_CONSTRUCTIONACTIONS_H_
