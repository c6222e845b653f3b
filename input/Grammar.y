/* Grammar of the problem-description language (LALR(1), no error recovery).
 *
 * Every action only forwards the values of its production to a function of
 * the section it belongs to (DomainActions, AttributeActions, ...); the
 * sections' work lives in those files. `$$` starts as a copy of the first
 * symbol's record and is passed as `result`; tokens without a value
 * (keywords, punctuation) are not passed on. An action in the middle of a
 * production gets the values read before it.
 *
 * The lists of dci parameters, problem models and model consequents are
 * left-recursive lists of items, read (and their actions run) in input
 * order; the grammar has no conflicts, and %expect 0 keeps it so. The
 * expression operators get their binding from the precedence declarations.
 *
 * Errors: a syntax error reports "parse error" and a full stack "parser stack
 * overflow", both through yyerror, which throws and never returns.
 */

%code requires {
#include <cstddef>

#include "input/SemanticValue.h"

class EventTableListener;
}

%code {
#include "input/AttributeActions.h"
#include "input/ComplexActions.h"
#include "input/ConstructionActions.h"
#include "input/DomainActions.h"
#include "input/EventActions.h"
#include "input/HypothesisActions.h"
#include "input/InputError.h"
#include "input/ListActions.h"
#include "input/ModelActions.h"
#include "input/Parser.h"
#include "input/RunActions.h"
#include "input/RunGroupActions.h"
#include "input/RunOptionActions.h"
#include "input/Scanner.h"
#include "input/TestActions.h"

// The generated parser's own messages, in this program's words.
#define YY_(message) parserMessage(message)

// The stacks start with room for 200 entries and double, up to 10000, on
// memory that the driver can release when a parse ends by an exception.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYMALLOC parserStackAllocate
#define YYFREE parserStackRelease

// The generated parser passes its parameter to its error report too.
[[noreturn]] static void yyerror(EventTableListener*, const char* message) { yyerror(message); }
}

// Told at the start of every event table (input/EventTableListener.h).
%parse-param {EventTableListener* listener}

%define api.value.type {SemanticValue}
%define api.token.prefix {TOK_}
// Default reductions only in states that can do nothing else: a token that no
// production allows is reported at once, before actions of productions it
// cannot continue have run (an empty file, or one that begins with a section
// that cannot come first, is a plain "parse error").
%define lr.default-reduction consistent
%define parse.error simple
%token-table
%expect 0

%token DOMAINS ATTRIBUTES RUNS TESTS TEVENTS EVENTS
%token TESTING_EVENTS_PERCENTAGE EVENTS_PERCENTAGE SPLIT_EVENTS RANDOM_SEED
%token CONSEQUENT OUTPUT IGNORE CROSS_VALIDATION
%token ATTRIBUTE_SELECTION_THRESHOLD ATTRIBUTE_SELECTION_TOLERANCE ATTRIBUTE_SELECTION_METHOD
%token IGNORE_EVENTS IS_A HAS_A COUNTING_ATTRIBUTE DCI
%token COVERED_POSITIVES COVERED_NEGATIVES OUTPUT_HYPOTHESES INPUT_HYPOTHESES
%token NOMINAL LINEAR STRUCTURED DISCRETIZED CONTINUOUS INTEGER
%token INDEX KEY EPISODE FREQUENCY SIGNIFICANCE
%token LEF LEFPARTIALSTAR LEFSORT DEFINE ADVISE EPSILON COST PBM_INPUT MODEL
%token CHIMERGE RANGES
%token NE DOTDOT NOT_APPLICABLE LARROW BAR
%token NAME INT DOUBLE DESCRIPTION

%left '+' '-'
%left '*' '/'
%left '^'
%precedence UNARY_MINUS

%start input_file

%%

/* ---- Input file and description ------------------------------------------
 * The line counter is set back to 1 by the driver once the whole file has
 * been accepted (parseInputFile), not here: input_file can be reduced before
 * the file's last blank lines and comments have been read. */

input_file
  : description_opt domains_section attributes_section runs_section
    pbm_input_section tests_section input_hypotheses_opt output_hypotheses_opt
    events_section tevents_section
  | { bareEventTableBegin(); } event_table
  ;

