// Grammar actions. Domains section: domain definitions with their value lists, sizes, bounds,
// cut points and structure hierarchies.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_DOMAINACTIONS_H_
#define KYRN_INPUT_DOMAINACTIONS_H_

#include "input/SemanticValue.h"

// Runs at (here) in `domain_def: NAME (here) domain_type`.
void domainNameRead(const SemanticValue& name);

// Runs at (here) in `nominal_type: NOMINAL (here) '{' value_list '}'`.
void nominalValuesBegin();

// Reduces `nominal_type: NOMINAL • '{' value_list '}'`.
void nominalValuesEnd(SemanticValue& result, const SemanticValue& valueList);

// Reduces `nominal_type: NOMINAL INT`.
void nominalSize(SemanticValue& result, const SemanticValue& value);

// Runs at (here) in `linear_type: LINEAR (here) '{' value_list '}'`.
void linearValuesBegin();

// Reduces `linear_type: LINEAR • '{' value_list '}'`.
void linearValuesEnd(SemanticValue& result, const SemanticValue& valueList);

// Reduces `linear_type: LINEAR INT`.
void linearSize(SemanticValue& result, const SemanticValue& value);

// Runs at (here) in `structured_type: STRUCTURED (here) structure_body`.
void structuredBegin();

// Reduces `structure_body: '{' value_list '}' '{' hierarchy '}'`.
void structureWithHierarchy(SemanticValue& result,
                            const SemanticValue& valueList,
                            const SemanticValue& hierarchy);

// Reduces `structure_body: '{' value_list '}'` and `'{' value_list '}' '{' '}'`,
// the form a report writes a structured domain without links in.
void structureWithoutHierarchy(SemanticValue& result, const SemanticValue& valueList);

// Reduces `discretized_type: DISCRETIZED CONTINUOUS INT ',' number ',' number`.
void discretizedBySize(SemanticValue& result,
                       const SemanticValue& size,
                       const SemanticValue& low,
                       const SemanticValue& high);

// Runs at (here) in `discretized_type: DISCRETIZED CONTINUOUS (here) '[' cut_points ']'`.
void discretizedPointsBegin();

// Reduces `discretized_type: DISCRETIZED CONTINUOUS • '[' cut_points ']'`.
void discretizedPointsEnd(SemanticValue& result, const SemanticValue& cutPoints);

// Runs at (here) in `discretized_type: DISCRETIZED CONTINUOUS RANGES (here) '[' cut_points ']'`.
void discretizedRangesBegin();

// Reduces `discretized_type: DISCRETIZED CONTINUOUS RANGES • '[' cut_points ']'`.
void discretizedRangesEnd(SemanticValue& result, const SemanticValue& cutPoints);

// Reduces `cut_point: DOUBLE`.
void cutPointDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `cut_point: INT`.
void cutPointInt(SemanticValue& result, const SemanticValue& value);

// Reduces `continuous_type: CONTINUOUS number ',' number`.
void continuousBounded(SemanticValue& result, const SemanticValue& low, const SemanticValue& high);

// Reduces `continuous_type: CONTINUOUS`.
void continuousUnbounded(SemanticValue& result);

// Reduces `integer_type: INTEGER int_bound ',' int_bound`.
void integerBounded(SemanticValue& result, const SemanticValue& low, const SemanticValue& high);

// Reduces `integer_type: INTEGER`.
void integerUnbounded(SemanticValue& result);

// Reduces `number: INT`.
void numberInt(SemanticValue& result, const SemanticValue& value);

// Reduces `number: DOUBLE`.
void numberDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `int_bound: INT`.
void intBound(SemanticValue& result, const SemanticValue& value);

// Reduces `int_bound: DOUBLE`: a whole number written with a decimal point
// or an exponent is the bound an INT of its value would be, out of the
// integer range beyond 32 bits as that one is; a number whose text has a
// fractional part ends the input, whole as its double may be
// (SemanticValue::wholeInteger: "1.0000000000000001 is not a whole
// number").
void intBoundDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `value: NAME`. Each value of a list appends its name to the
// domain being read: a NAME its text, an INT its "%i" text, a DOUBLE its
// "%f" text. A name that the list gave before ends the input ("value a is
// listed twice in domain v"), "01" after "1" as well.
void valueName(SemanticValue& result, const SemanticValue& name);

// Reduces `value: INT` (see valueName).
void valueInt(SemanticValue& result, const SemanticValue& value);

// Reduces `value: DOUBLE` (see valueName).
void valueDouble(SemanticValue& result, const SemanticValue& value);

// Runs at (here) in `hierarchy_link: node IS_A (here) node_list`.
void isALinkBegin(const SemanticValue& node);

// Reduces `hierarchy_link: node IS_A • node_list`.
void isALinkEnd(SemanticValue& result, const SemanticValue& node, const SemanticValue& nodeList);

// Runs at (here) in `hierarchy_link: node HAS_A (here) node_list`.
void hasALinkBegin(const SemanticValue& node);

// Reduces `hierarchy_link: node HAS_A • node_list`.
void hasALinkEnd(SemanticValue& result, const SemanticValue& node, const SemanticValue& nodeList);

// Runs at (here) in `hierarchy_link: node LARROW (here) node_list`.
void childrenLinkBegin(const SemanticValue& node);

// Reduces `hierarchy_link: node LARROW • node_list`.
void childrenLinkEnd(SemanticValue& result,
                     const SemanticValue& node,
                     const SemanticValue& nodeList);

// Reduces `node_list: node_list ',' node`.
void nodeListNext(SemanticValue& result, const SemanticValue& nodeList, const SemanticValue& node);

// Reduces `node_list: node`.
void nodeListFirst(SemanticValue& result, const SemanticValue& node);

// Reduces `node: NAME`.
void nodeName(SemanticValue& result, const SemanticValue& name);

#endif  // KYRN_INPUT_DOMAINACTIONS_H_
