#include "input/RunActions.h"

#include <memory>
#include <string>

#include "construction/CICountingAttributeAuto.h"
#include "construction/CICountingAttributeGA.h"
#include "input/ComplexActions.h"
#include "input/ConstructionActions.h"
#include "input/HypothesisActions.h"
#include "input/InputError.h"
#include "input/OptionWords.h"
#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "representation/CompareNoCase.h"

namespace {

const char kRunNameUsed[] = "This run name was already used";
const char kWrongCountingArgument[] = "Wrong argument for Counting Attribute";

// The attributes the complex constrains, in layout order.
AttributeSet constrainedAttributes(const Complex& complex) {
  AttributeSet constrained;
  const SelectorPositions* layout = complex.getSelectorPositions();
  if (layout == nullptr) return constrained;
  for (const auto& entry : *layout) {
    if (complex.hasSelector(entry.first)) constrained.insert(entry.first);
  }
  return constrained;
}

// The name of the run generated for value `index`: the definition's name,
// "_" and the index padded with zeros to three digits.
std::string generatedRunName(unsigned index) {
  std::string digits = std::to_string(index);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return currentRunName + "_" + digits;
}

// Stores one copy of the work run per value of `attribute`, the consequent
// narrowed to that value, under the generated names.
void expandRun(Attribute* attribute) {
  const SelectorPosition& position = selectorPositions.at(attribute);
  if (position.isContinuous) {
    yyerror("Cannot have a selector continuous anyvalue in the output complex");
  }
  const unsigned size = attribute->getDomain()->getSize();
  for (unsigned i = 0; i < size; ++i) {
    const std::string name = generatedRunName(i);
    if (runs.find(name) != runs.end()) yyerror(kRunNameUsed);
    BitVector& bits = currentRun->consequent_.getBits();
    bits.clearBits(position.firstBit, position.lastBit - 1);
    bits.setBit(position.firstBit + i);
    currentRun->name_ = name;
    runs[name] = *currentRun;
    generatedRunNames[currentRunName].push_back(name);
    generatedRunOrigins[name] = currentRunName;
  }
}

}  // namespace

void runDefBegin(const SemanticValue& name) {
  currentRunName = name.text();
  if (runs.find(currentRunName) != runs.end()) yyerror(kRunNameUsed);
  delete workRun;
  workRun = new KyRun();
  currentRun = workRun;
  currentRun->name_ = currentRunName;
  currentRun->ignore_attributes_ = runs.ignore_attributes_;
  currentRun->ignore_names_ = runs.ignore_names_;
  currentRun->output_attributes_ = runs.output_attributes_;
  // Nothing of an earlier definition or file carries over.
  anyValueAttribute = nullptr;
  expansionAttribute = nullptr;
}

void runDefEnd(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  moveRunDefinitions(*currentRun);
  if (expansionAttribute != nullptr) {
    expandRun(expansionAttribute);
  } else {
    runs[currentRunName] = *currentRun;
  }
  delete workRun;
  workRun = nullptr;
  currentRun = nullptr;
  currentLEF = nullptr;
  anyValueAttribute = nullptr;
  expansionAttribute = nullptr;
}

void consequentBegin() {
  beginComplex();
  // Only an [A = *] of this consequent expands the run.
  anyValueAttribute = nullptr;
}

void consequentEnd(SemanticValue&, const SemanticValue&) {
  const std::unique_ptr<Complex> consequent = takeComplex();
  currentRun->consequent_ = *consequent;
  AttributeSet constrained = constrainedAttributes(*consequent);
  if (anyValueAttribute != nullptr) constrained.insert(anyValueAttribute);
  expansionAttribute = anyValueAttribute;
  anyValueAttribute = nullptr;
  // The first consequent of a run meets the group's output attributes (the
  // run starts with a copy of them); a later one meets the run's own.
  AttributeSet& outputs = currentRun->output_attributes_;
  if (outputs.empty()) {
    outputs = constrained;
  } else if (outputs != constrained) {
    yyerror("The conditions in the consequent do not match the output attributes ");
  }
}

void modelOptionBegin() { beginComplex(); }

void modelOptionEnd(SemanticValue&, const SemanticValue&) {
  currentRun->model_ = *takeComplex();
}

void runIgnoreEventsBegin() { ruleListBegin(RULE_LIST_IGNORE_EVENTS); }

void runIgnoreEventsEnd(SemanticValue&, const SemanticValue&) {
  currentRun->ignore_events_ = currentRuleSet;
}

void runInputHypothesesBegin() { ruleListBegin(RULE_LIST_INPUT_HYPOTHESES); }

void runOutputHypothesesBegin() { ruleListBegin(RULE_LIST_OUTPUT_HYPOTHESES); }

void runInputHypotheses(SemanticValue&, const SemanticValue&) {
  currentRun->input_hypotheses_ = currentRuleSet;
  currentRun->selector_positions_ = selectorPositions;
}

// Inside a run definition output hypotheses are given rules as well.
void runOutputHypotheses(SemanticValue& result, const SemanticValue& ruleset) {
  runInputHypotheses(result, ruleset);
}

void runCountingAttribute(SemanticValue&, const SemanticValue& name) {
  if (readBoolWord(name.text(), kWrongCountingArgument)) {
    currentRun->ci_.add(CICountingAttributeAuto());
  }
}

void runCountingAttributeGA(SemanticValue&, const SemanticValue& name,
                            const SemanticValue& populationSize, const SemanticValue& generations,
                            const SemanticValue& offspring, const SemanticValue& maxAttributes) {
  // The search needs a population; no generations or no offspring evaluate
  // the population alone. The counts are unsigned, so a negative one would
  // become a huge number of rounds. A negative kept count is the largest
  // one: every candidate is kept.
  if (compareNoCase(name.text(), "ga") != 0 || populationSize.integer() <= 0 ||
      generations.integer() < 0 || offspring.integer() < 0) {
    yyerror(kWrongCountingArgument);
  }
  CICountingAttributeGA method;
  method.setPopulationSize(populationSize.integer());
  method.setGenerations(generations.integer());
  method.setOffspring(offspring.integer());
  method.setMaxAttributes(maxAttributes.integer());
  currentRun->ci_.add(method);
}

void runIgnoreBegin() {
  ignoredAttributes.clear();
  ignoredNames.clear();
}

void runIgnoreEnd(SemanticValue&, const SemanticValue&) {
  currentRun->ignore_attributes_ = ignoredAttributes;
  currentRun->ignore_names_ = ignoredNames;
}

void lefStarBegin() { currentLEF = &currentRun->LEF_star_; }

void lefPartialStarBegin() { currentLEF = &currentRun->LEF_partial_star_; }

void lefSortBegin() {
  currentRun->LEF_sort_.clear();
  currentLEF = &currentRun->LEF_sort_;
}

void lefSortEmpty() { currentRun->LEF_sort_.clear(); }
