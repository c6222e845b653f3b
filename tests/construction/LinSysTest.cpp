/*
 * Tests LinSys, a square system of order n with matrix a and vectors b and x. Each print method
 * writes a heading line, then the values with a tab after each and a newline after each row, and
 * returns true. solve prints a notice and ends the process.
 */
#include "construction/LinSys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

TEST(LinSysTest, PrintsEveryPartRowByRowWithATabAfterEachValue) {
  LinSys system(2);
  EXPECT_EQ(system.getOrder(), 2);
  system.a(0, 0) = 1;
  system.a(0, 1) = 2;
  system.a(1, 0) = 3;
  system.a(1, 1) = 4;
  system.b(0) = 5;
  system.b(1) = -6.5f;
  std::ostringstream out;
  EXPECT_TRUE(system.printA(out));
  EXPECT_TRUE(system.printB(out));
  EXPECT_TRUE(system.printX(out));
  // x is never written: it starts at 0.
  EXPECT_EQ(out.str(), "Matrix A\n1\t2\t\n3\t4\t\nVector b\n5\t-6.5\t\nVector x\n0\t0\t\n");
}

TEST(LinSysTest, ValuesAreTheSinglePrecisionNumbersTo12Digits) {
  LinSys system(1);
  system.a(0, 0) = 0.1f;
  system.b(0) = 1.0f / 3.0f;
  std::ostringstream out;
  system.printA(out);
  system.printB(out);
  // The float values print to 12 significant digits, so 0.1f shows as 0.10000000149. The precision
  // of 12 stays set on the stream afterwards.
  EXPECT_EQ(out.str(), "Matrix A\n0.10000000149\t\nVector b\n0.333333343267\t\n");
  EXPECT_EQ(out.precision(), 12);
}

TEST(LinSysTest, AnOrderBelowOneHoldsNoValues) {
  for (int n : {0, -3}) {
    LinSys system(n);
    std::ostringstream out;
    EXPECT_TRUE(system.printA(out));
    EXPECT_TRUE(system.printB(out));
    EXPECT_TRUE(system.printX(out));
    // With no rows, printA writes only its heading, while the b and x vectors still write an empty
    // line after theirs.
    EXPECT_EQ(out.str(), "Matrix A\nVector b\n\nVector x\n\n") << n;
  }
}

TEST(LinSysTest, SolveSaysTheSolverIsDisabledAndEndsTheProgramWithStatusOne) {
  TempDir dir;
  const std::string output = dir.file("stdout");
  LinSys system(1);
  system.a(0, 0) = 1;
  system.b(0) = 2;
  // The block runs in a child process with stdout redirected to a file, so the notice can be read
  // back after the child exits with status 1. "after solve" never reaches the file because solve
  // ends the process first.
  EXPECT_EXIT(
      {
        if (std::freopen(output.c_str(), "w", stdout) == nullptr) std::abort();
        system.solve();
        std::cout << "after solve" << std::endl;
      },
      ::testing::ExitedWithCode(1), "");
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "LAPACK DISABLED DO NOT uSE ADVISE IN KYRN\n");
}

}  // namespace