description_opt
  : DESCRIPTION
  | %empty
  ;

/* ---- Domains section (DomainActions) ------------------------------------- */

domains_section
  : DOMAINS '{' domain_defs '}'
  | %empty
  ;

domain_defs
  : domain_defs domain_def
  | domain_def
  ;

domain_def
  : NAME { domainNameRead($1); } domain_type
  ;

domain_type
  : nominal_type
  | linear_type
  | structured_type
  | discretized_type
  | continuous_type
  | integer_type
  ;

nominal_type
  : NOMINAL { nominalValuesBegin(); } '{' value_list '}'
      { nominalValuesEnd($$, $4); }
  | NOMINAL INT { nominalSize($$, $2); }
  ;

linear_type
  : LINEAR { linearValuesBegin(); } '{' value_list '}'
      { linearValuesEnd($$, $4); }
  | LINEAR INT { linearSize($$, $2); }
  ;

structured_type
  : STRUCTURED { structuredBegin(); } structure_body
  ;

structure_body
  : '{' value_list '}' '{' hierarchy '}' { structureWithHierarchy($$, $2, $5); }
  | '{' value_list '}' '{' '}' { structureWithoutHierarchy($$, $2); }
  | '{' value_list '}' { structureWithoutHierarchy($$, $2); }
  ;

discretized_type
  : DISCRETIZED CONTINUOUS INT ',' number ',' number
      { discretizedBySize($$, $3, $5, $7); }
  | DISCRETIZED CONTINUOUS { discretizedPointsBegin(); } '[' cut_points ']'
      { discretizedPointsEnd($$, $5); }
  | DISCRETIZED CONTINUOUS RANGES { discretizedRangesBegin(); } '[' cut_points ']'
      { discretizedRangesEnd($$, $6); }
  ;

cut_points
  : cut_points ',' cut_point
  | cut_point
  ;

cut_point
  : DOUBLE { cutPointDouble($$, $1); }
  | INT { cutPointInt($$, $1); }
  ;

continuous_type
  : CONTINUOUS number ',' number { continuousBounded($$, $2, $4); }
  | CONTINUOUS { continuousUnbounded($$); }
  ;

integer_type
  : INTEGER int_bound ',' int_bound { integerBounded($$, $2, $4); }
  | INTEGER { integerUnbounded($$); }
  ;

/* A real number, which may be written as a whole one: the bounds of a
 * continuous domain and the real-valued options of the run group and runs. */
number
  : INT { numberInt($$, $1); }
  | DOUBLE { numberDouble($$, $1); }
  ;

/* A bound of an integer domain: a whole number however it is written
 * ("1200000", "1.2e+06", "1200000.0"). */
int_bound
  : INT { intBound($$, $1); }
  | DOUBLE { intBoundDouble($$, $1); }
  ;

value_list
  : value_list ',' value
  | value
  ;

value
  : NAME { valueName($$, $1); }
  | INT { valueInt($$, $1); }
  | DOUBLE { valueDouble($$, $1); }
  ;

hierarchy
  : hierarchy hierarchy_link
  | hierarchy_link
  ;

hierarchy_link
  : node IS_A { isALinkBegin($1); } node_list { isALinkEnd($$, $1, $4); }
  | node HAS_A { hasALinkBegin($1); } node_list { hasALinkEnd($$, $1, $4); }
  | node LARROW { childrenLinkBegin($1); } node_list { childrenLinkEnd($$, $1, $4); }
  ;

node_list
  : node_list ',' node { nodeListNext($$, $1, $3); }
  | node { nodeListFirst($$, $1); }
  ;

node
  : NAME { nodeName($$, $1); }
  ;

/* ---- Attributes section and column roles (AttributeActions) -------------- */

attributes_section
  : ATTRIBUTES '{' attribute_defs '}'
  ;

attribute_defs
  : attribute_defs attribute_def
  | attribute_def
  ;

attribute_def
  : NAME { attributeNameRead($1); } attribute_type
  | IGNORE { ignoreColumn($$); }
  | INDEX { indexColumn($$); }
  | KEY { keyColumn($$); }
  | EPISODE { episodeColumn($$); }
  | FREQUENCY { frequencyColumn($$); }
  | SIGNIFICANCE { significanceColumn($$); }
  ;

