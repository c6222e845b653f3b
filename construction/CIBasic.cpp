/*
 * Creates continuous attributes from named arithmetic definitions and computes their values in
 * events. createAttributes resolves each definition's operands against this method's earlier
 * creations, its other definitions and the layout, and refuses the run's or group's output
 * attributes. It repeats passes until no new attribute appears, holding what it made in
 * new_domains_ and new_attributes_. apply then adds each created attribute to the first event's
 * layout in creation order and evaluates its expression per event with a Calculator. Without a
 * prior createAttributes, apply has nothing to compute.
 */
#include "construction/CIBasic.h"

#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

#include "construction/Calculator.h"
#include "learner/KyRun.h"
#include "representation/Event.h"
#include "representation/EventSet.h"
#include "representation/SelectorPositions.h"

namespace {

// Keeps every domain and attribute that a CIBasic made alive until the
// program ends. Layouts and events refer to them by pointer, and a layout
// may outlive the method copy that extended it (a run copy, a fold).
void keepUntilExit(std::shared_ptr<const void> object) {
  // Held as shared_ptr<const void>, which still runs each object's own deleter, so domains and
  // attributes share one list; the static vector is destroyed only at program exit.
  static std::vector<std::shared_ptr<const void>> kept;
  kept.push_back(std::move(object));
}

// Only continuous and integer domains qualify, and an attribute without a domain never does.
bool isNumeric(const Attribute& attribute) {
  const Domain* domain = attribute.getDomain();
  if (domain == nullptr) return false;
  const unsigned char type = domain->getType();
  return type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER;
}

// The first attribute of the layout named exactly `name`, or null.
Attribute* findInLayout(const SelectorPositions* positions, const std::string& name) {
  if (positions == nullptr) return nullptr;
  for (const auto& entry : *positions) {
    if (entry.first->getName() == name) return entry.first;
  }
  return nullptr;
}

bool isOperand(CIElementType type) {
  return type == CI_ELEMENT_ATTRIBUTE || type == CI_ELEMENT_NAME;
}

// The range index of every operand of `elements` in `layout`, in element
// order; -1 where the layout has no range for the operand.
std::vector<int> operandRanges(const CIBasicElements& elements, const SelectorPositions& layout) {
  // One entry per operand, consumed in the same order by buildProgram's counter. For a + 2 * b the
  // result is {range of a, range of b}, with -1 for an operand absent from the layout or not
  // continuous there.
  std::vector<int> ranges;
  for (const auto& element : elements) {
    if (!isOperand(element.first)) continue;
    const Attribute* operand = element.second.attribute;
    auto found = operand != nullptr ? layout.find(operand) : layout.end();
    const bool numeric = found != layout.end() && found->second.isContinuous;
    ranges.push_back(numeric ? static_cast<int>(found->second.rangeIndex) : -1);
  }
  return ranges;
}

// Turns `elements` into a program for `event`, each operand read at its
// range; cost and epsilon elements are left out. False when an operand has
// no ordinary value in the event ("?", "N/A", "*" or no range).
bool buildProgram(const CIBasicElements& elements, const std::vector<int>& ranges,
                  const Event& event, CalculatorElements& program) {
  program.clear();
  size_t operand = 0;
  for (const auto& element : elements) {
    switch (element.first) {
      case CI_ELEMENT_ATTRIBUTE:
      case CI_ELEMENT_NAME: {
        const int index = ranges[operand++];
        if (index < 0) return false;
        const Range& value = event.getRanges()[index];
        if (value.isUnknown() || value.isNotApplicable() || value.isIrrelevant()) return false;
        program.addNumber(value.getLower());
        break;
      }
      case CI_ELEMENT_OPERATOR:
        program.addOperator(element.second.op);
        break;
      case CI_ELEMENT_NUMBER:
        program.addNumber(element.second.number);
        break;
      default:  // cost and epsilon are settings, not part of the expression
        break;
    }
  }
  return true;
}

}  // namespace

CIBasic::CIBasic(const std::map<std::string, CIBasicElements>& definitions)
    : definitions_(definitions) {}

CIBasic::CIBasic(const std::string& name, const CIBasicElements& elements) {
  definitions_.emplace(name, elements);
}

CIMethod* CIBasic::clone() const { return new CIBasic(*this); }

bool CIBasic::mayCreate(const std::string& name) const { return definitions_.count(name) != 0; }

bool CIBasic::clear() {
  definitions_.clear();
  new_attributes_.clear();
  new_domains_.clear();
  return true;
}

AttributeCIBasic* CIBasic::findCreated(const std::string& name) const {
  for (const auto& attribute : new_attributes_) {
    if (attribute->getName() == name) return attribute.get();
  }
  return nullptr;
}

CIBasic::OperandProblem CIBasic::checkOperands(const SelectorPositions* positions,
                                               const OutputAttributes& outputs,
                                               CIBasicElements& elements) const {
  OperandProblem problem;
  for (auto& element : elements) {
    Attribute* operand = nullptr;
    bool needsPosition = true;
    if (element.first == CI_ELEMENT_ATTRIBUTE) {
      operand = element.second.attribute;
    } else if (element.first == CI_ELEMENT_NAME) {
      const std::string& name = element.second.name;
      operand = findCreated(name);
      if (operand != nullptr) {
        // Apply enters this method's attributes before their dependents.
        needsPosition = false;
      } else if (definitions_.count(name) != 0) {
        problem.kind = OperandProblem::kAwaits;
      } else {
        operand = findInLayout(positions, name);
        if (operand == nullptr) problem.kind = OperandProblem::kNoSuchName;
      }
      if (problem.kind != OperandProblem::kNone) {
        problem.name = name;
        return problem;
      }
      // The resolved pointer is written back into the caller's copy, so the created attribute's
      // elements hold pointers rather than bare names.
      element.second.attribute = operand;
    } else {
      continue;
    }
    const bool placed =
        positions != nullptr && operand != nullptr && positions->count(operand) != 0;
    // Refused when an operand still needs a layout position it lacks, is one of the run's or
    // group's output attributes, or is not numeric.
    if ((needsPosition && !placed) || outputs.count(operand) != 0 || !isNumeric(*operand)) {
      problem.kind = OperandProblem::kRefused;
      return problem;
    }
  }
  return problem;
}

