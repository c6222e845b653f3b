// Star generation: one star of one seed on a generated problem of 3000
// events and 30 attributes of every kind (nominal, linear, structured,
// discretized, continuous, integer), about a third of them positive. The
// class is a disjunction of two conjunctions with 5% noise, so the star has
// to be specialised against many negatives. Measured in the atf and pd
// modes with the default LEFs and maxstar 2, and with a wider beam.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "representation/Random.h"

namespace {

constexpr int kEvents = 3000;

struct Problem {
  std::vector<std::unique_ptr<Domain>> domains;
  std::vector<std::unique_ptr<Attribute>> attributes;
  SelectorPositions layout;
  EventSet positives;
  EventSet negatives;

  Attribute* add(unsigned char type, const std::string& name, unsigned values) {
    domains.push_back(std::make_unique<Domain>(type, name));
    Domain& domain = *domains.back();
    if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER) {
      domain.setMin(0);
      domain.setMax(100);
    } else {
      for (unsigned v = 0; v < values; ++v) domain.addValue(name + "v" + std::to_string(v));
    }
    attributes.push_back(std::make_unique<Attribute>(&domain, name, 1, 0.5));
    layout.add(attributes.back().get());
    return attributes.back().get();
  }

  Problem() {
    std::vector<Attribute*> nominal;
    std::vector<Attribute*> numeric;
    for (int i = 0; i < 12; ++i) {
      nominal.push_back(add(DOMAIN_NOMINAL, "n" + std::to_string(i), 5));
    }
    for (int i = 0; i < 5; ++i) add(DOMAIN_LINEAR, "l" + std::to_string(i), 8);
    for (int i = 0; i < 2; ++i) {
      const std::string name = "s" + std::to_string(i);
      add(DOMAIN_STRUCTURED, name, 7);
      // v0 > {v1, v2}, v1 > {v3, v4}, v2 > {v5, v6}
      Domain& hierarchy = *domains.back();
      for (int child = 1; child < 7; ++child) {
        hierarchy.addEdge(name + "v" + std::to_string((child - 1) / 2),
                          name + "v" + std::to_string(child), true);
      }
    }
    for (int i = 0; i < 2; ++i) {
      const std::string name = "d" + std::to_string(i);
      domains.push_back(std::make_unique<Domain>(name, std::vector<double>{10, 20, 40, 60, 80}, 0));
      attributes.push_back(std::make_unique<Attribute>(domains.back().get(), name, 1, 0.5));
      layout.add(attributes.back().get());
    }
    for (int i = 0; i < 6; ++i) {
      numeric.push_back(add(DOMAIN_CONTINUOUS, "x" + std::to_string(i), 0));
    }
    for (int i = 0; i < 3; ++i) add(DOMAIN_INTEGER, "i" + std::to_string(i), 0);

    setRandomSeed(777);
    for (int e = 0; e < kEvents; ++e) {
      Event event(&layout);
      event.randomize();
      event.setNumber(e + 1);
      std::string a;
      std::string b;
      double x = 0;
      double y = 0;
      event.getValue(nominal[0], a);
      event.getValue(nominal[1], b);
      event.getValue(numeric[0], x);
      event.getValue(numeric[1], y);
      bool positive = (a != "n0v0" && a != "n0v1" && x > 40.0) || (b == "n1v2" && y < 30.0);
      if (randomBelow(20) == 0) positive = !positive;
      (positive ? positives : negatives).push_back(event);
    }
  }
};

void star(benchmark::State& state, LearningMode mode) {
  Problem problem;
  KyLearner learner;
  KyRun run;
  run.mode_ = mode;
  run.maxstar_ = static_cast<int32_t>(state.range(0));
  if (state.range(1) > 0) {
    // A wider beam: new positives within the tolerance stay in the star.
    run.LEF_partial_star_.addCriterion("MaxNewPositives",
                                       static_cast<double>(state.range(1)) / 100.0);
    run.LEF_partial_star_.addCriterion("MinNumSelectors", 0.0);
  }
  learner.setDefaultLEFs(problem.positives, problem.negatives, run);
  const EventSetPtr allUncovered(problem.positives);
  const Event seed = problem.positives.front();
  RuleSet result;
  size_t rules = 0;
  for (auto _ : state) {
    EventSetPtr uncovered = allUncovered;
    setRandomSeed(1);
    learner.generateStar(seed, uncovered, problem.positives, problem.negatives, result, run);
    rules += result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["positives"] = static_cast<double>(problem.positives.size());
  state.counters["negatives"] = static_cast<double>(problem.negatives.size());
  state.counters["rules"] = static_cast<double>(rules) / static_cast<double>(state.iterations());
}

void BM_StarAtf(benchmark::State& state) { star(state, MODE_ATF); }
void BM_StarPd(benchmark::State& state) { star(state, MODE_PD); }

// Arguments: maxstar, then the tolerance in percent of a partial-star LEF
// of MaxNewPositives and MinNumSelectors (0: the mode's default LEF).
BENCHMARK(BM_StarAtf)->Args({2, 0})->Args({8, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarPd)->Args({2, 0})->Args({8, 20})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
