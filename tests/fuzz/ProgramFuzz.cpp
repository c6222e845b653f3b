// libFuzzer target: runs the whole program on the input as its only input
// file, held in memory: parse, check, split, learn, test and write the report
// into a string (runKyrnOnText, whose "#!" first line picks options); a
// problem of more than ten cross-validation folds is parsed but not run, and
// an input holding a count beyond kMaxCount is skipped (SmallInput.h).
// Input failures are the expected end of most inputs; anything else (a
// crash, a failed assertion, a sanitizer report, an uncaught exception) is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "input/ProblemStore.h"
#include "learner/KyRun.h"
#include "tests/fuzz/SmallInput.h"
#include "tests/support/ProgramRun.h"

namespace {

// Larger inputs are skipped: they make learning slow without reaching more.
constexpr std::size_t kMaxInputSize = 4096;

// Every fold learns every run once more: a problem of more folds is not run,
// so that an input costs milliseconds, not seconds.
constexpr int32_t kMaxFolds = 10;

bool smallEnough() { return runs.cross_validation_ <= kMaxFolds; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInputSize || !isSmallInput(data, size)) return 0;
  std::string out;
  runKyrnOnText(std::string(reinterpret_cast<const char*>(data), size), out, smallEnough);
  return 0;
}
