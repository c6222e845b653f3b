// libFuzzer target: parses arbitrary bytes as an input file, then a small
// bare event table as a second file (as the program reads a definition file
// and then a data file). Input failures are the expected outcome of most
// inputs; anything else (a crash, a sanitizer report, an uncaught exception)
// is a finding. An input holding a count beyond kMaxCount is skipped
// (SmallInput.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "input/InputError.h"
#include "input/Parser.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"
#include "tests/fuzz/SmallInput.h"

namespace {

// Parses size bytes at data as one file; false when it ended in an input
// failure.
bool parseBytes(const void* data, std::size_t size) {
  FILE* file = fmemopen(const_cast<void*>(data), size, "r");
  if (file == nullptr) return false;
  bool accepted = true;
  try {
    parseInputFile(file);
  } catch (const InputFailure&) {
    accepted = false;
  }
  std::fclose(file);
  return accepted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* const discard = std::fopen("/dev/null", "w");
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  if (!isSmallInput(data, size)) return 0;
  resetScanner();
  resetProblemStore();
  yyout = discard;  // characters that begin no token
  if (parseBytes(data, size)) {
    static const char kRows[] = "a, b\nc, d\n";
    parseBytes(kRows, sizeof kRows - 1);
  }
  return 0;
}
