// Grammar actions. Run definitions: a run's name, consequent, model, ignore lists, LEFs,
// counting attributes and hypotheses.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_RUNACTIONS_H_
#define KYRN_INPUT_RUNACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in `run_def: NAME (here) '{' run_options '}'`.
void runDefBegin(const SemanticValue& name);

// Reduces `run_def: NAME • '{' run_options '}'`.
void runDefEnd(SemanticValue& result, const SemanticValue& name, const SemanticValue& runOptions);

// Runs at (here) in `run_option: CONSEQUENT '=' (here) complex`.
void consequentBegin();

// Reduces `run_option: CONSEQUENT '=' • complex`.
void consequentEnd(SemanticValue& result, const SemanticValue& complex);

// Runs at (here) in `run_option: MODEL '=' (here) complex`.
void modelOptionBegin();

// Reduces `run_option: MODEL '=' • complex`.
void modelOptionEnd(SemanticValue& result, const SemanticValue& complex);

// Runs at (here) in `run_option: IGNORE_EVENTS (here) rules`.
void runIgnoreEventsBegin();

// Reduces `run_option: IGNORE_EVENTS • rules`.
void runIgnoreEventsEnd(SemanticValue& result, const SemanticValue& rules);

// Reduces `run_option: COUNTING_ATTRIBUTE '=' NAME`.
void runCountingAttribute(SemanticValue& result, const SemanticValue& name);

// Reduces `run_option: COUNTING_ATTRIBUTE '=' NAME ',' INT ',' INT ',' INT ',' INT`.
void runCountingAttributeGA(SemanticValue& result,
                            const SemanticValue& name,
                            const SemanticValue& populationSize,
                            const SemanticValue& generations,
                            const SemanticValue& offspring,
                            const SemanticValue& maxAttributes);

// Runs at (here) in `run_option: IGNORE '=' (here) ignore_list`.
void runIgnoreBegin();

// Reduces `run_option: IGNORE '=' • ignore_list`.
void runIgnoreEnd(SemanticValue& result, const SemanticValue& ignoreList);

// Runs at (here) in `run_option: LEF '{' (here) lef_criteria '}'`.
void lefStarBegin();

// Runs at (here) in `run_option: LEFPARTIALSTAR '{' (here) lef_criteria '}'`.
void lefPartialStarBegin();

// Runs at (here) in `run_option: LEFSORT '{' (here) lef_criteria '}'`.
void lefSortBegin();

// Runs at (here) in `run_option: LEFSORT '{' (here) '}'`.
void lefSortEmpty();

// Runs at (here) in `run_option: INPUT_HYPOTHESES '{' (here) ruleset '}'`.
void runInputHypothesesBegin();

// Reduces `run_option: INPUT_HYPOTHESES '{' • ruleset '}'`.
void runInputHypotheses(SemanticValue& result, const SemanticValue& ruleset);

// Runs at (here) in `run_option: OUTPUT_HYPOTHESES '{' (here) ruleset '}'`.
void runOutputHypothesesBegin();

// Reduces `run_option: OUTPUT_HYPOTHESES '{' • ruleset '}'`.
void runOutputHypotheses(SemanticValue& result, const SemanticValue& ruleset);

#endif  // KYRN_INPUT_RUNACTIONS_H_
