// Coverage of events by a complex: the learner's innermost loop. Measures
// Event::isCoveredBy over 1000 events of 100 attributes (80 nominal of 6
// values, 20 continuous), on the word-wise path (no special values) and on
// the attribute-by-attribute path (every event holds one "?").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "representation/BasicComplex.h"
#include "representation/Event.h"
#include "representation/EventSet.h"
#include "representation/Random.h"

namespace {

constexpr int kDiscrete = 80;
constexpr int kContinuous = 20;
constexpr unsigned kValues = 6;
constexpr int kEvents = 1000;

struct Problem {
  std::vector<std::unique_ptr<Domain>> domains;
  std::vector<std::unique_ptr<Attribute>> attributes;
  SelectorPositions layout;
  EventSet events;
  BasicComplex complex;

  explicit Problem(bool withUnknowns) {
    for (int i = 0; i < kDiscrete + kContinuous; ++i) {
      const bool continuous = i % 5 == 4;
      const std::string name = "a" + std::to_string(i);
      domains.push_back(std::make_unique<Domain>(continuous ? DOMAIN_CONTINUOUS : DOMAIN_NOMINAL,
                                                 name));
      if (continuous) {
        domains.back()->setMin(0);
        domains.back()->setMax(100);
      } else {
        for (unsigned v = 0; v < kValues; ++v) domains.back()->addValue("v" + std::to_string(v));
      }
      attributes.push_back(std::make_unique<Attribute>(domains.back().get(), name, 1, 0.5));
      layout.add(attributes.back().get());
    }
    setRandomSeed(12345);
    for (int e = 0; e < kEvents; ++e) {
      Event event(&layout);
      event.randomize();
      if (withUnknowns) event.setUnknown(attributes[randomBelow(kDiscrete)].get());
      events.push_back(event);
    }
    // Selectors on every tenth attribute that exclude one value or cut the
    // range a little: most events pass most words, as in a late star.
    complex.setSelectorPositions(&layout);
    for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
      if (pos->first->getId() % 10 != 0) continue;
      if (pos->second.isContinuous) {
        complex.getRanges()[pos->second.rangeIndex] = Range(5, 100);
      } else {
        complex.getBits().clearBit(pos->second.firstBit);
      }
    }
  }
};

void coverage(benchmark::State& state, bool withUnknowns) {
  const Problem problem(withUnknowns);
  int covered = 0;
  for (auto _ : state) {
    for (const Event& event : problem.events) {
      covered += event.isCoveredBy(problem.complex, false, true) ? 1 : 0;
    }
    benchmark::DoNotOptimize(covered);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
  state.counters["covered"] =
      static_cast<double>(covered) / static_cast<double>(state.iterations());
}

void BM_CoverageWordWise(benchmark::State& state) { coverage(state, false); }
void BM_CoveragePerAttribute(benchmark::State& state) { coverage(state, true); }

BENCHMARK(BM_CoverageWordWise);
BENCHMARK(BM_CoveragePerAttribute);

}  // namespace

BENCHMARK_MAIN();