attribute_type
  : domain_type attribute_options { attributeWithOwnDomain($$, $1, $2); }
  | NAME attribute_options { attributeWithNamedDomain($$, $1, $2); }
  ;

attribute_options
  : cost_option epsilon_option chimerge_option
  | epsilon_option cost_option chimerge_option
  | epsilon_option chimerge_option { optionsEpsilonChimerge($$, $1, $2); }
  | cost_option chimerge_option { optionsCostChimerge($$, $1, $2); }
  | chimerge_option { optionsChimergeOnly($$, $1); }
  ;

cost_option
  : COST '=' INT { costOption($$, $3); }
  ;

epsilon_option
  : EPSILON '=' INT { epsilonOptionInt($$, $3); }
  | EPSILON '=' DOUBLE { epsilonOptionDouble($$, $3); }
  ;

chimerge_option
  : CHIMERGE INT { chimergeOption($$, $2); }
  | %empty
  ;

/* ---- Runs section: group options (RunGroupActions) ----------------------- */

runs_section
  : RUNS '{' global_options { groupOptionsEnd($3); } run_defs '}'
  | RUNS '{' run_defs '}'
  ;

global_options
  : global_options global_option
  | global_option
  ;

global_option
  : OUTPUT '=' { groupOutputBegin(); } output_list { groupOutputEnd($$, $4); }
  | IGNORE '=' { groupIgnoreBegin(); } ignore_list { groupIgnoreEnd($$, $4); }
  | COUNTING_ATTRIBUTE '=' NAME { groupCountingAttribute($$, $3); }
  | EVENTS_PERCENTAGE '=' number { groupEventsPercentage($$, $3); }
  | TESTING_EVENTS_PERCENTAGE '=' number { groupTestingEventsPercentage($$, $3); }
  | SPLIT_EVENTS '=' number { groupSplitEvents($$, $3); }
  | RANDOM_SEED '=' INT { groupRandomSeed($$, $3); }
  | ci_definition
  | CROSS_VALIDATION '=' INT { groupCrossValidation($$, $3); }
  | ATTRIBUTE_SELECTION_THRESHOLD '=' number { groupSelectionThreshold($$, $3); }
  | ATTRIBUTE_SELECTION_TOLERANCE '=' number { groupSelectionTolerance($$, $3); }
  | ATTRIBUTE_SELECTION_METHOD '=' NAME { groupSelectionMethod($$, $3); }
  | DCI '{' dci_parameters '}' { groupDci($$, $3); }
  ;

dci_parameters
  : dci_parameters dci_parameter
  | %empty
  ;

dci_parameter
  : NAME '=' DOUBLE { dciParameterDouble($$, $1, $3); }
  | NAME '=' INT { dciParameterInt($$, $1, $3); }
  ;

/* ---- Attribute-construction definitions (ConstructionActions) ------------ */

ci_definition
  : DEFINE NAME '=' { ciExpressionBegin(); } ci_expression { ciDefine($$, $2, $5); }
  | DEFINE NAME '[' attribute_options ']' '=' { ciExpressionBegin(); } ci_expression
      { ciDefineWithOptions($$, $2, $4, $8); }
  | ADVISE NAME NAME '[' { ciAdviseOptionsBegin($2, $3); }
    attribute_options advise_parameters ']'
      { ciAdviseWithOptions($$, $2, $3, $6, $7); }
  | ADVISE NAME NAME { ciAdvise($$, $2, $3); }
  ;

advise_parameters
  : NAME '=' INT { adviseParameter($$, $1, $3); }
  | NAME '=' INT NAME '=' INT { adviseParameters($$, $1, $3, $4, $6); }
  | %empty
  ;

