/*
 * Checks the Matrix template: elements are stored row by row in one flat vector, a default matrix
 * has no rows, columns or data, resize keeps that flat vector's order while trimming or
 * zero-filling it, and the indexing operator, const or not, aborts on an assertion when a row or
 * column is out of range.
 */
#include "testing/Matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MatrixTest, RowMajorStorage) {
  Matrix<int> m(3, 4);
  EXPECT_EQ(m.getRows(), 3u);
  EXPECT_EQ(m.getCols(), 4u);
  EXPECT_EQ(m.getData(), std::vector<int>(12, 0));
  // In a 3 by 4 matrix, (2, 3) is index 2 x 4 + 3 = 11 and (1, 0) is index 4.
  m(2, 3) = 7;
  m(1, 0) = 5;
  EXPECT_EQ(m.getData()[11], 7);
  EXPECT_EQ(m.getData()[4], 5);
  const Matrix<int>& c = m;
  EXPECT_EQ(c(2, 3), 7);

  Matrix<double> empty;
  EXPECT_EQ(empty.getRows(), 0u);
  EXPECT_EQ(empty.getCols(), 0u);
  EXPECT_TRUE(empty.getData().empty());
}

// Resizing keeps elements at their storage index, not at their row and
// column, and zeroes what it adds.
TEST(MatrixTest, ResizeKeepsStorageOrder) {
  Matrix<unsigned> m(2, 2);
  m(0, 0) = 1;
  m(0, 1) = 2;
  m(1, 0) = 3;
  m(1, 1) = 4;
  m.resize(2, 3);
  EXPECT_EQ(m.getRows(), 2u);
  EXPECT_EQ(m.getCols(), 3u);
  EXPECT_EQ(m.getData(), (std::vector<unsigned>{1, 2, 3, 4, 0, 0}));
  // After the resize to 2 by 3, (1, 0) is index 3, which still holds the old 4.
  EXPECT_EQ(m(1, 0), 4u);
  m.resize(1, 2);
  EXPECT_EQ(m.getData(), (std::vector<unsigned>{1, 2}));
  m.resize(0, 0);
  EXPECT_TRUE(m.getData().empty());
  m.resize(2, 1);
  EXPECT_EQ(m.getData(), (std::vector<unsigned>{0, 0}));
}

TEST(MatrixDeathTest, IndexOutsideTheSizesAborts) {
  Matrix<int> m(3, 4);
  EXPECT_DEATH(m(3, 0), "Assertion failed: r < size_row_, file .*Matrix");
  EXPECT_DEATH(m(0, 4), "Assertion failed: c < size_col_, file .*Matrix");
  const Matrix<int>& c = m;
  EXPECT_DEATH(c(3, 3), "Assertion failed: r < size_row_");
  Matrix<double> empty;
  EXPECT_DEATH(empty(0, 0), "Assertion failed: r < size_row_");
  Matrix<double> noColumns(2, 0);
  EXPECT_DEATH(noColumns(1, 0), "Assertion failed: c < size_col_");
}

}  // namespace
