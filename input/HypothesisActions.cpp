#include "input/HypothesisActions.h"

#include <iostream>
#include <memory>
#include <string>

#include "input/ComplexActions.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "learner/KyRun.h"
#include "representation/BoundText.h"
#include "representation/Complex.h"
#include "representation/EchoedText.h"

namespace {

// The line of the "<--" that begins the rule being read.
int ruleLine = 0;
// The list whose rules are being read: every list sets it before its first
// rule (ruleListBegin).
RuleList readingRuleList = RULE_LIST_IGNORE_EVENTS;

// The keyword a list is written under.
const char* keywordOf(RuleList list) {
  switch (list) {
    case RULE_LIST_IGNORE_EVENTS:
      return "ignore_events";
    case RULE_LIST_INPUT_HYPOTHESES:
      return "input_hypotheses";
    case RULE_LIST_OUTPUT_HYPOTHESES:
      return "output_hypotheses";
    case RULE_LIST_PBM_INPUT:
      return "pbm_input";
  }
  return "";
}

// Whether the condition of `part` at `pos`, an integer attribute's, holds
// no integer: a proper range whose bounds, rounded inward as a report
// writes them, pass each other.
bool holdsNoInteger(const BasicComplex& part, SelectorPositions::const_iterator pos) {
  if (pos->first->getDomain()->getType() != DOMAIN_INTEGER || !part.hasSelectorAt(pos)) {
    return false;
  }
  const Range& range = part.getRanges()[pos->second.rangeIndex];
  return integerBound(range.getLower(), true) > integerBound(range.getUpper(), false);
}

// Whether the condition of `part` at `pos`, a structured attribute's,
// admits no leaf: only inner values are left (`[h <> rose, tulip, oak]`
// when those are every leaf), which a report would print as those inner
// values, read back as every leaf below them.
bool admitsNoLeaf(const BasicComplex& part, SelectorPositions::const_iterator pos) {
  const Domain& domain = *pos->first->getDomain();
  if (domain.getType() != DOMAIN_STRUCTURED || !part.hasSelectorAt(pos)) return false;
  const SelectorPosition& p = pos->second;
  for (unsigned j = 0; p.firstBit + j < p.lastBit; ++j) {
    if (part.getBits().getBit(p.firstBit + j) && domain.isLeaf(j)) return false;
  }
  return true;
}

// The first attribute, in layout order, on which `part` admits no value
// (see ruleEnd); null when there is none (also for a part without layout).
const Attribute* attributeAdmittingNoValue(const BasicComplex& part) {
  const SelectorPositions* layout = part.getSelectorPositions();
  if (layout == nullptr || part.isEmpty()) return nullptr;
  for (auto pos = layout->begin(); pos != layout->end(); ++pos) {
    if (part.admitsNoValueAt(pos) || holdsNoInteger(part, pos) || admitsNoLeaf(part, pos)) {
      return pos->first;
    }
  }
  return nullptr;
}

// Why `list` refuses `rule` for a condition that admits no value (see
// ruleEnd), or "" when no condition is such.
std::string noValueRefusal(const Rule& rule, RuleList list) {
  for (const BasicComplex* part : {static_cast<const BasicComplex*>(&rule.getComplex()),
                                   static_cast<const BasicComplex*>(&rule.getException())}) {
    if (const Attribute* attribute = attributeAdmittingNoValue(*part)) {
      return "the condition on " + echoedText(attribute->getName()) + " in " + keywordOf(list) +
             " admits no value";
    }
  }
  return "";
}

// Why an ignore_events list refuses `rule`, none of whose conditions admits
// no value, for what it states (see ruleEnd), or "" when it takes it.
// conditionsWritten: selectors were written after its "<--".
std::string ignoreEventsRefusal(const Rule& rule, bool conditionsWritten) {
  if (rule.hasException()) {
    if (rule.getException().hasAnySelector()) return "";
    return "a rule whose exception admits every event in ignore_events would ignore no event";
  }
  if (rule.getComplex().hasAnySelector()) return "";
  if (conditionsWritten) {
    return "a rule that admits every event in ignore_events would ignore every event";
  }
  return "a rule without condition in ignore_events would ignore every event";
}

// Why a list other than ignore_events refuses `rule`, none of whose
// conditions admits no value, for an exception that states no condition
// (see ruleEnd), or "" when it takes it.
std::string exceptionRefusal(const Rule& rule, RuleList list) {
  if (!rule.hasException() || rule.getException().hasAnySelector()) return "";
  return std::string("the exception in ") + keywordOf(list) + " admits every event";
}

// Points currentRun at the stored run the hypotheses block names.
void findHypothesisRun(const std::string& name) {
  currentRunName = name;
  auto found = runs.find(name);
  if (found == runs.end()) yyerror("run name ' " + echoedText(name) + " ' does not exist ");
  currentRun = &found->second;
}

// The header counts go to the run: P, N and the two event counts.
void storeHypothesisCounts() {
  currentRun->total_positive_weight_ = static_cast<uint32_t>(hypothesisCounts[0]);
  currentRun->total_negative_weight_ = static_cast<uint32_t>(hypothesisCounts[1]);
  currentRun->num_positives_ = hypothesisCounts[2];
  currentRun->num_negatives_ = hypothesisCounts[3];
}

// One rule parameter name with the field it sets.
struct IntParameter {
  const char* name;
  void (*store)(Rule& rule, int32_t value);
};

struct DoubleParameter {
  const char* name;
  double Rule::*field;
};

// Names are compared exactly. A count takes a whole number however it is
// written: an INT, or a DOUBLE whose text is whole ("10.0", "1.0e1").
const IntParameter kIntParameters[] = {
    {"p", [](Rule& r, int32_t v) { r.p = v; }},
    {"n", [](Rule& r, int32_t v) { r.n = v; }},
    {"u", [](Rule& r, int32_t v) { r.u = v; }},
    {"pe", [](Rule& r, int32_t v) { r.ep = v; }},
    {"ne", [](Rule& r, int32_t v) { r.en = v; }},
    {"cx", [](Rule& r, int32_t v) { r.cx = v; }},
};

// The reals take a DOUBLE and an INT alike, as the real options do: a report
// prints a whole-number real as an INT ("s=8", "q=1", "s=3e+09"), which may
// lie beyond the 32-bit range.
const DoubleParameter kDoubleParameters[] = {{"s", &Rule::s}, {"q", &Rule::q}, {"qe", &Rule::eq}};

// Sets the real parameter `name` to value; false when no real has that name.
bool storeDoubleParameter(const std::string& name, double value) {
  for (const DoubleParameter& parameter : kDoubleParameters) {
    if (name == parameter.name) {
      (*currentRule).*(parameter.field) = value;
      return true;
    }
  }
  return false;
}

// The count named `name`, or null when no count has that name.
const IntParameter* countParameter(const std::string& name) {
  for (const IntParameter& parameter : kIntParameters) {
    if (name == parameter.name) return &parameter;
  }
  return nullptr;
}

// `whole`, the number `value` as a whole number, as a count. Events are
// counted, so a negative one ends the input at its line: "<number> is a
// negative count" ("-5").
int32_t countOf(const SemanticValue& value, int32_t whole) {
  if (whole < 0) yyerror(value.numberText() + " is a negative count");
  return whole;
}

}  // namespace

