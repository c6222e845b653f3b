// The exception part of a rule: a complex whose events the rule does not
// cover, with the weights of the positive and negative events it removes.
// An exception without layout content means the rule has no exception.
#ifndef KYRN_REPRESENTATION_COMPLEXEXCEPTION_H_
#define KYRN_REPRESENTATION_COMPLEXEXCEPTION_H_

#include <ostream>
#include <string>

#include "representation/Complex.h"

class ComplexException : public Complex {
 public:
  // No layout; both counts -1 (not computed).
  ComplexException() : p_(-1), n_(-1) {}
  // Copies the complex part as Complex assignment does, and both counts.
  ComplexException(const ComplexException& other);
  ComplexException& operator=(const ComplexException& other);
  // Takes the other complex's bits, ranges, earlier ranges and layout, as
  // Complex assignment does; keeps its own counts and statistics.
  ComplexException& operator=(const Complex& other);
  ~ComplexException() override = default;

  // As Complex::reset, then both counts -1.
  void reset() override;
  // "|_", the separator (" " when empty), every selector followed by the
  // separator, then the known counts: ": p=" p, ", n=" (": n=" without p)
  // n and the separator. Nothing without layout content.
  void print(std::ostream& out, const std::string& separator) const override;
  // The same, every selector written by printSelectorStatistics.
  void print(std::ostream& out, const KyRun& run, const std::string& separator) const override;

  int getP() const { return p_; }
  int& getPRef() { return p_; }
  void setP(int p) { p_ = p; }
  int getN() const { return n_; }
  int& getNRef() { return n_; }
  void setN(int n) { n_ = n; }

 private:
  // The exception mark, the selectors (run-aware when `run` is given) and
  // the known counts.
  void printWith(std::ostream& out, const std::string& separator, const KyRun* run) const;

  int p_;  // positive weight the exception removes; -1 not computed
  int n_;  // negative weight the exception removes; -1 not computed
};

#endif  // KYRN_REPRESENTATION_COMPLEXEXCEPTION_H_