ci_expression
  : ci_expression '+' ci_expression { ciAdd($$, $1, $3); }
  | ci_expression '-' ci_expression { ciSubtract($$, $1, $3); }
  | ci_expression '*' ci_expression { ciMultiply($$, $1, $3); }
  | ci_expression '/' ci_expression { ciDivide($$, $1, $3); }
  | ci_expression '^' ci_expression { ciPower($$, $1, $3); }
  | '-' ci_expression %prec UNARY_MINUS { ciNegate($$, $2); }
  | '(' ci_expression ')'
  | NAME '(' ci_expression ',' ci_expression ')' { ciFunction2($$, $1, $3, $5); }
  | NAME '(' ci_expression ')' { ciFunction1($$, $1, $3); }
  | NAME { ciAttribute($$, $1); }
  | INT { ciInt($$, $1); }
  | DOUBLE { ciDouble($$, $1); }
  ;

/* ---- Run definitions (RunActions) ---------------------------------------- */

run_defs
  : run_defs run_def
  | run_def
  ;

run_def
  : NAME { runDefBegin($1); } '{' run_options '}' { runDefEnd($$, $1, $4); }
  ;

run_options
  : run_options run_option
  | run_option
  ;

run_option
  : CONSEQUENT '=' { consequentBegin(); } complex { consequentEnd($$, $4); }
  | MODEL '=' { modelOptionBegin(); } complex { modelOptionEnd($$, $4); }
  | IGNORE_EVENTS { runIgnoreEventsBegin(); } rules { runIgnoreEventsEnd($$, $3); }
  | COUNTING_ATTRIBUTE '=' NAME { runCountingAttribute($$, $3); }
  | COUNTING_ATTRIBUTE '=' NAME ',' INT ',' INT ',' INT ',' INT
      { runCountingAttributeGA($$, $3, $5, $7, $9, $11); }
  | IGNORE '=' { runIgnoreBegin(); } ignore_list { runIgnoreEnd($$, $4); }
  | LEF '{' { lefStarBegin(); } lef_criteria '}'
  | LEFPARTIALSTAR '{' { lefPartialStarBegin(); } lef_criteria '}'
  | LEFSORT '{' { lefSortBegin(); } lef_criteria '}'
  | LEFSORT '{' { lefSortEmpty(); } '}'
  | INPUT_HYPOTHESES '{' { runInputHypothesesBegin(); } ruleset '}'
      { runInputHypotheses($$, $4); }
  | OUTPUT_HYPOTHESES '{' { runOutputHypothesesBegin(); } ruleset '}'
      { runOutputHypotheses($$, $4); }

/* ---- Run options by keyword (RunOptionActions) --------------------------- */

  | NAME '=' DOUBLE { runOptionDouble($$, $1, $3); }
  | NAME '=' INT { runOptionInt($$, $1, $3); }
  | NAME '=' NAME { runOptionName($$, $1, $3); }
  | ci_definition
  | ATTRIBUTE_SELECTION_THRESHOLD '=' number { runSelectionThreshold($$, $3); }
  | ATTRIBUTE_SELECTION_TOLERANCE '=' number { runSelectionTolerance($$, $3); }
  | ATTRIBUTE_SELECTION_METHOD '=' NAME { runSelectionMethod($$, $3); }
  ;

/* ---- Name lists and LEF criteria (ListActions) --------------------------- */

ignore_list
  : ignore_list ',' ignore_item
  | ignore_item
  ;

ignore_item
  : NAME { ignoreItem($$, $1); }
  ;

output_list
  : output_list ',' output_item
  | output_item
  ;

output_item
  : NAME { outputItem($$, $1); }
  ;

lef_criteria
  : lef_criteria lef_criterion
  | lef_criterion
  ;

lef_criterion
  : NAME { lefCriterion($$, $1); }
  | NAME ',' DOUBLE { lefCriterionDouble($$, $1, $3); }
  | NAME ',' INT { lefCriterionInt($$, $1, $3); }
  ;

/* ---- Problem models (ModelActions) --------------------------------------- */

pbm_input_section
  : PBM_INPUT '{' pbm_models '}'
  | %empty
  ;

pbm_models
  : pbm_models pbm_model
  | pbm_model
  ;

pbm_model
  : { modelComplexBegin(); } complex { modelComplexEnd($2); }
    '{' pbm_model_body '}' { modelEnd($$, $2, $5); }
  ;

pbm_model_body
  : pbm_model_body model_consequent
  | model_consequent
  ;

