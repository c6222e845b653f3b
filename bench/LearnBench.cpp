// Whole learning runs: KyLearner::learn on generated problems of 1k, 10k and
// 100k events, so that the growth of the cost with the number of events
// shows. A problem has six nominal, two linear, four continuous and two
// integer attributes and three classes; the class is a few conjunctions of
// attribute conditions with 5% noise. The same seed gives the same problem
// on every machine, and every iteration learns from the same state, so the
// covers (summed into the counter cover_hash) must not change when the
// code is made faster.
//
//   build/bench/LearnBench                                   all sizes
//   build/bench/LearnBench --benchmark_filter='Learn/10000/' one size
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyLearner.h"
#include "representation/Random.h"

namespace {

struct Problem {
  std::vector<std::unique_ptr<Domain>> domains;
  std::vector<std::unique_ptr<Attribute>> attributes;
  SelectorPositions layout;
  EventSet events;
  KyRuns runs;

  Attribute* add(unsigned char type, const std::string& name, unsigned values, double max = 0) {
    domains.push_back(std::make_unique<Domain>(type, name));
    Domain& domain = *domains.back();
    if (type == DOMAIN_CONTINUOUS || type == DOMAIN_INTEGER) {
      domain.setMin(0);
      domain.setMax(max);
    } else {
      for (unsigned v = 0; v < values; ++v) domain.addValue("v" + std::to_string(v));
    }
    attributes.push_back(std::make_unique<Attribute>(&domain, name, 1, 0.5));
    layout.add(attributes.back().get());
    return attributes.back().get();
  }

  explicit Problem(int size) {
    std::vector<Attribute*> nominal;
    std::vector<Attribute*> linear;
    std::vector<Attribute*> continuous;
    std::vector<Attribute*> integer;
    for (int i = 0; i < 6; ++i) nominal.push_back(add(DOMAIN_NOMINAL, "a" + std::to_string(i), 5));
    for (int i = 0; i < 2; ++i) linear.push_back(add(DOMAIN_LINEAR, "l" + std::to_string(i), 6));
    for (int i = 0; i < 4; ++i) {
      continuous.push_back(add(DOMAIN_CONTINUOUS, "x" + std::to_string(i), 0, 100));
    }
    for (int i = 0; i < 2; ++i) {
      integer.push_back(add(DOMAIN_INTEGER, "i" + std::to_string(i), 0, 20));
    }
    Attribute* label = add(DOMAIN_NOMINAL, "class", 3);

    setRandomSeed(4711);
    for (int e = 0; e < size; ++e) {
      Event event(&layout);
      std::vector<unsigned> values;
      for (Attribute* attr : nominal) {
        values.push_back(randomBelow(5));
        event.setValue(attr, "v" + std::to_string(values.back()));
      }
      std::vector<unsigned> levels;
      for (Attribute* attr : linear) {
        levels.push_back(randomBelow(6));
        event.setValue(attr, "v" + std::to_string(levels.back()));
      }
      std::vector<double> numbers;
      for (Attribute* attr : continuous) {
        numbers.push_back(randomBelow(1001) / 10.0);
        event.setValue(attr, numbers.back());
      }
      std::vector<unsigned> counts;
      for (Attribute* attr : integer) {
        counts.push_back(randomBelow(21));
        event.setValue(attr, static_cast<double>(counts.back()));
      }
      unsigned cls = 2;
      if ((values[0] <= 1 && numbers[0] > 60.0) || (levels[0] <= 1 && counts[0] < 5)) {
        cls = 0;
      } else if (numbers[1] < 35.0 || values[1] == 3) {
        cls = 1;
      }
      if (randomBelow(20) == 0) cls = randomBelow(3);
      event.setValue(label, "v" + std::to_string(cls));
      event.setNumber(e + 1);
      events.push_back(event);
    }

    runs.random_seed_ = 97;
    runs.output_attributes_.insert(label);
    for (unsigned c = 0; c < 3; ++c) {
      KyRun run;
      run.name_ = "class_v" + std::to_string(c);
      run.consequent_ = Complex(&layout);
      run.consequent_.clearSelector(label);
      run.consequent_.addValue(label, "v" + std::to_string(c));
      runs[run.name_] = run;
    }
  }
};

// FNV-1a of the text, folded to 32 bits so that a double counter holds it
// exactly.
double hashText(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return static_cast<double>(static_cast<uint32_t>(hash ^ (hash >> 32)));
}

void BM_Learn(benchmark::State& state) {
  const Problem problem(static_cast<int>(state.range(0)));
  size_t rules = 0;
  double hash = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EventSet events = problem.events;
    KyRuns runs = problem.runs;
    resetShuffleGenerator();
    state.ResumeTiming();
    KyLearner().learn(events, runs, true);
    state.PauseTiming();
    std::ostringstream covers;
    rules = 0;
    for (const auto& entry : runs) {
      covers << entry.first << "\n";
      for (const Rule& rule : entry.second.cover_) {
        covers << rule.getComplex() << ": p=" << rule.p << " n=" << rule.n << "\n";
      }
      rules += entry.second.cover_.size();
    }
    hash = hashText(covers.str());
    state.ResumeTiming();
  }
  state.counters["events"] = static_cast<double>(problem.events.size());
  state.counters["rules"] = static_cast<double>(rules);
  state.counters["cover_hash"] = hash;
}

}  // namespace

BENCHMARK(BM_Learn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