void ruleListBegin(RuleList list) {
  currentRuleSet.clear();
  readingRuleList = list;
}

void inputHypothesisBegin(const SemanticValue& name) {
  findHypothesisRun(name.text());
  ruleListBegin(RULE_LIST_INPUT_HYPOTHESES);
}

void inputHypothesisEnd(SemanticValue&, const SemanticValue&, const SemanticValue&,
                        const SemanticValue&) {
  storeHypothesisCounts();
  currentRun->input_hypotheses_ = currentRuleSet;
  currentRun->selector_positions_ = selectorPositions;
}

void outputHypothesisBegin(const SemanticValue& name) {
  findHypothesisRun(name.text());
  ruleListBegin(RULE_LIST_OUTPUT_HYPOTHESES);
}

void hypothesisBodyEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  storeHypothesisCounts();
  currentRun->cover_ = currentRuleSet;
}

void hypothesisHeaderTwo(SemanticValue&, const SemanticValue& count1,
                         const SemanticValue& count2) {
  // The event counts a two-pair header leaves out start from zero, not from
  // an earlier block's header.
  hypothesisCounts[0] = count1.intValue;
  hypothesisCounts[1] = count2.intValue;
  hypothesisCounts[2] = 0;
  hypothesisCounts[3] = 0;
}

