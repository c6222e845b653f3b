// The element list that defines an expression-defined attribute: the
// elements of an arithmetic expression in postfix order (attribute operands,
// operators, numbers, names), optionally followed by the new attribute's cost
// and epsilon.
#ifndef KYRN_CONSTRUCTION_CIBASICELEMENTS_H_
#define KYRN_CONSTRUCTION_CIBASICELEMENTS_H_

#include <cstdint>
#include <list>
#include <ostream>
#include <string>
#include <utility>

#include "representation/Types.h"

class Attribute;

// The kind of one element.
typedef uint8_t CIElementType;
enum : CIElementType {
  CI_ELEMENT_ATTRIBUTE = 0,  // an attribute operand
  CI_ELEMENT_OPERATOR = 1,   // an operator (CIOperator code)
  CI_ELEMENT_NUMBER = 2,     // a number operand
  CI_ELEMENT_COST = 3,       // the new attribute's cost (an integer held as a double)
  CI_ELEMENT_EPSILON = 4,    // the new attribute's epsilon
  CI_ELEMENT_NAME = 5        // a name that is not a known attribute
};

// The value of one element; the field that the kind names is the valid one.
// The name is held as its own string, so copies never share it. In the list
// of an attribute that CIBasic created, a name element's `attribute` is the
// attribute the name was resolved to (the name is still what is printed).
struct CIBasicElement {
  Attribute* attribute = nullptr;  // CI_ELEMENT_ATTRIBUTE; not owned
  CIOperator op = 0;               // CI_ELEMENT_OPERATOR
  double number = 0.0;             // CI_ELEMENT_NUMBER, _COST, _EPSILON
  std::string name;                // CI_ELEMENT_NAME
};

class CIBasicElements : public std::list<std::pair<CIElementType, CIBasicElement>> {
 public:
  CIBasicElements() = default;
  CIBasicElements(const CIBasicElements&) = default;
  CIBasicElements& operator=(const CIBasicElements&) = default;
  virtual ~CIBasicElements() = default;

  // Appends an attribute operand; false, appending nothing, for null.
  bool addAttribute(Attribute* attribute);
  // Each appends one element and returns true.
  bool addOperator(CIOperator op);
  bool addNumber(double number);
  bool addCost(int cost);
  bool addEpsilon(double epsilon);
  bool addName(const std::string& name);
};

// Writes every element, each followed by ", " (the last one too), no line
// end: an attribute's name, an operator's symbol, a number as the stream
// writes doubles, "cost = " / "epsilon = " and the value, a name's text.
std::ostream& operator<<(std::ostream& out, const CIBasicElements& elements);

#endif  // KYRN_CONSTRUCTION_CIBASICELEMENTS_H_
