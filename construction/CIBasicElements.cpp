/*
 * Builds the element lists of expression-defined attributes one element at a time and writes them
 * out. Every add method appends a (kind, value) pair through the local helper and sets only the
 * field that the kind names. The writer walks the list in order and prints each element by its
 * kind.
 */
#include "construction/CIBasicElements.h"

#include "representation/Attribute.h"

namespace {

// Appends one element of the given kind.
CIBasicElement& append(CIBasicElements& elements, CIElementType type) {
  // The new element starts with every field at its default (null attribute, operator 0, number
  // 0.0, empty name), so the caller sets just the one field its kind reads.
  elements.emplace_back(type, CIBasicElement());
  return elements.back().second;
}

}  // namespace

bool CIBasicElements::addAttribute(Attribute* attribute) {
  if (attribute == nullptr) return false;
  append(*this, CI_ELEMENT_ATTRIBUTE).attribute = attribute;
  return true;
}

bool CIBasicElements::addOperator(CIOperator op) {
  append(*this, CI_ELEMENT_OPERATOR).op = op;
  return true;
}

bool CIBasicElements::addNumber(double number) {
  append(*this, CI_ELEMENT_NUMBER).number = number;
  return true;
}

bool CIBasicElements::addCost(int cost) {
  // The cost is held in the number field as a double, so a cost of 3 is stored as 3.0 and printed
  // as the stream writes that double.
  append(*this, CI_ELEMENT_COST).number = static_cast<double>(cost);
  return true;
}

bool CIBasicElements::addEpsilon(double epsilon) {
  append(*this, CI_ELEMENT_EPSILON).number = epsilon;
  return true;
}

bool CIBasicElements::addName(const std::string& name) {
  append(*this, CI_ELEMENT_NAME).name = name;
  return true;
}

std::ostream& operator<<(std::ostream& out, const CIBasicElements& elements) {
  for (const auto& element : elements) {
    const CIBasicElement& value = element.second;
    switch (element.first) {
      case CI_ELEMENT_ATTRIBUTE:
        // This reads through the pointer; addAttribute never appends a null attribute.
        out << value.attribute->getName();
        break;
      case CI_ELEMENT_OPERATOR:
        writeCIOperator(value.op, out);
        break;
      case CI_ELEMENT_NUMBER:
        out << value.number;
        break;
      case CI_ELEMENT_COST:
        out << "cost = " << value.number;
        break;
      case CI_ELEMENT_EPSILON:
        out << "epsilon = " << value.number;
        break;
      case CI_ELEMENT_NAME:
        out << value.name;
        break;
      default:
        break;
    }
    // The separator follows every element, the last one too: the numbers 2 and 3 print as "2, 3,
    // ".
    out << ", ";
  }
  return out;
}
