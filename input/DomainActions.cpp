#include "input/DomainActions.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "input/InputError.h"
#include "input/NameTables.h"
#include "input/ProblemStore.h"
#include "representation/EchoedText.h"
#include "representation/Format.h"

namespace {

const char kTooFewValues[] = "A Discrete Domain must have at least two values";

// The names given so far in the value list of the domain being read: a
// NAME's text or the name a number gets ("1", "2.500000").
std::unordered_set<std::string> listedNames;

// Starts the domain of the definition being read, named after currentName,
// with a value list that names nothing yet.
void beginDomain(DomainType type) {
  delete currentDomain;
  currentDomain = new Domain(type, currentName);
  listedNames.clear();
}

// Store and discard: a copy of the domain goes into `domains` under
// currentName (a name already there ends the input) and the work domain is
// deleted in any case.
void storeDomain() {
  std::unique_ptr<Domain> domain(currentDomain);
  currentDomain = nullptr;
  addDomain(*domain, currentName);
}

// Deletes the work domain and ends the input with message.
[[noreturn]] void discardDomain(const std::string& message) {
  delete currentDomain;
  currentDomain = nullptr;
  yyerror(message);
}

// Ends a discrete domain: at least two values, then store and discard.
void finishDiscreteDomain() {
  if (currentDomain->getSize() < 2) discardDomain(kTooFewValues);
  storeDomain();
}

// A domain given by its number of values.
void sizedDomain(DomainType type, int32_t size) {
  if (size < 2) yyerror(kTooFewValues);
  beginDomain(type);
  currentDomain->setSize(static_cast<unsigned>(size));
  storeDomain();
}

// The shortest text that reads back as v ("120", "0.5", "3e+09").
std::string boundText(double v) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, v);
  return std::string(text, written.ptr);
}

// A continuous or integer domain, with bounds when `bounded`. A lower bound
// above the upper one ends the input: such a domain holds no value, and no
// condition on it could be written.
void numericDomain(DomainType type, bool bounded, double low, double high) {
  if (bounded && low > high) {
    yyerror(currentName + " domain has lower bound " + boundText(low) + " above upper bound " +
            boundText(high));
  }
  beginDomain(type);
  if (bounded) {
    currentDomain->setMin(low);
    currentDomain->setMax(high);
  }
  storeDomain();
}

// Links the first node of a hierarchy link with every node of nodeNames:
// as a child (is_a) or as a parent (has_a, "<--"). A name that is no value
// of the domain ends the input, as does a link that would close a cycle
// (the hierarchy walks would never end); the links made before stay.
void linkNodes(const std::string& first, bool firstIsParent) {
  const char* relation = firstIsParent ? " cannot be parent for " : " cannot be child of ";
  for (const std::string& other : nodeNames) {
    if (currentDomain->addEdge(first, other, firstIsParent)) continue;
    const bool bothValues =
        currentDomain->getValueIndex(first) >= 0 && currentDomain->getValueIndex(other) >= 0;
    std::string message = first + relation + other;
    if (bothValues) message += ": the link would close a cycle";
    discardDomain(message);
  }
}

// Ends the input at the value `name`, which the list of the domain being
// read gives a second time: two values of one name could not be told apart,
// in the events nor in the rules.
[[noreturn]] void refuseValueTwice(const std::string& name) {
  discardDomain("value " + echoedText(name) + " is listed twice in domain " +
                echoedText(currentName));
}

// Appends the value `name` to the domain being read; a number is compared
// by the name it is given ("01" and "1" are both 1).
void addListedValue(const std::string& name) {
  if (!listedNames.insert(name).second) refuseValueTwice(name);
  currentDomain->addValue(name);
}

}  // namespace

void domainNameRead(const SemanticValue& name) { currentName = name.text(); }

void nominalValuesBegin() { beginDomain(DOMAIN_NOMINAL); }

void nominalValuesEnd(SemanticValue&, const SemanticValue&) { finishDiscreteDomain(); }

void nominalSize(SemanticValue&, const SemanticValue& value) {
  sizedDomain(DOMAIN_NOMINAL, value.integer());
}

void linearValuesBegin() { beginDomain(DOMAIN_LINEAR); }

void linearValuesEnd(SemanticValue&, const SemanticValue&) { finishDiscreteDomain(); }

