// Grammar actions. Input and output hypotheses, rule sets, rules, exceptions and rule
// parameters.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_HYPOTHESISACTIONS_H_
#define KYRN_INPUT_HYPOTHESISACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in
//   `input_hypothesis: INPUT_HYPOTHESES NAME (here) '{' hypothesis_header ruleset '}'`.
void inputHypothesisBegin(const SemanticValue& name);

// Reduces `input_hypothesis: INPUT_HYPOTHESES NAME • '{' hypothesis_header ruleset '}'`.
void inputHypothesisEnd(SemanticValue& result,
                        const SemanticValue& name,
                        const SemanticValue& hypothesisHeader,
                        const SemanticValue& ruleset);

// Runs at (here) in `output_hypothesis: OUTPUT_HYPOTHESES NAME (here) hypothesis_body`.
void outputHypothesisBegin(const SemanticValue& name);

// Reduces `hypothesis_body: '{' hypothesis_header ruleset '}'`.
void hypothesisBodyEnd(SemanticValue& result,
                       const SemanticValue& hypothesisHeader,
                       const SemanticValue& ruleset);

// Reduces `hypothesis_header: NAME '=' INT NAME '=' INT`.
void hypothesisHeaderTwo(SemanticValue& result,
                         const SemanticValue& name1,
                         const SemanticValue& value1,
                         const SemanticValue& name2,
                         const SemanticValue& value2);

// Reduces `hypothesis_header: NAME '=' INT NAME '=' INT NAME '=' INT NAME '=' INT`.
void hypothesisHeaderFour(SemanticValue& result,
                          const SemanticValue& name1,
                          const SemanticValue& value1,
                          const SemanticValue& name2,
                          const SemanticValue& value2,
                          const SemanticValue& name3,
                          const SemanticValue& value3,
                          const SemanticValue& name4,
                          const SemanticValue& value4);

// Reduces `hypothesis_header: ε`.
void hypothesisHeaderEmpty(SemanticValue& result);

// Runs at (here) in `ruleset: (here) complex • rules`.
void rulesetHeadBegin();

// Runs at (here) in `ruleset: • complex (here) rules`.
void rulesetHeadEnd(const SemanticValue& complex);

// Runs at (here) in `rule: (here) rule_body rule_coverage`.
void ruleBegin();

// Reduces `rule: • rule_body rule_coverage`. Inside an ignore_events option
// (readingIgnoreEvents) a rule that covers every event, one without
// condition (or whose conditions admit everything) and without exception,
// is an input error at the line of its "<--": it would ignore every event.
// Elsewhere such a rule is taken, as a report prints one in a cover.
void ruleEnd(SemanticValue& result,
             const SemanticValue& ruleBody,
             const SemanticValue& ruleCoverage);

// Runs at (here) in
//   `rule_body: LARROW (here) rule_conditions • exception_opt rule_parameters_opt`.
void ruleComplexBegin();

// Runs at (here) in
//   `rule_body: LARROW • rule_conditions (here) exception_opt rule_parameters_opt`.
// Empty conditions leave the rule's complex unconstrained.
void ruleComplexEnd(const SemanticValue& conditions);

// Start and end the rules of an ignore_events option, of a run or of a
// test: the list starts empty, and a rule without condition is refused
// until it ends.
void ignoreEventsRulesBegin();
void ignoreEventsRulesEnd();

// Runs at (here) in `exception: (here) complex`.
void exceptionBegin();

// Reduces `exception: • complex`.
void exceptionEnd(SemanticValue& result, const SemanticValue& complex);

// Reduces `rule_parameter: NAME '=' INT`.
void ruleParameterInt(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

// Reduces `rule_parameter: NAME '=' DOUBLE`.
void ruleParameterDouble(SemanticValue& result,
                         const SemanticValue& name,
                         const SemanticValue& value);

#endif  // KYRN_INPUT_HYPOTHESISACTIONS_H_
