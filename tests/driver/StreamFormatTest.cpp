#include "driver/StreamFormat.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

TEST(StreamFormatTest, NumbersPrintAsOnANewStream) {
  std::ostringstream fresh;
  fresh << 1000 << ' ' << 1234.5678 << ' ' << 0.5;
  // A stream that earlier printers left at three digits, fixed, padded.
  std::ostringstream used;
  used << std::fixed << std::setprecision(3) << std::setfill('*') << std::setw(12);
  useStartingFormat(used);
  used << 1000 << ' ' << 1234.5678 << ' ' << 0.5;
  EXPECT_EQ(used.str(), fresh.str());
  EXPECT_EQ(used.str(), "1000 1234.57 0.5");
}

}  // namespace
