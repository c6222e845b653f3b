// Grammar actions. Attributes section: attribute definitions, their cost, epsilon and ChiMerge
// options, and the roles of the event-table columns.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_ATTRIBUTEACTIONS_H_
#define KYRN_INPUT_ATTRIBUTEACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in `attribute_def: NAME (here) attribute_type`.
void attributeNameRead(const SemanticValue& name);

// Reduces `attribute_def: IGNORE`.
void ignoreColumn(SemanticValue& result);

// Reduces `attribute_def: INDEX`.
void indexColumn(SemanticValue& result);

// Reduces `attribute_def: KEY`.
void keyColumn(SemanticValue& result);

// Reduces `attribute_def: EPISODE`.
void episodeColumn(SemanticValue& result);

// Reduces `attribute_def: FREQUENCY`.
void frequencyColumn(SemanticValue& result);

// Reduces `attribute_def: SIGNIFICANCE`.
void significanceColumn(SemanticValue& result);

// Reduces `attribute_type: domain_type attribute_options`.
void attributeWithOwnDomain(SemanticValue& result,
                            const SemanticValue& domainType,
                            const SemanticValue& attributeOptions);

// Reduces `attribute_type: NAME attribute_options`.
void attributeWithNamedDomain(SemanticValue& result,
                              const SemanticValue& domainName,
                              const SemanticValue& attributeOptions);

// Reduces `attribute_options: epsilon_option chimerge_option`.
void optionsEpsilonChimerge(SemanticValue& result,
                            const SemanticValue& epsilonOption,
                            const SemanticValue& chimergeOption);

// Reduces `attribute_options: cost_option chimerge_option`.
void optionsCostChimerge(SemanticValue& result,
                         const SemanticValue& costOption,
                         const SemanticValue& chimergeOption);

// Reduces `attribute_options: chimerge_option`.
void optionsChimergeOnly(SemanticValue& result, const SemanticValue& chimergeOption);

// Reduces `cost_option: COST '=' INT`.
void costOption(SemanticValue& result, const SemanticValue& value);

// Reduces `epsilon_option: EPSILON '=' INT`.
void epsilonOptionInt(SemanticValue& result, const SemanticValue& value);

// Reduces `epsilon_option: EPSILON '=' DOUBLE`.
void epsilonOptionDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `chimerge_option: CHIMERGE INT`.
void chimergeOption(SemanticValue& result, const SemanticValue& value);

#endif  // KYRN_INPUT_ATTRIBUTEACTIONS_H_
