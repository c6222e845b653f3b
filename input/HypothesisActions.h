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
// (readingIgnoreEvents) a rule is an input error, at the line of its "<--",
// when the report could not restate it as it selects events: a part of it
// (complex or exception) that states no condition is printed without
// selectors (BasicComplex::hasAnySelector), and a condition that admits no
// value is printed as none. In order:
//  - a condition of the complex or the exception admits no value (a
//    discrete attribute without admitted value: `[k = l3..l1]`, `[b = *]`):
//    "the condition on <attribute> in ignore_events admits no value";
//  - an exception that states no condition admits every event, so the rule
//    would ignore none: "a rule whose exception admits every event in
//    ignore_events would ignore no event";
//  - without exception, a complex that states no condition would ignore
//    every event: "a rule without condition in ignore_events would ignore
//    every event" when no selector was written, else "a rule that admits
//    every event in ignore_events would ignore every event" (every value
//    listed, or a numeric condition that is none: `*`, an inverted
//    interval, the largest double as a point or lower bound).
// Elsewhere every rule is taken, as a report prints one in a cover.
void ruleEnd(SemanticValue& result,
             const SemanticValue& ruleBody,
             const SemanticValue& ruleCoverage);

// Runs at (here) in
//   `rule_body: LARROW (here) rule_conditions • exception_opt rule_parameters_opt`.
void ruleComplexBegin();

// Reduces `rule_conditions: complex`: the rule being read has selectors
// written, whatever they state.
void ruleConditionsWritten();

// Runs at (here) in
//   `rule_body: LARROW • rule_conditions (here) exception_opt rule_parameters_opt`.
// Empty conditions leave the rule's complex unconstrained.
void ruleComplexEnd(const SemanticValue& conditions);

// Start and end the rules of an ignore_events option, of a run or of a
// test: the list starts empty, and the rules ruleEnd refuses there are
// refused until it ends.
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