model_consequent
  : { modelConsequentBegin(); } CONSEQUENT '=' ruleset { modelConsequentEnd($$, $4); }
  ;

/* ---- Tests section (TestActions) ----------------------------------------- */

tests_section
  : TESTS '{' test_defs '}'
  | %empty
  ;

test_defs
  : test_defs test_def
  | test_def
  ;

test_def
  : NAME { testDefBegin($1); } test_body { testDefEnd($$, $1, $3); }
  ;

test_body
  : '{' test_options '}'
  | %empty
  ;

test_options
  : test_options test_option
  | test_option
  ;

test_option
  : NAME '=' DOUBLE { testOptionDouble($$, $1, $3); }
  | NAME '=' INT { testOptionInt($$, $1, $3); }
  | NAME '=' NAME { testOptionName($$, $1, $3); }
  | RUNS '=' run_name_list
  | IGNORE_EVENTS { testIgnoreEventsBegin(); } rules { testIgnoreEventsEnd($$, $3); }
  ;

run_name_list
  : run_name_list ',' run_name
  | run_name
  ;

run_name
  : NAME { testRunName($$, $1); }
  ;

/* ---- Events, testing events and event tables (EventActions) -------------- */

events_section
  : EVENTS { eventsSectionBegin(); } '{' event_table '}'
  | %empty
  ;

tevents_section
  : TEVENTS { teventsSectionBegin(); } '{' event_table '}'
  | %empty
  ;

event_table
  : { eventTableBegin(listener); } event_rows
  ;

event_rows
  : event_rows { nextRowBegin($1); } event_row { nextRowEnd($$, $1, $3); }
  | { firstRowBegin(); } event_row { firstRowEnd($$, $2); }
  ;

event_row
  : event { eventRow($$, $1); }
  ;

event
  : { eventValuesBegin(); } event_values { eventValuesEnd($$, $2); }
  ;

event_values
  : event_values ',' event_value
  | event_value
  ;

event_value
  : INT { eventValueInt($$, $1); }
  | NAME { eventValueName($$, $1); }
  | DOUBLE { eventValueDouble($$, $1); }
  | NOT_APPLICABLE { eventValueNotApplicable($$); }
  | '?' { eventValueUnknown($$); }
  | '*' { eventValueIrrelevant($$); }
  ;

covered_events
  : covered_events covered_event
  | covered_event
  ;

covered_event
  : covered_values
  ;

covered_values
  : covered_values ',' covered_value
  | covered_value
  ;

covered_value
  : INT
  | DOUBLE
  | NAME
  | NOT_APPLICABLE
  | '?'
  | '*'
  ;

/* ---- Hypotheses and rule sets (HypothesisActions) ------------------------ */

input_hypotheses_opt
  : input_hypothesis_list
  | %empty
  ;

input_hypothesis_list
  : input_hypothesis_list input_hypothesis
  | input_hypothesis
  ;

input_hypothesis
  : INPUT_HYPOTHESES NAME { inputHypothesisBegin($2); }
    '{' hypothesis_header ruleset '}' { inputHypothesisEnd($$, $2, $5, $6); }
  ;

output_hypotheses_opt
  : output_hypothesis_list
  | %empty
  ;

output_hypothesis_list
  : output_hypothesis_list output_hypothesis
  | output_hypothesis
  ;

output_hypothesis
  : OUTPUT_HYPOTHESES NAME { outputHypothesisBegin($2); } hypothesis_body
  ;

hypothesis_body
  : '{' hypothesis_header ruleset '}' { hypothesisBodyEnd($$, $2, $3); }
  | '{' hypothesis_header '}'
  ;

hypothesis_header
  : hypothesis_count hypothesis_count { hypothesisHeaderTwo($$, $1, $2); }
  | hypothesis_count hypothesis_count hypothesis_count hypothesis_count
      { hypothesisHeaderFour($$, $1, $2, $3, $4); }
  | %empty { hypothesisHeaderEmpty($$); }
  ;

/* One count of a hypotheses header, read as a rule's count is and reduced
 * as soon as its number is read, so that an error names its own line. */