void linearSize(SemanticValue&, const SemanticValue& value) {
  sizedDomain(DOMAIN_LINEAR, value.integer());
}

void structuredBegin() { beginDomain(DOMAIN_STRUCTURED); }

void structureWithHierarchy(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  finishDiscreteDomain();
}

void structureWithoutHierarchy(SemanticValue&, const SemanticValue&) { finishDiscreteDomain(); }

void discretizedBySize(SemanticValue&,
                       const SemanticValue& size,
                       const SemanticValue& low,
                       const SemanticValue& high) {
  const int32_t n = size.integer();
  if (n < 2) yyerror(kTooFewValues);
  beginDomain(DOMAIN_DISCRETIZED_CONTINUOUS);
  const double step = (high.doubleValue - low.doubleValue) / n;
  // n + 1 points, both ends included; the counter is wider than n so that the
  // last step cannot overflow it.
  for (int64_t i = 0; i <= n; ++i) {
    currentDomain->addCutPoint(low.doubleValue + static_cast<double>(i) * step);
  }
  storeDomain();
}

void discretizedPointsBegin() { beginDomain(DOMAIN_DISCRETIZED_CONTINUOUS); }

void discretizedPointsEnd(SemanticValue&, const SemanticValue&) { finishDiscreteDomain(); }

void discretizedRangesBegin() {
  beginDomain(DOMAIN_DISCRETIZED_CONTINUOUS);
  currentDomain->setRanges(0);
}

void discretizedRangesEnd(SemanticValue&, const SemanticValue&) { finishDiscreteDomain(); }

void cutPointDouble(SemanticValue&, const SemanticValue& value) {
  currentDomain->addCutPoint(value.doubleValue);
}

void cutPointInt(SemanticValue&, const SemanticValue& value) {
  currentDomain->addCutPoint(value.doubleValue);
}

void continuousBounded(SemanticValue&, const SemanticValue& low, const SemanticValue& high) {
  numericDomain(DOMAIN_CONTINUOUS, true, low.doubleValue, high.doubleValue);
}

void continuousUnbounded(SemanticValue&) { numericDomain(DOMAIN_CONTINUOUS, false, 0.0, 0.0); }

void integerBounded(SemanticValue&, const SemanticValue& low, const SemanticValue& high) {
  numericDomain(DOMAIN_INTEGER, true, low.integer(), high.integer());
}

void integerUnbounded(SemanticValue&) { numericDomain(DOMAIN_INTEGER, false, 0.0, 0.0); }

void numberInt(SemanticValue& result, const SemanticValue& value) {
  result.doubleValue = value.doubleValue;
}

void numberDouble(SemanticValue& result, const SemanticValue& value) {
  result.doubleValue = value.doubleValue;
}

void intBound(SemanticValue& result, const SemanticValue& value) {
  result.intValue = value.integer();
}

void intBoundDouble(SemanticValue& result, const SemanticValue& value) {
  result.intValue = value.wholeInteger();
}

void valueName(SemanticValue&, const SemanticValue& name) { addListedValue(name.text()); }

void valueInt(SemanticValue&, const SemanticValue& value) {
  addListedValue(formatInteger(value.integer()));
}

void valueDouble(SemanticValue&, const SemanticValue& value) {
  addListedValue(formatFixed(value.doubleValue));
}

void isALinkBegin(const SemanticValue&) { nodeNames.clear(); }

void isALinkEnd(SemanticValue&, const SemanticValue& node, const SemanticValue&) {
  linkNodes(node.text(), false);
}

void hasALinkBegin(const SemanticValue&) { nodeNames.clear(); }

void hasALinkEnd(SemanticValue&, const SemanticValue& node, const SemanticValue&) {
  linkNodes(node.text(), true);
}

void childrenLinkBegin(const SemanticValue&) { nodeNames.clear(); }

void childrenLinkEnd(SemanticValue&, const SemanticValue& node, const SemanticValue&) {
  linkNodes(node.text(), true);
}

void nodeListNext(SemanticValue&, const SemanticValue&, const SemanticValue& node) {
  nodeNames.push_back(node.text());
}

void nodeListFirst(SemanticValue&, const SemanticValue& node) { nodeNames.push_back(node.text()); }

void nodeName(SemanticValue& result, const SemanticValue& name) {
  result.textIndex = name.textIndex;
}
