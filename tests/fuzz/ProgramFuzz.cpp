// libFuzzer target: runs the whole program on the input as its only input
// file, held in memory: parse, check, split, learn, test and write the report
// into a string (runKyrnOnText, whose "#!" first line picks options); a
// problem of more than ten cross-validation folds is parsed but not run, nor
// is one that asks for advice, and an input holding a count beyond kMaxCount
// is skipped (SmallInput.h). Input failures are the expected end of most
// inputs; anything else (a crash, a failed assertion, a sanitizer report, an
// uncaught exception, the process ending) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "construction/CI.h"
#include "construction/CIAdvise.h"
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

// Advice that reaches a fit ends the process with exit status 1 by design
// (CIAdvise.h), which the fuzzer would take for a crash.
bool asksForAdvice(const CI& ci) {
  for (const CIMethod* method : ci) {
    if (dynamic_cast<const CIAdvise*>(method) != nullptr) return true;
  }
  return false;
}

bool runnable() {
  if (runs.cross_validation_ > kMaxFolds || asksForAdvice(runs.ci_)) return false;
  for (const auto& entry : runs) {
    if (asksForAdvice(entry.second.ci_)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInputSize || !isSmallInput(data, size)) return 0;
  std::string out;
  runKyrnOnText(std::string(reinterpret_cast<const char*>(data), size), out, runnable);
  return 0;
}