hypothesis_count
  : NAME '=' INT { hypothesisCountInt($$, $3); }
  | NAME '=' DOUBLE { hypothesisCountDouble($$, $3); }
  ;

ruleset
  : { rulesetHeadBegin(); } complex { rulesetHeadEnd($2); } rules
  ;

rules
  : rules rule
  | rule
  ;

rule
  : { ruleBegin(); } rule_body rule_coverage { ruleEnd($$, $2, $3); }
  ;

/* A rule without any condition covers every event: its complex stays
 * unconstrained, and it is written as "<--" followed directly by its
 * parameters. An ignore_events option refuses it (HypothesisActions).
 * Whether conditions were written goes from rule_conditions through
 * rule_body to the rule's end. */
rule_body
  : LARROW { ruleComplexBegin(); } rule_conditions { ruleComplexEnd($3); }
    exception_opt rule_parameters_opt { ruleBodyEnd($$, $3); }
  ;

rule_conditions
  : complex { ruleConditionsWritten($$); }
  | %empty { ruleConditionsNone($$); }
  ;

exception_opt
  : BAR exception
  | %empty
  ;

exception
  : { exceptionBegin(); } complex { exceptionEnd($$, $2); }
  ;

rule_parameters_opt
  : ':' rule_parameters
  | %empty
  ;

rule_parameters
  : rule_parameters ',' rule_parameter
  | rule_parameter
  ;

rule_parameter
  : NAME '=' INT { ruleParameterInt($$, $1, $3); }
  | NAME '=' DOUBLE { ruleParameterDouble($$, $1, $3); }
  ;

rule_coverage
  : covered_positives_opt covered_negatives_opt
  ;

covered_positives_opt
  : COVERED_POSITIVES '{' covered_events '}'
  | %empty
  ;

covered_negatives_opt
  : COVERED_NEGATIVES '{' covered_events '}'
  | %empty
  ;

/* ---- Complexes and selectors (ComplexActions) ---------------------------- */

complex
  : complex selector
  | selector
  ;

selector
  : '[' selector_body selector_weights ']'
  ;

selector_body
  : NAME { selectorAttribute($1); } selector_relation
  ;

selector_relation
  : %empty
  | '=' reference_list
  | '>' '=' INT { selectorAtLeastInt($$, $3); }
  | '>' '=' DOUBLE { selectorAtLeastDouble($$, $3); }
  | '<' '=' INT { selectorAtMostInt($$, $3); }
  | '<' '=' DOUBLE { selectorAtMostDouble($$, $3); }
  | NE reference_list { selectorNotEqual($$, $2); }
  | '=' '*' { selectorAnyValue($$); }
  ;

reference_list
  : reference_list ',' reference
  | reference
  ;

reference
  : NAME { referenceName($$, $1); }
  | INT { referenceInt($$, $1); }
  | DOUBLE { referenceDouble($$, $1); }
  | NAME DOTDOT NAME { referenceNameRange($$, $1, $3); }
  | INT DOTDOT INT { referenceIntRange($$, $1, $3); }
  | INT DOTDOT DOUBLE { referenceIntDoubleRange($$, $1, $3); }
  | DOUBLE DOTDOT DOUBLE { referenceDoubleRange($$, $1, $3); }
  | DOUBLE DOTDOT INT { referenceDoubleIntRange($$, $1, $3); }
  ;

/* The coverage annotation a written selector carries, read and dropped:
 * two counts, a percentage when either is above 0, then the same again for
 * the cumulative counts: " : 0,0", " : 12,3,80%", " : 20,5,80%,12,1,92%". */
selector_weights
  : ':' INT ',' INT coverage_rest
  | %empty
  ;

coverage_rest
  : %empty
  | ',' coverage_percentage
  | ',' coverage_percentage ',' INT ',' INT cumulative_rest
  | ',' INT ',' INT cumulative_rest
  ;

cumulative_rest
  : %empty
  | ',' coverage_percentage
  ;

coverage_percentage
  : INT '%'
  | DOUBLE '%'
  ;

%%

const char* tokenName(int tokenCode) {
  if (tokenCode <= 0) return "end of input";
  return yytname[YYTRANSLATE(tokenCode)];
}
