// Grammar actions. Runs section, group options: the settings of the run group written before
// the first run definition, and the dci parameters.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_RUNGROUPACTIONS_H_
#define KYRN_INPUT_RUNGROUPACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in `runs_section: RUNS '{' global_options (here) run_defs '}'`.
void groupOptionsEnd(const SemanticValue& globalOptions);

// Runs at (here) in `global_option: OUTPUT '=' (here) output_list`.
void groupOutputBegin();

// Reduces `global_option: OUTPUT '=' • output_list`.
void groupOutputEnd(SemanticValue& result, const SemanticValue& outputList);

// Runs at (here) in `global_option: IGNORE '=' (here) ignore_list`.
void groupIgnoreBegin();

// Reduces `global_option: IGNORE '=' • ignore_list`.
void groupIgnoreEnd(SemanticValue& result, const SemanticValue& ignoreList);

// Reduces `global_option: COUNTING_ATTRIBUTE '=' NAME`.
void groupCountingAttribute(SemanticValue& result, const SemanticValue& name);

// Reduces `global_option: EVENTS_PERCENTAGE '=' number`.
void groupEventsPercentage(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: TESTING_EVENTS_PERCENTAGE '=' number`.
void groupTestingEventsPercentage(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: SPLIT_EVENTS '=' number`.
void groupSplitEvents(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: RANDOM_SEED '=' INT`.
void groupRandomSeed(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: CROSS_VALIDATION '=' INT`.
void groupCrossValidation(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: ATTRIBUTE_SELECTION_THRESHOLD '=' number`.
void groupSelectionThreshold(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: ATTRIBUTE_SELECTION_TOLERANCE '=' number`.
void groupSelectionTolerance(SemanticValue& result, const SemanticValue& value);

// Reduces `global_option: ATTRIBUTE_SELECTION_METHOD '=' NAME`.
void groupSelectionMethod(SemanticValue& result, const SemanticValue& name);

// Reduces `global_option: DCI '{' dci_parameters '}'`.
void groupDci(SemanticValue& result, const SemanticValue& dciParameters);

// Reduces `dci_parameter: NAME '=' DOUBLE`.
void dciParameterDouble(SemanticValue& result,
                        const SemanticValue& name,
                        const SemanticValue& value);

// Reduces `dci_parameter: NAME '=' INT`. The real-valued parameters take a
// whole number as well.
void dciParameterInt(SemanticValue& result, const SemanticValue& name, const SemanticValue& value);

#endif  // KYRN_INPUT_RUNGROUPACTIONS_H_
