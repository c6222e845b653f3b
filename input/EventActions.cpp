#include "input/EventActions.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "input/EventTableListener.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "representation/EchoedText.h"
#include "representation/Format.h"
#include "representation/Range.h"

namespace {

// The line of the current row's weight: where its frequency column stands,
// or where the row begins.
int weightLine = 0;

// The largest summed weight of all events read.
constexpr int64_t kMaxWeightTotal = INT32_MAX;

// The line of the current row's significance column.
int significanceLine = 0;

// The largest summed magnitude of significance x weight of all events read,
// as its message writes it. A rule's s sums these over the positives it
// covers, so it stays within this bound, and the report prints it with
// three significant digits: 1.79e+308 at most, which reads back, where the
// largest double would print as 1.8e+308, beyond every number read.
constexpr double kMaxSignificanceTotal = 1.79e308;
const char kMaxSignificanceText[] = "1.79e308";

// The role of the column that the next value of the row fills. A row that
// already has all its values ends the input.
ColumnType nextColumnRole() {
  if (columnIndex >= columnCount) {
    yyerror(" The event contains more attributes than were defined ");
  }
  return columnTypes[columnIndex];
}

// The column refuses the kind of value it was given.
[[noreturn]] void wrongColumnType() {
  yyerror("Wrong attribute type at column: " + formatInteger(static_cast<int>(columnIndex)));
}

// The attribute that the current attribute column sets; moves on to the
// next one. More attribute columns than attributes (the attributes section
// keeps them equal, so only a foreign column list can do this) end the input.
SelectorPositions::const_iterator takeAttributePosition() {
  if (currentPosition == selectorPositions.end()) {
    yyerror("The event has more attribute columns than there are attributes");
  }
  return currentPosition++;
}

// True when the next attribute column sets a continuous or a discretized
// attribute, one that holds any real number.
bool nextAttributeHoldsReals() {
  if (currentPosition == selectorPositions.end()) return false;
  const unsigned char type = currentPosition->first->getDomain()->getType();
  return type == DOMAIN_CONTINUOUS || type == DOMAIN_DISCRETIZED_CONTINUOUS;
}

// The attribute at pos refused the value whose text is valueText.
[[noreturn]] void valueRefused(const char* kind, const std::string& valueText,
                               SelectorPositions::const_iterator pos) {
  yyerror(std::string("(Adding ") + kind + "): Cannot add value ' " + echoedText(valueText) +
          " ' to selector " + echoedText(pos->first->getName()));
}

// True when an integer attribute can hold v truncated toward zero: it must
// be finite and, truncated, a 32-bit integer.
bool fitsIntegerAttribute(double v) {
  if (!std::isfinite(v)) return false;
  const double truncated = std::trunc(v);
  return truncated >= INT32_MIN && truncated <= INT32_MAX;
}

// A value "N/A", "?" or "*" (keyText) with its setter on attributes.
void specialValue(bool (Event::*set)(const Attribute*), const char* keyText) {
  switch (nextColumnRole()) {
    case COLUMN_ATTRIBUTE:
      (currentEvent->*set)(takeAttributePosition()->first);
      break;
    case COLUMN_KEY:
      currentEvent->setKey(keyText);
      break;
    case COLUMN_IGNORE:
      break;
    default:
      wrongColumnType();
  }
  ++columnIndex;
}

}  // namespace

void eventsSectionBegin() { trainingEventsFlag = true; }

void teventsSectionBegin() { trainingEventsFlag = false; }

void bareEventTableBegin() {
  if (selectorPositions.empty()) {
    yyerror(
        "Events before any attribute is defined: a file that begins with neither a description "
        "nor a section is read as rows of events");
  }
}

void eventTableBegin(EventTableListener* listener) {
  if (selectorPositions.empty()) yyerror("Events before any attribute is defined");
  columnCount = static_cast<uint32_t>(columnTypes.size());
  if (listener != nullptr) listener->eventTableBegins();
}

void nextRowBegin(const SemanticValue&) { firstRowBegin(); }

void nextRowEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  delete currentEvent;
  currentEvent = nullptr;
}

void firstRowBegin() {
  delete currentEvent;
  currentEvent = new Event(&selectorPositions);
}

void firstRowEnd(SemanticValue& result, const SemanticValue& eventRow) {
  nextRowEnd(result, eventRow, eventRow);
}

void eventRow(SemanticValue&, const SemanticValue&) {
  // The weights that the program sums are those of some of the events read,
  // training and testing events together (cross-validation trains and tests
  // on both): bounding their total keeps every such sum within 32 bits.
  if (eventWeightTotal + currentEvent->getWeight() > kMaxWeightTotal) {
    inputErrorAt(weightLine,
                 "the weights of the events add up to more than " + std::to_string(kMaxWeightTotal));
  }
  eventWeightTotal += currentEvent->getWeight();
  // The magnitude, so that no sum over some of the events passes the bound
  // whatever their signs.
  const double significance =
      std::fabs(currentEvent->getSignificance()) * currentEvent->getWeight();
  if (!(eventSignificanceTotal + significance <= kMaxSignificanceTotal)) {
    inputErrorAt(significanceLine,
                 std::string("the significances of the events, each times its weight, add up "
                             "to more than ") +
                     kMaxSignificanceText);
  }
  eventSignificanceTotal += significance;
  (trainingEventsFlag ? events : tevents).push_back(*currentEvent);
}

