// The whole program on a problem whose report is large: bench/rules-5382.kyrn
// learns 5 382 rules over eight continuous attributes of very different
// scales (three runs in mode tf, trim = optimal, alternative covers shown)
// and writes the report, with its 67 000 bounds, to standard output, which
// is captured. Shows what writing a report costs beside learning it; reports
// a hash of the report, its clock lines aside (`report_hash`), which must not
// change when the code is made faster.
//
//   build/bench/ReportBench
//   KYRN_THREADS=1 valgrind --tool=callgrind --callgrind-out-file=cg.out build/bench/ReportBench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// Whether a line of the report states a time, which differs from run to run.
bool statesTime(const std::string& line) {
  return line.rfind("  # -- System (CPU) time  = ", 0) == 0 ||
         line.rfind("  # -- User (Total) time  = ", 0) == 0;
}

// FNV-1a over the report's lines but those that state a time, folded to 32
// bits (a counter is a double).
double reportHash(const std::string& report) {
  uint64_t hash = 1469598103934665603ull;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (statesTime(line)) continue;
    for (const char c : line + '\n') {
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
  }
  return static_cast<double>(static_cast<uint32_t>(hash ^ (hash >> 32)));
}

void Report5382Rules(benchmark::State& state) {
  const std::string problem = std::string(KYRN_BENCH_DIR) + "/rules-5382.kyrn";
  double hash = 0;
  for (auto _ : state) {
    std::string out;
    if (runKyrn({problem}, out) != 0) {
      state.SkipWithError("the program did not complete");
      return;
    }
    hash = reportHash(out);
  }
  state.counters["report_hash"] = hash;
}

BENCHMARK(Report5382Rules)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
