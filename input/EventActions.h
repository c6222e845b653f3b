// Grammar actions. Event tables: the events and tevents sections and bare event tables, one
// event per row.
//
// The parser calls each function when it reduces the production named in
// its comment. `result` is the production's own record (it starts as a copy
// of the first symbol's record); the other arguments are the records of the
// production's symbols that carry values. Errors end the parse through
// yyerror.
#ifndef KYRN_INPUT_EVENTACTIONS_H_
#define KYRN_INPUT_EVENTACTIONS_H_

#include "input/SemanticValue.h"

class EventTableListener;

// Runs at (here) in `events_section: EVENTS (here) '{' event_table '}'`.
void eventsSectionBegin();

// Runs at (here) in `tevents_section: TEVENTS (here) '{' event_table '}'`.
void teventsSectionBegin();

// Runs at (here) in `input_file: (here) event_table`: a file that begins
// with neither a description nor a section is read as a table of events,
// which is refused while no attribute is defined.
void bareEventTableBegin();

// Runs at (here) in `event_table: (here) event_rows`, and before the first
// row of a C4.5 data file. A table read while no attribute is defined is
// refused; otherwise `listener`, the one given to the reader, is told
// (none when null).
void eventTableBegin(EventTableListener* listener);

// Runs at (here) in `event_rows: event_rows (here) event_row`.
void nextRowBegin(const SemanticValue& eventRows);

// Reduces `event_rows: event_rows • event_row`.
void nextRowEnd(SemanticValue& result,
                const SemanticValue& eventRows,
                const SemanticValue& eventRow);

// Runs at (here) in `event_rows: (here) event_row`.
void firstRowBegin();

// Reduces `event_rows: • event_row`.
void firstRowEnd(SemanticValue& result, const SemanticValue& eventRow);

// Reduces `event_row: event`.
void eventRow(SemanticValue& result, const SemanticValue& event);

// Runs at (here) in `event: (here) event_values`.
void eventValuesBegin();

// Reduces `event: • event_values`.
void eventValuesEnd(SemanticValue& result, const SemanticValue& eventValues);

// Reduces `event_value: INT`.
void eventValueInt(SemanticValue& result, const SemanticValue& value);

// Reduces `event_value: NAME`.
void eventValueName(SemanticValue& result, const SemanticValue& name);

// Reduces `event_value: DOUBLE`.
void eventValueDouble(SemanticValue& result, const SemanticValue& value);

// Reduces `event_value: NOT_APPLICABLE`.
void eventValueNotApplicable(SemanticValue& result);

// Reduces `event_value: '?'`.
void eventValueUnknown(SemanticValue& result);

// Reduces `event_value: '*'`.
void eventValueIrrelevant(SemanticValue& result);

#endif  // KYRN_INPUT_EVENTACTIONS_H_