void eventValuesBegin() {
  weightLine = lineNumber;
  significanceLine = lineNumber;
  columnIndex = 0;
  currentPosition = selectorPositions.begin();
  currentEvent->setNumber(nextEventNumber);
  ++nextEventNumber;
}

void eventValuesEnd(SemanticValue&, const SemanticValue&) {
  if (columnIndex != columnCount) yyerror("Data missing: Event is too short");
}

void eventValueInt(SemanticValue& result, const SemanticValue& value) {
  // Beyond the 32-bit range a whole number is read as a double in a column
  // that holds reals (a continuous or discretized attribute, the
  // significance), as the same number written with a decimal point is, and
  // is out of range everywhere else.
  const ColumnType role = nextColumnRole();
  if (value.wideInteger && ((role == COLUMN_ATTRIBUTE && nextAttributeHoldsReals()) ||
                            role == COLUMN_SIGNIFICANCE)) {
    eventValueDouble(result, value);
    return;
  }
  const int32_t v = value.integer();
  switch (role) {
    case COLUMN_ATTRIBUTE: {
      const SelectorPositions::const_iterator pos = takeAttributePosition();
      if (!currentEvent->setValueAt(pos, static_cast<int>(v))) {
        valueRefused("INT", formatInteger(v), pos);
      }
      break;
    }
    case COLUMN_FREQUENCY:
      // Weights are summed; a negative one would undo the sums' bound.
      if (v < 0) yyerror("the weight " + formatInteger(v) + " is negative");
      currentEvent->setWeight(v);
      weightLine = lineNumber;
      break;
    case COLUMN_SIGNIFICANCE:
      currentEvent->setSignificance(v);
      significanceLine = lineNumber;
      break;
    case COLUMN_EPISODE:
      currentEvent->setEpisode(v);
      break;
    case COLUMN_KEY:
      currentEvent->setKey(formatInteger(v));
      break;
    default:  // ignored or index column
      break;
  }
  ++columnIndex;
}

void eventValueName(SemanticValue&, const SemanticValue& name) {
  const std::string& text = name.text();
  switch (nextColumnRole()) {
    case COLUMN_ATTRIBUTE: {
      const SelectorPositions::const_iterator pos = takeAttributePosition();
      if (!currentEvent->setValueAt(pos, text)) valueRefused("STRING", text, pos);
      break;
    }
    case COLUMN_KEY:
      currentEvent->setKey(text);
      break;
    case COLUMN_IGNORE:
      break;
    default:
      wrongColumnType();
  }
  ++columnIndex;
}

void eventValueDouble(SemanticValue&, const SemanticValue& value) {
  const double v = value.doubleValue;
  switch (nextColumnRole()) {
    case COLUMN_ATTRIBUTE: {
      const SelectorPositions::const_iterator pos = takeAttributePosition();
      const unsigned char type = pos->first->getDomain()->getType();
      // A continuous value holds "?" as the largest double: a number that
      // reads as it (1.7976931348623157e308, or up to 1.798e308 as a report
      // rounds it) is refused as larger numbers are, never taken for "?".
      if (type == DOMAIN_CONTINUOUS && v == Range::kMax) numberOutOfRange(value.text());
      // A number written as an integer ("25e-1") must be whole to fill an
      // integer attribute; one written with a decimal point is truncated.
      const bool integerAttribute = type == DOMAIN_INTEGER;
      // One beyond the 32-bit range is refused as the same number written
      // as an integer is ("3.0e9" as "3e9").
      if (integerAttribute && !value.integerForm && !fitsIntegerAttribute(v)) {
        yyerror(echoedText(value.text()) + " is out of the integer range");
      }
      if ((integerAttribute && value.integerForm) || !currentEvent->setValueAt(pos, v)) {
        // A discrete attribute looks the number up by its "%f" text; an
        // integer one refuses the number as written, which a problem or
        // data file keeps (numberKeepsText): its "%f" text can run to
        // hundreds of digits.
        const bool asWritten = integerAttribute && value.textIndex != 0;
        valueRefused("DOUBLE", asWritten ? value.text() : formatFixed(v), pos);
      }
      break;
    }
    case COLUMN_SIGNIFICANCE:
      currentEvent->setSignificance(v);
      significanceLine = lineNumber;
      break;
    case COLUMN_KEY:
      currentEvent->setKey(formatFixed(v));
      break;
    case COLUMN_IGNORE:
      break;
    default:
      wrongColumnType();
  }
  ++columnIndex;
}

void eventValueNotApplicable(SemanticValue&) { specialValue(&Event::setNotApplicable, "N/A"); }

void eventValueUnknown(SemanticValue&) { specialValue(&Event::setUnknown, "?"); }

void eventValueIrrelevant(SemanticValue&) { specialValue(&Event::setIrrelevant, "*"); }
