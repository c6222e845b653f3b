#include "input/ConstructionActions.h"

#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "construction/CIAdvise.h"
#include "construction/CIBasic.h"
#include "construction/CountableGroups.h"
#include "input/InputError.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "learner/KyRun.h"
#include "representation/CompareNoCase.h"
#include "representation/EchoedText.h"

namespace {

// The line of the definition being read (see ciExpressionBegin).
int definitionLine = 0;

// A function of the expression language: its name and operator code.
struct Function {
  const char* name;
  CIOperator code;
};

const Function kTwoArgumentFunctions[] = {{"max", CI_MAX}, {"min", CI_MIN}, {"avg", CI_AVG}};
const Function kOneArgumentFunctions[] = {
    {"abs", CI_ABS}, {"sin", CI_SIN}, {"cos", CI_COS}, {"tan", CI_TAN}};

// Appends the operator of the function named `name` (letter case ignored);
// false when the table has no such function.
template <size_t N>
bool addFunction(const Function (&functions)[N], const std::string& name) {
  for (const Function& function : functions) {
    if (compareNoCase(name, function.name) == 0) return currentElements.addOperator(function.code);
  }
  return false;
}

// Stores the expression just read as the definition of the attribute
// `name`, echoing it; with `withOptions` the cost and epsilon of its option
// brackets follow the expression. A ChiMerge setting in the brackets is
// ignored: there is no attribute of that name to discretize yet.
void storeDefinition(const std::string& name, bool withOptions) {
  chimergeIntervals = 0;
  // A second attribute of the name would print like the first in rules and
  // reports.
  if (ciDefinitions.count(name) != 0 || attributes.count(name) != 0) {
    yyerror(echoedText(name) + " attribute was already defined");
  }
  std::cout << "# DEFINITION OF CI ATTR: " << name << " = " << currentElements << '\n';
  if (withOptions) {
    currentElements.addCost(attributeCost);
    currentElements.addEpsilon(attributeEpsilon);
  }
  ciDefinitions[name] = currentElements;
  ciDefinitionLines[name] = definitionLine;
  currentElements.clear();
}

// A construction that makes attributes beside a place's definitions, with
// the domains that its counting methods may count.
struct Construction {
  const CI* ci;
  CountableDomains countable;
};

// Whether one of `constructions` may make a continuous attribute `name`.
bool mayCreate(const std::vector<Construction>& constructions, const std::string& name) {
  for (const Construction& construction : constructions) {
    if (construction.ci->mayCreate(name)) return true;
  }
  return false;
}

// Whether one of `constructions` may make a counting attribute `name`.
bool mayCreateCounting(const std::vector<Construction>& constructions, const std::string& name) {
  for (const Construction& construction : constructions) {
    if (construction.ci->mayCreateCounting(name, construction.countable)) return true;
  }
  return false;
}

// Why the definition `name` of ciDefinitions cannot be made beside the
// attributes that `constructions` make, or empty: another attribute of the
// same place would bear its name, or one of its name operands names a
// counting attribute or no attribute at all. A name operand is a name that
// was no declared attribute when the expression was read; the attributes
// are all declared before the runs, so it never becomes one.
std::string definitionProblem(const std::string& name, const CIBasicElements& elements,
                              const std::vector<Construction>& constructions) {
  if (mayCreate(constructions, name) || mayCreateCounting(constructions, name)) {
    return echoedText(name) + " attribute was already defined";
  }
  for (const auto& element : elements) {
    if (element.first != CI_ELEMENT_NAME) continue;
    const std::string& operand = element.second.name;
    if (ciDefinitions.count(operand) != 0 || mayCreate(constructions, operand)) continue;
    const std::string in = " (in define " + echoedText(name) + ")";
    if (mayCreateCounting(constructions, operand)) {
      return echoedText(operand) +
             " is a counting attribute (its domain is linear): New attributes can only be "
             "defined from continuous and integer attributes" +
             in;
    }
    return echoedText(operand) + " Attribute, does not exist" + in;
  }
  return std::string();
}

// Ends the parse at the first definition in the input (the lowest line)
// that cannot be made (see definitionProblem), at its line.
void refuseDefinitions(const std::vector<Construction>& constructions) {
  int line = std::numeric_limits<int>::max();
  std::string message;
  for (const auto& definition : ciDefinitions) {
    const int definedAt = ciDefinitionLines.at(definition.first);
    if (definedAt >= line) continue;
    std::string problem = definitionProblem(definition.first, definition.second, constructions);
    if (problem.empty()) continue;
    line = definedAt;
    message = std::move(problem);
  }
  if (!message.empty()) inputErrorAt(line, message);
}

// The run group's construction, counting the domains that the declared
// attributes share beside the run group's output attributes.
Construction groupConstruction() {
  return Construction{&runs.ci_, countableDomains(selectorPositions, runs.output_attributes_)};
}

// Checks the definitions against `constructions` (see refuseDefinitions),
// then moves them and the advice into ci.
void moveDefinitions(CI& ci, const std::vector<Construction>& constructions) {
  refuseDefinitions(constructions);
  if (!ciDefinitions.empty()) {
    ci.add(CIBasic(ciDefinitions));
    ciDefinitions.clear();
    ciDefinitionLines.clear();
  }
  if (!ciAdviseElements.empty()) {
    ci.add(CIAdvise(ciAdviseElements));
    ciAdviseElements.clear();
  }
}

}  // namespace

