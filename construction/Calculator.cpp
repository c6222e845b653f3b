#include "construction/Calculator.h"

#include <cmath>

#include "representation/Halfway.h"

bool CalculatorElements::addNumber(double number) {
  CalculatorElement element;
  element.number = number;
  emplace_back(ELEMENT_NUMBER, element);
  return true;
}

bool CalculatorElements::addOperator(CIOperator op) {
  CalculatorElement element;
  element.number = 0.0;
  element.op = op;
  emplace_back(ELEMENT_OPERATOR, element);
  return true;
}

namespace {

bool isUnary(CIOperator op) {
  return op == CI_UNARY_MINUS || op == CI_ABS || op == CI_SIN || op == CI_COS || op == CI_TAN;
}

// The value of unary operator `op` on x.
double unaryValue(CIOperator op, double x) {
  switch (op) {
    case CI_UNARY_MINUS:
      return x * -1.0;
    case CI_ABS:
      return x >= 0.0 ? x : x * -1.0;
    case CI_SIN:
      return std::sin(x);
    case CI_COS:
      return std::cos(x);
    default:  // CI_TAN
      return std::tan(x);
  }
}

// The value of binary operator `op` on the left operand a and the right
// operand b (the divisor is tested by the caller).
double binaryValue(CIOperator op, double a, double b) {
  switch (op) {
    case CI_PLUS:
      return a + b;
    case CI_MINUS:
      return a - b;
    case CI_MULTIPLY:
      return a * b;
    case CI_DIVIDE:
      return a / b;
    case CI_MAX:
      return b > a ? b : a;
    case CI_MIN:
      return b >= a ? a : b;
    case CI_AVG:
      // The sum halved, or where the sum overflows the halves added: the
      // mean of two values lies within the doubles even where their sum
      // does not.
      return halfwayBetween(a, b);
    default:  // CI_POWER
      return std::pow(a, b);
  }
}

}  // namespace

bool Calculator::evaluate(const CalculatorElements& program, double& result) const {
  std::vector<double> stack;
  stack.reserve(program.size());
  for (const auto& element : program) {
    if (element.first == ELEMENT_NUMBER) {
      stack.push_back(element.second.number);
      continue;
    }
    const CIOperator op = element.second.op;
    if (op > CI_TAN) continue;
    if (isUnary(op)) {
      if (stack.empty()) return false;
      stack.back() = unaryValue(op, stack.back());
      continue;
    }
    if (stack.size() < 2) return false;
    const double b = stack.back();
    stack.pop_back();
    const double a = stack.back();
    if (op == CI_DIVIDE && (b == 0.0 || std::isnan(b))) return false;
    stack.back() = binaryValue(op, a, b);
  }
  if (stack.empty()) return false;
  result = stack.front();
  return true;
}
