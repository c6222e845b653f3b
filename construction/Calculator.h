// The expression calculator: evaluates one arithmetic expression over
// doubles, given as a postfix program of numbers and operator codes (the
// CIOperator codes of the expression elements). It knows nothing of
// attributes or events, keeps no state between calls and prints nothing.
#ifndef KYRN_CONSTRUCTION_CALCULATOR_H_
#define KYRN_CONSTRUCTION_CALCULATOR_H_

#include <cstdint>
#include <utility>
#include <vector>

#include "representation/Types.h"

// The kind of one program element; every non-zero kind is an operator.
typedef uint8_t ElementType;
enum : ElementType {
  ELEMENT_NUMBER = 0,
  ELEMENT_OPERATOR = 1
};

// The payload of one element: the number or the operator code, as the kind
// says.
union CalculatorElement {
  double number;
  CIOperator op;
};

// A program, first element first. Clearing keeps the storage, so one
// program can be rebuilt for every event without allocating.
class CalculatorElements : public std::vector<std::pair<ElementType, CalculatorElement>> {
 public:
  // Appends a number; true.
  bool addNumber(double number);
  // Appends an operator code; true.
  bool addOperator(CIOperator op);
};

class Calculator {
 public:
  // Runs the program on a value stack. A binary operator pops the right
  // operand b (top) and then the left operand a; a unary one pops x. Codes:
  // 0 a+b, 1 a-b, 2 a*b, 3 a/b, 4 -x, 5 max, 6 min, 7 avg, 8 abs, 9 pow,
  // 10 sin, 11 cos, 12 tan; any other code is skipped. True with the bottom
  // value of the final stack in `result`. False, leaving `result`
  // untouched, when a divisor is zero or NaN, when an operator finds too few
  // values, or when the final stack is empty. NaN and infinite values are
  // not detected: they travel through and may be the result.
  bool evaluate(const CalculatorElements& program, double& result) const;
};

#endif  // KYRN_CONSTRUCTION_CALCULATOR_H_