void hypothesisHeaderFour(SemanticValue&, const SemanticValue& count1,
                          const SemanticValue& count2, const SemanticValue& count3,
                          const SemanticValue& count4) {
  hypothesisCounts[0] = count1.intValue;
  hypothesisCounts[1] = count2.intValue;
  hypothesisCounts[2] = count3.intValue;
  hypothesisCounts[3] = count4.intValue;
}

void hypothesisCountInt(SemanticValue& result, const SemanticValue& value) {
  result.intValue = countOf(value, value.integer());
}

void hypothesisCountDouble(SemanticValue& result, const SemanticValue& value) {
  result.intValue = countOf(value, value.wholeInteger());
}

void hypothesisHeaderEmpty(SemanticValue&) {
  for (int32_t& count : hypothesisCounts) count = 0;
}

void rulesetHeadBegin() {
  currentRuleSet.clear();
  beginComplex();
}

void rulesetHeadEnd(const SemanticValue&) {
  const std::unique_ptr<Complex> head = takeComplex();
  Complex& consequent = currentRun->consequent_;
  if (consequent.getNumSelectors() == 0) {
    consequent = *head;
    return;
  }
  if (*head != consequent) {
    std::cerr << *head << '\n' << consequent << '\n';
    yyerror("The consequent of the ruleset does not match the consequent in the run definition");
  }
}

void ruleBegin() {
  delete currentRule;
  currentRule = new Rule();
}

void ruleEnd(SemanticValue&, const SemanticValue& ruleBody, const SemanticValue&) {
  std::string refusal = noValueRefusal(*currentRule, readingRuleList);
  if (refusal.empty()) {
    refusal = readingRuleList == RULE_LIST_IGNORE_EVENTS
                  ? ignoreEventsRefusal(*currentRule, ruleBody.conditionsWritten)
                  : exceptionRefusal(*currentRule, readingRuleList);
  }
  if (!refusal.empty()) inputErrorAt(ruleLine, refusal);
  currentRuleSet.push_back(*currentRule);
  delete currentRule;
  currentRule = nullptr;
}

void ruleConditionsWritten(SemanticValue& result) { result.conditionsWritten = true; }

void ruleConditionsNone(SemanticValue& result) { result.conditionsWritten = false; }

void ruleComplexBegin() {
  ruleLine = lineNumber;
  beginComplex();
}

void ruleComplexEnd(const SemanticValue&) { currentRule->getComplex() = *takeComplex(); }

void ruleBodyEnd(SemanticValue& result, const SemanticValue& conditions) {
  result.conditionsWritten = conditions.conditionsWritten;
}

void exceptionBegin() { beginComplex(); }

void exceptionEnd(SemanticValue&, const SemanticValue&) {
  currentRule->getException() = *takeComplex();
}

void ruleParameterInt(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  if (storeDoubleParameter(name.text(), value.doubleValue)) return;
  if (const IntParameter* count = countParameter(name.text())) {
    count->store(*currentRule, countOf(value, value.integer()));
  }
  // Any other name is ignored.
}

void ruleParameterDouble(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  if (storeDoubleParameter(name.text(), value.doubleValue)) return;
  if (const IntParameter* count = countParameter(name.text())) {
    count->store(*currentRule, countOf(value, value.wholeInteger()));
  }
  // Any other name is ignored.
}
