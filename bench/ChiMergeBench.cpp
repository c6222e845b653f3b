// ChiMerge discretization of one continuous attribute: 100 000 events over
// 50 000 distinct values (every value twice), three classes that follow
// the value with 20% noise, merged down to 8 intervals. Reports the time of
// one discretization and the cut points' sum (`cuts_sum`), which must not
// change when the code is made faster.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "preparation/DiscretizationChiMerge.h"
#include "representation/Event.h"
#include "representation/EventSet.h"
#include "representation/Random.h"

namespace {

constexpr int kEvents = 100000;
constexpr int kDistinct = 50000;
constexpr int kClasses = 3;
constexpr int kIntervals = 8;

struct Problem {
  Domain xDomain{DOMAIN_CONTINUOUS, "x"};
  Domain classDomain{DOMAIN_NOMINAL, "cls"};
  std::unique_ptr<Attribute> x;
  std::unique_ptr<Attribute> cls;
  SelectorPositions layout;
  EventSet events;
  KyRuns runs;

  Problem() {
    for (int c = 0; c < kClasses; ++c) classDomain.addValue("c" + std::to_string(c));
    x = std::make_unique<Attribute>(&xDomain, "x", 1, 0.5);
    cls = std::make_unique<Attribute>(&classDomain, "cls", 1, 0.5);
    layout.add(x.get());
    layout.add(cls.get());
    setRandomSeed(2718);
    events.reserve(kEvents);
    for (int e = 0; e < kEvents; ++e) {
      const int value = e % kDistinct;
      // The class rises with the value; one event in five takes any class.
      int c = value * kClasses / kDistinct;
      if (randomBelow(5) == 0) c = static_cast<int>(randomBelow(kClasses));
      Event event(&layout);
      event.setValue(x.get(), value * 0.01);
      event.setValueIndex(cls.get(), static_cast<unsigned>(c));
      events.push_back(event);
    }
    randomShuffle(events.begin(), events.end());
    for (int c = 0; c < kClasses; ++c) {
      KyRun run;
      run.name_ = "c" + std::to_string(c);
      run.consequent_ = Complex(&layout);
      run.consequent_.clearSelector(cls.get());
      run.consequent_.addValueIndex(cls.get(), static_cast<unsigned>(c));
      runs[run.name_] = run;
    }
  }
};

void BM_ChiMerge(benchmark::State& state) {
  const Problem problem;
  double sum = 0.0;
  for (auto _ : state) {
    const DiscretizationChiMerge chi(problem.x.get(), problem.events, problem.runs, kIntervals);
    sum = 0.0;
    for (double cut : chi.getCutPoints()) sum += cut;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["events"] = kEvents;
  state.counters["distinct"] = kDistinct;
  state.counters["cuts_sum"] = sum;
}

BENCHMARK(BM_ChiMerge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
