// A square linear system A x = b of order n in single precision, as
// polynomial advice builds it, with printers for its three parts. The
// solver is disabled: solve() says so and ends the program.
#ifndef KYRN_CONSTRUCTION_LINSYS_H_
#define KYRN_CONSTRUCTION_LINSYS_H_

#include <cstddef>
#include <ostream>
#include <vector>

class LinSys {
 public:
  // A system of order n with every element of A (n x n, row-major), b and
  // x at 0. An order below 1 holds no values.
  explicit LinSys(int n);
  virtual ~LinSys() = default;

  int getOrder() const { return n_; }
  // The element of A in row i and column j, and element i of b and of x
  // (0 <= i, j < n).
  float& a(int i, int j) { return a_[index(i) * size() + index(j)]; }
  float a(int i, int j) const { return a_[index(i) * size() + index(j)]; }
  float& b(int i) { return b_[index(i)]; }
  float b(int i) const { return b_[index(i)]; }
  float x(int i) const { return x_[index(i)]; }

  // "Matrix A", then one line per row of its values in column order. Every
  // value is written at stream precision 12 (which stays set), as the
  // single-precision number it is, followed by a tab; every line end
  // flushes. True.
  bool printA(std::ostream& out) const;
  // "Vector b", then the values of b on one line, written as above. True.
  bool printB(std::ostream& out) const;
  // "Vector x", then the values of x on one line, written as above. True.
  bool printX(std::ostream& out) const;
  // The solver is disabled: writes "LAPACK DISABLED DO NOT uSE ADVISE IN
  // KYRN" on standard output, flushes every stream and ends the program
  // with exit status 1 by std::quick_exit, which runs no static destructor
  // (other threads may still be learning). Never returns.
  [[noreturn]] bool solve();

 private:
  size_t size() const { return n_ > 0 ? static_cast<size_t>(n_) : 0; }
  size_t index(int i) const;

  std::vector<float> a_;
  std::vector<float> b_;
  std::vector<float> x_;
  int n_;
};

#endif  // KYRN_CONSTRUCTION_LINSYS_H_
