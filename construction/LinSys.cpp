#include "construction/LinSys.h"

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "representation/Assert.h"

namespace {

// One line of values, each at precision 12 and followed by a tab.
void printLine(std::ostream& out, const float* first, const float* last) {
  for (const float* value = first; value != last; ++value) {
    out << std::setprecision(12) << *value << '\t';
  }
  out << std::endl;
}

// `title`, then the values of one vector on one line.
void printVector(std::ostream& out, const char* title, const std::vector<float>& values) {
  out << title << std::endl;
  printLine(out, values.data(), values.data() + values.size());
}

}  // namespace

LinSys::LinSys(int n)
    : a_(n > 0 ? static_cast<size_t>(n) * static_cast<size_t>(n) : 0, 0.0f),
      b_(n > 0 ? static_cast<size_t>(n) : 0, 0.0f),
      x_(n > 0 ? static_cast<size_t>(n) : 0, 0.0f),
      n_(n) {}

size_t LinSys::index(int i) const {
  KY_ASSERT(i >= 0 && i < n_);
  return static_cast<size_t>(i);
}

bool LinSys::printA(std::ostream& out) const {
  out << "Matrix A" << std::endl;
  for (size_t i = 0; i < size(); ++i) {
    const float* row = a_.data() + i * size();
    printLine(out, row, row + size());
  }
  return true;
}

bool LinSys::printB(std::ostream& out) const {
  printVector(out, "Vector b", b_);
  return true;
}

bool LinSys::printX(std::ostream& out) const {
  printVector(out, "Vector x", x_);
  return true;
}

bool LinSys::solve() {
  std::cout << "LAPACK DISABLED DO NOT uSE ADVISE IN KYRN" << std::endl;
  // Worker threads may still be covering other runs: the process ends
  // without running static destructors under them, once everything
  // written has gone out.
  std::cerr.flush();
  std::fflush(nullptr);
  std::quick_exit(1);
}
