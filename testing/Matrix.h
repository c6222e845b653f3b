// A small row-major matrix: the classification tables of a test (examples
// by class, degrees by episode, the episode confusion table).
//
// Element (r, c) is data_[r * size_col_ + c]. Every element access checks
// both indices with an assertion, so an index outside the sizes stops the
// program instead of touching memory it does not own.
#ifndef KYRN_TESTING_MATRIX_H_
#define KYRN_TESTING_MATRIX_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "representation/Assert.h"

template <typename T>
class Matrix {
 public:
  // rows x cols zero elements; 0 x 0 by default.
  explicit Matrix(uint32_t rows = 0, uint32_t cols = 0)
      : size_row_(rows), size_col_(cols), data_(static_cast<std::size_t>(rows) * cols, T()) {}

  // Resizes the storage to rows x cols elements: the elements that remain
  // keep their place in storage order (not their row and column), added
  // elements are zero. Then both sizes are stored.
  void resize(uint32_t rows, uint32_t cols) {
    data_.resize(static_cast<std::size_t>(rows) * cols, T());
    size_row_ = rows;
    size_col_ = cols;
  }

  // The element at row r, column c; r and c must lie within the sizes.
  T& operator()(uint32_t r, uint32_t c) {
    KY_ASSERT(r < size_row_);
    KY_ASSERT(c < size_col_);
    return data_[static_cast<std::size_t>(r) * size_col_ + c];
  }
  const T& operator()(uint32_t r, uint32_t c) const {
    KY_ASSERT(r < size_row_);
    KY_ASSERT(c < size_col_);
    return data_[static_cast<std::size_t>(r) * size_col_ + c];
  }

  uint32_t getRows() const { return size_row_; }
  uint32_t getCols() const { return size_col_; }
  // The elements, row after row.
  const std::vector<T>& getData() const { return data_; }

 private:
  uint32_t size_row_;
  uint32_t size_col_;
  std::vector<T> data_;
};

#endif  // KYRN_TESTING_MATRIX_H_
