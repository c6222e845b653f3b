#include "input/ComplexActions.h"

#include <string>

#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"
#include "representation/Format.h"
#include "representation/GivenBounds.h"
#include "representation/Range.h"

namespace {

// The attribute of the selector being read (looked up after its NAME).
const Attribute* selectorAttributeOf() { return &attributes.at(currentName); }

// True when value, an INT, is a whole number beyond the 32-bit range and the
// selector's attribute holds numbers (continuous, integer or discretized):
// such a number is taken as the double it is, as the same number written
// with a decimal point is, so that its spelling ("3e9", "3.0e9",
// "3000000000") does not decide whether it is taken. For any other
// attribute it is out of range (SemanticValue::integer).
bool wideForNumbers(const SemanticValue& value) {
  if (!value.wideInteger) return false;
  const unsigned char type = selectorAttributeOf()->getDomain()->getType();
  return type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER ||
         type == DOMAIN_DISCRETIZED_CONTINUOUS;
}

// The value of an INT bound as a double.
double intBoundValue(const SemanticValue& value) {
  return wideForNumbers(value) ? value.doubleValue : value.integer();
}

// An INT as written in messages: "%i", or the text of a wide one.
std::string intText(const SemanticValue& value) {
  return value.wideInteger ? value.text() : formatInteger(value.intValue);
}

// A numeric reference replaces the selector's interval. On a continuous
// attribute that ChiMerge is asked to discretize, the interval an earlier
// reference of the same selector set is kept beside it (the selector's NAME
// left the empty interval, so a proper one comes from a reference), so that
// once discretized the condition selects every interval some listed range
// meets.
void keepEarlierReference() {
  const Attribute* attribute = selectorAttributeOf();
  if (attribute->getDomain()->getType() != DOMAIN_CONTINUOUS ||
      chimergeRequests.count(currentName) == 0) {
    return;
  }
  const auto position = selectorPositions.find(attribute);
  if (position == selectorPositions.end() || !position->second.isContinuous) return;
  const Range& range = currentComplex->getRanges()[position->second.rangeIndex];
  if (range.isValid()) currentComplex->addEarlierRange(attribute, range);
}

[[noreturn]] void cannotAddValue(const std::string& valueText) {
  yyerror("Cannot add value ' " + echoedText(valueText) + " ' to selector " +
          echoedText(currentName));
}

[[noreturn]] void cannotAddRange(const char* kind, const std::string& low,
                                 const std::string& high) {
  yyerror(std::string("(") + kind + ")Cannot add range ' " + echoedText(low) + ".." +
          echoedText(high) + " ' to selector " + echoedText(currentName));
}

// `>= v` (atLeast) or `<= v`: every value from v up, or up to v. The open
// side reaches the largest double, as in a learnt one-sided condition,
// whatever bounds the domain declares: events may lie beyond them, and a
// condition read back from a report then selects what the learnt one did.
// valueText is v as written.
void boundedSelector(double v, bool atLeast, const std::string& valueText) {
  const Attribute* attribute = selectorAttributeOf();
  const bool added = atLeast ? currentComplex->addValueRange(attribute, v, Range::kMax)
                             : currentComplex->addValueRange(attribute, -Range::kMax, v);
  if (!added) cannotAddValue(valueText);
}

}  // namespace

void beginComplex() {
  delete currentComplex;
  currentComplex = new Complex(&selectorPositions);
}

std::unique_ptr<Complex> takeComplex() {
  std::unique_ptr<Complex> complex(currentComplex);
  currentComplex = nullptr;
  // Its bounds were read, not learnt: a report restates them as themselves.
  if (complex) noteGivenBounds(*complex);
  return complex;
}

void selectorAttribute(const SemanticValue& name) {
  currentName = name.text();
  auto found = attributes.find(currentName);
  if (found == attributes.end()) yyerror(echoedText(currentName) + " Attribute, does not exist");
  currentComplex->clearSelector(&found->second);
  currentComplex->takeEarlierRanges(&found->second);
}

void selectorAtLeastInt(SemanticValue&, const SemanticValue& value) {
  boundedSelector(intBoundValue(value), true, intText(value));
}

void selectorAtLeastDouble(SemanticValue&, const SemanticValue& value) {
  boundedSelector(value.doubleValue, true, formatFixed(value.doubleValue));
}

void selectorAtMostInt(SemanticValue&, const SemanticValue& value) {
  boundedSelector(intBoundValue(value), false, intText(value));
}

void selectorAtMostDouble(SemanticValue&, const SemanticValue& value) {
  boundedSelector(value.doubleValue, false, formatFixed(value.doubleValue));
}

void selectorNotEqual(SemanticValue&, const SemanticValue&) {
  if (!currentComplex->negateSelector(selectorAttributeOf())) {
    yyerror("Could not negate the selector");
  }
}

void selectorAnyValue(SemanticValue&) {
  anyValueAttribute = &attributes.at(currentName);
}

void referenceName(SemanticValue&, const SemanticValue& name) {
  if (!currentComplex->addValue(selectorAttributeOf(), name.text())) cannotAddValue(name.text());
}

void referenceInt(SemanticValue&, const SemanticValue& value) {
  keepEarlierReference();
  const bool added = wideForNumbers(value)
                         ? currentComplex->addValue(selectorAttributeOf(), value.doubleValue)
                         : currentComplex->addValue(selectorAttributeOf(), value.integer());
  if (!added) cannotAddValue(intText(value));
}

void referenceDouble(SemanticValue&, const SemanticValue& value) {
  keepEarlierReference();
  if (!currentComplex->addValue(selectorAttributeOf(), value.doubleValue)) {
    cannotAddValue(formatFixed(value.doubleValue));
  }
}

void referenceNameRange(SemanticValue&, const SemanticValue& low, const SemanticValue& high) {
  if (!currentComplex->addValueRange(selectorAttributeOf(), low.text(), high.text())) {
    cannotAddRange("STRING", low.text(), high.text());
  }
}

void referenceIntRange(SemanticValue&, const SemanticValue& low, const SemanticValue& high) {
  keepEarlierReference();
  const bool added =
      wideForNumbers(low) || wideForNumbers(high)
          ? currentComplex->addValueRange(selectorAttributeOf(), low.doubleValue, high.doubleValue)
          : currentComplex->addValueRange(selectorAttributeOf(), low.integer(), high.integer());
  if (!added) cannotAddRange("INT", intText(low), intText(high));
}

void referenceIntDoubleRange(SemanticValue&, const SemanticValue& low,
                             const SemanticValue& high) {
  keepEarlierReference();
  if (!currentComplex->addValueRange(selectorAttributeOf(), intBoundValue(low),
                                     high.doubleValue)) {
    cannotAddRange("INT", intText(low), formatFixed(high.doubleValue));
  }
}

void referenceDoubleRange(SemanticValue&, const SemanticValue& low, const SemanticValue& high) {
  keepEarlierReference();
  if (!currentComplex->addValueRange(selectorAttributeOf(), low.doubleValue, high.doubleValue)) {
    cannotAddRange("DOUBLE", formatFixed(low.doubleValue), formatFixed(high.doubleValue));
  }
}

void referenceDoubleIntRange(SemanticValue&, const SemanticValue& low,
                             const SemanticValue& high) {
  keepEarlierReference();
  if (!currentComplex->addValueRange(selectorAttributeOf(), low.doubleValue,
                                     intBoundValue(high))) {
    cannotAddRange("DOUBLE", formatFixed(low.doubleValue), intText(high));
  }
}