void moveGroupDefinitions() { moveDefinitions(runs.ci_, {groupConstruction()}); }

void moveRunDefinitions(KyRun& run) {
  Construction group = groupConstruction();
  // The run's events hold the run group's constructed attributes too.
  Construction own{&run.ci_, countableDomains(selectorPositions, run.output_attributes_)};
  runs.ci_.addCountDomains(group.countable, own.countable);
  moveDefinitions(run.ci_, {std::move(own), std::move(group)});
}

void ciExpressionBegin() { definitionLine = lineNumber; }

void ciDefine(SemanticValue&, const SemanticValue& name, const SemanticValue&) {
  storeDefinition(name.text(), false);
}

void ciDefineWithOptions(SemanticValue&, const SemanticValue& name, const SemanticValue&,
                         const SemanticValue&) {
  storeDefinition(name.text(), true);
}

void ciAdviseOptionsBegin(const SemanticValue&, const SemanticValue&) {
  adviseTrials = 3;
  advisePower = 1;
}

void ciAdviseWithOptions(SemanticValue&, const SemanticValue& attribute1,
                         const SemanticValue& attribute2, const SemanticValue&,
                         const SemanticValue&) {
  chimergeIntervals = 0;  // ignored, as in define brackets
  CIAdviseElement element;
  element.attribute1_ = attribute1.text();
  element.attribute2_ = attribute2.text();
  element.power_ = advisePower;
  element.trials_ = adviseTrials;
  element.cost_ = attributeCost;
  element.epsilon_ = attributeEpsilon;
  ciAdviseElements.push_back(element);
}

void ciAdvise(SemanticValue&, const SemanticValue& attribute1, const SemanticValue& attribute2) {
  CIAdviseElement element;
  element.attribute1_ = attribute1.text();
  element.attribute2_ = attribute2.text();
  ciAdviseElements.push_back(element);
}

void adviseParameter(SemanticValue&, const SemanticValue& name, const SemanticValue& value) {
  if (compareNoCase(name.text(), "power") == 0) {
    advisePower = value.integer();
  } else if (compareNoCase(name.text(), "trials") == 0) {
    adviseTrials = value.integer();
  } else {
    yyerror("Wrong Argument");
  }
}

void adviseParameters(SemanticValue& result, const SemanticValue& name1,
                      const SemanticValue& value1, const SemanticValue& name2,
                      const SemanticValue& value2) {
  adviseParameter(result, name1, value1);
  adviseParameter(result, name2, value2);
}

void ciAdd(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  currentElements.addOperator(CI_PLUS);
}

void ciSubtract(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  currentElements.addOperator(CI_MINUS);
}

void ciMultiply(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  currentElements.addOperator(CI_MULTIPLY);
}

void ciDivide(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  currentElements.addOperator(CI_DIVIDE);
}

void ciPower(SemanticValue&, const SemanticValue&, const SemanticValue&) {
  currentElements.addOperator(CI_POWER);
}

void ciNegate(SemanticValue&, const SemanticValue&) { currentElements.addOperator(CI_UNARY_MINUS); }

void ciFunction2(SemanticValue&, const SemanticValue& function, const SemanticValue&,
                 const SemanticValue&) {
  if (!addFunction(kTwoArgumentFunctions, function.text())) {
    yyerror(echoedText(function.text()) + " cannot have two parameters");
  }
}

void ciFunction1(SemanticValue&, const SemanticValue& function, const SemanticValue&) {
  if (!addFunction(kOneArgumentFunctions, function.text())) {
    yyerror(echoedText(function.text()) + " cannot have a single parameter");
  }
}

void ciAttribute(SemanticValue&, const SemanticValue& name) {
  auto found = attributes.find(name.text());
  // A name that is no attribute (yet) may name one constructed earlier.
  if (found == attributes.end()) {
    currentElements.addName(name.text());
    return;
  }
  const unsigned char type = found->second.getDomain()->getType();
  if (type != DOMAIN_CONTINUOUS && type != DOMAIN_INTEGER) {
    yyerror("New attributes can only be defined from continuous and integer attributes");
  }
  currentElements.addAttribute(&found->second);
}

void ciInt(SemanticValue&, const SemanticValue& value) {
  currentElements.addNumber(value.doubleValue);
}

void ciDouble(SemanticValue&, const SemanticValue& value) {
  currentElements.addNumber(value.doubleValue);
}
