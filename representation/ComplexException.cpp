/*
 * Copying, assigning and resetting of the exception part. The complex part goes through Complex's
 * own copy, assignment and reset, and the two counts are copied or set to -1 beside it. Assigning
 * from a plain Complex keeps the counts as they were.
 */
#include "representation/ComplexException.h"

ComplexException::ComplexException(const ComplexException& other)
    : Complex(other), p_(other.p_), n_(other.n_) {}

ComplexException& ComplexException::operator=(const ComplexException& other) {
  if (this == &other) return *this;
  Complex::operator=(other);
  p_ = other.p_;
  n_ = other.n_;
  return *this;
}

ComplexException& ComplexException::operator=(const Complex& other) {
  if (this == &other) return *this;
  Complex::operator=(other);
  return *this;
}

void ComplexException::reset() {
  Complex::reset();
  p_ = -1;
  n_ = -1;
}
