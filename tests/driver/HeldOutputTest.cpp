#include "driver/HeldOutput.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "tests/support/FailingAllocations.h"

namespace {

// Held output lands in the strings, after what they held, and the streams
// get their buffers and states back; without holding nothing is kept.
TEST(HeldOutputTest, HoldsBothStreamsAndGivesThemBack) {
  std::streambuf* const out = std::cout.rdbuf();
  std::streambuf* const err = std::cerr.rdbuf();
  std::string held = "before ";
  std::string heldErr;
  testing::internal::CaptureStdout();
  {
    const HeldOutput holding(true, held, heldErr);
    std::cout << "one\n";
    std::cerr << "two\n";
  }
  std::cout << "after\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "after\n");
  EXPECT_EQ(held, "before one\n");
  EXPECT_EQ(heldErr, "two\n");
  EXPECT_EQ(std::cout.rdbuf(), out);
  EXPECT_EQ(std::cerr.rdbuf(), err);

  // A stream that had failed keeps its state.
  std::cout.setstate(std::ios_base::failbit);
  { const HeldOutput holding(true, held, heldErr); }
  EXPECT_TRUE(std::cout.fail());
  std::cout.clear();

  std::string passed;
  std::string passedErr;
  testing::internal::CaptureStdout();
  {
    const HeldOutput holding(false, passed, passedErr);
    std::cout << "straight\n";
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "straight\n");
  EXPECT_EQ(passed, "");
  EXPECT_EQ(passedErr, "");
}

// The streams are given back while memory has run out (a fold's learning
// unwinding): that allocates nothing, and what was held stays held.
TEST(HeldOutputTest, GivesTheStreamsBackWithoutAllocating) {
  std::streambuf* const out = std::cout.rdbuf();
  std::string held;
  std::string heldErr;
  auto holding = std::make_unique<HeldOutput>(true, held, heldErr);
  std::cout << "learnt " << 3 << " rules from 12 events\n";
  std::cerr << "a warning longer than a short string\n";
  unsigned attempts;
  {
    const FailingAllocations noMemory;
    holding.reset();
    attempts = noMemory.attempts();
  }
  EXPECT_EQ(attempts, 0u);
  EXPECT_EQ(std::cout.rdbuf(), out);
  EXPECT_EQ(held, "learnt 3 rules from 12 events\n");
  EXPECT_EQ(heldErr, "a warning longer than a short string\n");
}

}  // namespace
