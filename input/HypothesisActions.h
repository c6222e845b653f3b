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

// The lists of rules the input language reads, each named in its refusals
// by the keyword it is written under.
enum RuleList : int {
  RULE_LIST_IGNORE_EVENTS,      // ignore_events, of a run or of a test
  RULE_LIST_INPUT_HYPOTHESES,   // input_hypotheses, in a run or after the tests
  RULE_LIST_OUTPUT_HYPOTHESES,  // output_hypotheses, in a run or after the tests
  RULE_LIST_PBM_INPUT           // consequent = ruleset of a pbm_input model
};

// Starts the rules of `list`, which every list calls before its first
// rule: the rules read start empty, and ruleEnd refuses what `list`
// refuses until the next list starts.
void ruleListBegin(RuleList list);

// Runs at (here) in
//   `input_hypothesis: INPUT_HYPOTHESES NAME (here) '{' hypothesis_header ruleset '}'`.
// Starts an input_hypotheses list.
void inputHypothesisBegin(const SemanticValue& name);

// Reduces `input_hypothesis: INPUT_HYPOTHESES NAME • '{' hypothesis_header ruleset '}'`.
void inputHypothesisEnd(SemanticValue& result,
                        const SemanticValue& name,
                        const SemanticValue& hypothesisHeader,
                        const SemanticValue& ruleset);

// Runs at (here) in `output_hypothesis: OUTPUT_HYPOTHESES NAME (here) hypothesis_body`.
// Starts an output_hypotheses list.
void outputHypothesisBegin(const SemanticValue& name);

// Reduces `hypothesis_body: '{' hypothesis_header ruleset '}'`.
void hypothesisBodyEnd(SemanticValue& result,
                       const SemanticValue& hypothesisHeader,
                       const SemanticValue& ruleset);

// Reduces `hypothesis_header: hypothesis_count hypothesis_count`: the
// positive and negative counts of the block; the distinct-event counts are
// 0.
void hypothesisHeaderTwo(SemanticValue& result,
                         const SemanticValue& count1,
                         const SemanticValue& count2);

// Reduces `hypothesis_header: hypothesis_count hypothesis_count
// hypothesis_count hypothesis_count`: the positive and negative counts,
// then the positive and negative distinct-event counts.
void hypothesisHeaderFour(SemanticValue& result,
                          const SemanticValue& count1,
                          const SemanticValue& count2,
                          const SemanticValue& count3,
                          const SemanticValue& count4);

// Reduce `hypothesis_count: NAME '=' INT` and `hypothesis_count: NAME '='
// DOUBLE`: result.intValue is the count, read as a rule's count is (see
// ruleParameterInt), at the line of its number. The name is not looked at.
void hypothesisCountInt(SemanticValue& result, const SemanticValue& value);

void hypothesisCountDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `hypothesis_header: ε`.
void hypothesisHeaderEmpty(SemanticValue& result);

// Runs at (here) in `ruleset: (here) complex • rules`.
void rulesetHeadBegin();

// Runs at (here) in `ruleset: • complex (here) rules`.
void rulesetHeadEnd(const SemanticValue& complex);

// Runs at (here) in `rule: (here) rule_body rule_coverage`.
void ruleBegin();

// Reduces `rule: • rule_body rule_coverage`. A rule is an input error, at
// the line of its "<--", when the report could not restate it as it
// selects events. In every list, a condition of the complex or the
// exception that admits no value, which the report would print as none or
// as one that reads back as none: a discrete attribute without admitted
// value (`[k = l3..l1]`, `[b = *]`: BasicComplex::admitsNoValueAt), a
// structured attribute whose condition admits no leaf (`[h <> r, s, t]`
// when those are every leaf, printed as the inner values left, which read
// back as every leaf below them), or an integer attribute whose condition
// holds no integer (`[n = 5.5]`, `[n = 5.2..5.8]`, printed 6..5:
// integerBound). The first such attribute
// in layout order, complex before exception, is named with the list's
// keyword: "the condition on <attribute> in <keyword> admits no value"
// (ignore_events, input_hypotheses, output_hypotheses, pbm_input).
// In an ignore_events list a part of the rule that states no condition is
// refused too, as it is printed without selectors
// (BasicComplex::hasAnySelector); after the test above, in order:
//  - an exception that states no condition admits every event, so the rule
//    would ignore none: "a rule whose exception admits every event in
//    ignore_events would ignore no event";
//  - without exception, a complex that states no condition would ignore
//    every event: "a rule without condition in ignore_events would ignore
//    every event" when no selector was written, else "a rule that admits
//    every event in ignore_events would ignore every event" (every value
//    listed, or a numeric condition that is none: `*`, an inverted
//    interval, the largest double as a point or lower bound; every root
//    of a structured attribute listed, which sets every value). A
//    structured condition that lists every leaf states one: its inner
//    values are not set, so it leaves out the events whose value is
//    unknown or not applicable.
// Elsewhere a complex that states no condition is taken, as a report
// prints one in a cover; an exception that states none (every value
// listed, or a numeric condition that is none, as above) admits every
// event, so the rule would cover none and be printed with a bare "|_",
// which does not read back: "the exception in <keyword> admits every
// event" (input_hypotheses, output_hypotheses, pbm_input).
// ruleBody.conditionsWritten: selectors were written after its "<--".
void ruleEnd(SemanticValue& result,
             const SemanticValue& ruleBody,
             const SemanticValue& ruleCoverage);

// Runs at (here) in
//   `rule_body: LARROW (here) rule_conditions • exception_opt rule_parameters_opt`.
void ruleComplexBegin();

// Reduces `rule_conditions: complex`: sets result.conditionsWritten, as
// the rule being read has selectors written, whatever they state.
void ruleConditionsWritten(SemanticValue& result);

// Reduces `rule_conditions: ε`: clears result.conditionsWritten.
void ruleConditionsNone(SemanticValue& result);

// Runs at (here) in
//   `rule_body: LARROW • rule_conditions (here) exception_opt rule_parameters_opt`.
// Empty conditions leave the rule's complex unconstrained.
void ruleComplexEnd(const SemanticValue& conditions);

// Reduces `rule_body: LARROW • rule_conditions • exception_opt rule_parameters_opt`:
// result.conditionsWritten is that of the conditions, for ruleEnd.
void ruleBodyEnd(SemanticValue& result, const SemanticValue& conditions);

// Runs at (here) in `exception: (here) complex`.
void exceptionBegin();

// Reduces `exception: • complex`.
void exceptionEnd(SemanticValue& result, const SemanticValue& complex);

// Reduces `rule_parameter: NAME '=' INT` and, below, `rule_parameter:
// NAME '=' DOUBLE`. A real (s, q, qe) takes either. A count (p, n, u, pe,
// ne, cx) takes a whole number however it is written ("10", "1e1", "10.0",
// "1.0e1"); another number ends the input at its line: "<number> is not a
// whole number" ("10.5"), "<number> is out of the integer range" ("3e9",
// "3.0e9"), "<number> is a negative count" ("-5", "-1.0e1"). Any other
// name is ignored.
void ruleParameterInt(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

void ruleParameterDouble(SemanticValue& result,
                         const SemanticValue& name,
                         const SemanticValue& value);

#endif  // KYRN_INPUT_HYPOTHESISACTIONS_H_