bool CIBasic::createAttribute(SelectorPositions* positions, const OutputAttributes& outputs,
                              const std::string& name, const CIBasicElements& elements) {
  // A name created earlier is accepted again, so repeated calls create each attribute once.
  if (findCreated(name) != nullptr) return true;
  CIBasicElements resolved(elements);
  if (checkOperands(positions, outputs, resolved).kind != OperandProblem::kNone) return false;

  // Defaults apply unless the elements say otherwise; the last cost or epsilon element wins, and a
  // cost of 2.7 becomes 2.
  int cost = 1;
  double epsilon = 0.5;
  for (const auto& element : resolved) {
    if (element.first == CI_ELEMENT_COST) cost = static_cast<int>(element.second.number);
    if (element.first == CI_ELEMENT_EPSILON) epsilon = element.second.number;
  }
  auto domain = std::make_shared<Domain>(DOMAIN_CONTINUOUS, name);
  auto attribute = std::make_shared<AttributeCIBasic>(domain.get(), name, cost, epsilon);
  attribute->getElements() = resolved;
  // With the flag set, the objects outlive this method's own lists, for example after clear.
  if (keep_until_exit_) {
    keepUntilExit(domain);
    keepUntilExit(attribute);
  }
  new_domains_.push_back(std::move(domain));
  new_attributes_.push_back(std::move(attribute));
  return true;
}

bool CIBasic::createAll(SelectorPositions* positions, const OutputAttributes& outputs) {
  // Definitions refused for good in this call, and those that still await
  // another definition (with the name they await).
  std::map<std::string, OperandProblem> refused;
  std::map<std::string, std::string> awaiting;
  // Passes repeat while any pass creates something. With a = z * 2 and z = x + 1 over layout
  // attribute x, the first pass (map order) finds a awaiting z, then creates z; the second creates
  // a; the third creates nothing and ends the loop.
  bool createdAny = true;
  while (createdAny) {
    createdAny = false;
    // Cleared each pass, so afterwards it holds only definitions still waiting; a cycle such as a
    // on b and b on a leaves both here.
    awaiting.clear();
    for (const auto& definition : definitions_) {
      const std::string& name = definition.first;
      if (findCreated(name) != nullptr || refused.count(name) != 0) continue;
      CIBasicElements probe(definition.second);
      const OperandProblem problem = checkOperands(positions, outputs, probe);
      if (problem.kind == OperandProblem::kAwaits) {
        awaiting[name] = problem.name;
      } else if (createAttribute(positions, outputs, name, definition.second)) {
        createdAny = true;
      } else {
        refused[name] = problem;
      }
    }
  }
  for (const auto& definition : definitions_) {
    const std::string& name = definition.first;
    auto wait = awaiting.find(name);
    if (wait != awaiting.end()) {
      std::cout << "# -- CI: " << name << " not created: " << wait->second << " was not created"
                << std::endl;
      continue;
    }
    auto refusal = refused.find(name);
    if (refusal != refused.end() && refusal->second.kind == OperandProblem::kNoSuchName) {
      std::cout << "# -- CI: " << name << " not created: no attribute named "
                << refusal->second.name << std::endl;
    }
  }
  // True only when every definition was created or already existed.
  return refused.empty() && awaiting.empty();
}

bool CIBasic::createAttributes(SelectorPositions* positions, KyRuns& runs, EventSet&) {
  return createAll(positions, runs.output_attributes_);
}

bool CIBasic::createAttributes(SelectorPositions* positions, KyRun& run, EventSet&, EventSet&) {
  return createAll(positions, run.output_attributes_);
}

bool CIBasic::apply(EventSet& events) {
  if (events.empty() || new_attributes_.empty()) return false;
  SelectorPositions* layout = events.front().getSelectorPositions();
  if (layout == nullptr) return false;
  const Calculator calculator;
  CalculatorElements program;
  for (const auto& created : new_attributes_) {
    AttributeCIBasic* attribute = created.get();
    // Entered one at a time in creation order, before ranges are read. An attribute is created
    // only after the attributes it names, so their layout ranges exist and their values are
    // already computed.
    layout->add(attribute);
    const auto position = layout->find(attribute);
    const std::vector<int> ranges = operandRanges(attribute->getElements(), *layout);
    for (Event& event : events) {
      // Each event is bound to the layout just extended before the new value is written at its
      // position.
      event.setSelectorPositions(layout);
      double value = 0.0;
      const bool computed = buildProgram(attribute->getElements(), ranges, event, program) &&
                            calculator.evaluate(program, value) && std::isfinite(value);
      // A failed build or evaluation, a non-finite result, or a refused write leaves the event not
      // applicable for this attribute.
      if (!computed || !event.setValueAt(position, value)) event.setNotApplicable(attribute);
    }
  }
  return true;
}

void CIBasic::printDomains(std::ostream& out) const {
  out << "  # Derived basic domains " << '\n';
  for (const auto& domain : new_domains_) out << *domain << '\n';
}

void CIBasic::printAttributes(std::ostream& out) const {
  out << "  # Derived basic attributes " << '\n';
  for (const auto& attribute : new_attributes_) out << *attribute << '\n';
}
