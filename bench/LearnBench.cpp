// Whole learning runs: KyLearner::learn on generated problems, so that the
// cost of learning shows as the program meets it. Each problem is built
// from our own seeded generator, so the same problem comes out on every
// machine, and every iteration learns from the same state, so the covers
// (summed into the counter cover_hash, with each rule's per-selector
// counts) must not change when the code is made faster.
//
//  Learn/<size>     1k, 10k and 100k events of six nominal, two linear, four
//                   continuous and two integer attributes and three classes;
//                   the class is a few conjunctions of attribute conditions
//                   with 5% noise; shows how the cost grows with the events.
//  LearnManyClasses 16 000 events of 16 integer attributes 0-15 and 26
//                   classes, each class a noisy copy of its own prototype
//                   values, 3% noise; tf mode.
//  LearnContinuous  4 000 events of 57 continuous attributes, mostly 0 and
//                   otherwise small and skewed, and 2 classes by a weighted
//                   sum of some of them, 1% noise; tf mode.
//  LearnInducing    3 000 events of a continuous x (one value in ten
//                   unknown), a continuous k distinct in every event, a
//                   nominal a and 2 classes by x and a, 5% noise; one run
//                   inducing its unknown values, which learns a nested run
//                   per value of x among its events.
//  LearnWide        300 events of 1 000 attributes, odd ones continuous
//                   (integers 0-9), even ones nominal (three values), and
//                   2 classes: the first when (a1 > 5) differs from
//                   (a2 = v0), 5% noise; the default mode. Shows the cost
//                   of many attributes against few events.
//  LearnWideUnknown 20 events of 10 000 continuous attributes (integers
//                   0-9) and 2 classes: the first when (a1 > 5) differs
//                   from (a2 < 3), 5% noise; one value in a thousand
//                   unknown; the default mode. Shows the cost of events
//                   with meta values against complexes kept compact.
//
//   build/bench/LearnBench                                    all cases
//   build/bench/LearnBench --benchmark_filter='Learn/10000/'  one size
//   build/bench/LearnBench --benchmark_filter=LearnManyClasses
//   build/bench/LearnBench --benchmark_filter=LearnInducing
//   build/bench/LearnBench --benchmark_filter=LearnWide
//   build/bench/LearnBench --benchmark_filter=LearnWideUnknown
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

  // Gives `event` the class v<cls> of `label` and the number `number`, and
  // adds it to the training events.
  void addLabelled(Event& event, Attribute* label, unsigned cls, int number) {
    event.setValue(label, "v" + std::to_string(cls));
    event.setNumber(number);
    events.push_back(event);
  }

  // One run per value of `label` ("class_v<c>", the consequent label = v<c>)
  // in `mode`, all under the group seed `seed`.
  void addClassRuns(Attribute* label, unsigned classes, int seed, LearningMode mode) {
    runs.random_seed_ = seed;
    runs.output_attributes_.insert(label);
    for (unsigned c = 0; c < classes; ++c) {
      KyRun run;
      run.name_ = "class_v" + std::to_string(c);
      run.mode_ = mode;
      run.consequent_ = Complex(&layout);
      run.consequent_.clearSelector(label);
      run.consequent_.addValue(label, "v" + std::to_string(c));
      runs[run.name_] = run;
    }
  }
};

// Learn/<size>: see the head of the file.
std::unique_ptr<Problem> mixedProblem(int size) {
  auto problem = std::make_unique<Problem>();
  Problem& p = *problem;
  std::vector<Attribute*> nominal;
  std::vector<Attribute*> linear;
  std::vector<Attribute*> continuous;
  std::vector<Attribute*> integer;
  for (int i = 0; i < 6; ++i) nominal.push_back(p.add(DOMAIN_NOMINAL, "a" + std::to_string(i), 5));
  for (int i = 0; i < 2; ++i) linear.push_back(p.add(DOMAIN_LINEAR, "l" + std::to_string(i), 6));
  for (int i = 0; i < 4; ++i) {
    continuous.push_back(p.add(DOMAIN_CONTINUOUS, "x" + std::to_string(i), 0, 100));
  }
  for (int i = 0; i < 2; ++i) {
    integer.push_back(p.add(DOMAIN_INTEGER, "i" + std::to_string(i), 0, 20));
  }
  Attribute* label = p.add(DOMAIN_NOMINAL, "class", 3);

  setRandomSeed(4711);
  for (int e = 0; e < size; ++e) {
    Event event(&p.layout);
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
    p.addLabelled(event, label, cls, e + 1);
  }
  // The mode is the run's default.
  p.addClassRuns(label, 3, 97, KyRun().mode_);
  return problem;
}

// LearnManyClasses: see the head of the file.
std::unique_ptr<Problem> manyClassesProblem() {
  constexpr unsigned kAttributes = 16;
  constexpr unsigned kClasses = 26;
  constexpr int kEvents = 16000;
  auto problem = std::make_unique<Problem>();
  Problem& p = *problem;
  std::vector<Attribute*> integer;
  for (unsigned i = 0; i < kAttributes; ++i) {
    integer.push_back(p.add(DOMAIN_INTEGER, "x" + std::to_string(i), 0, 15));
  }
  Attribute* label = p.add(DOMAIN_NOMINAL, "class", kClasses);

  setRandomSeed(2609);
  // Each class's prototype, and how far its values stray from it (1 to 3).
  std::vector<std::vector<int>> prototype(kClasses, std::vector<int>(kAttributes));
  std::vector<std::vector<int>> spread(kClasses, std::vector<int>(kAttributes));
  for (unsigned c = 0; c < kClasses; ++c) {
    for (unsigned i = 0; i < kAttributes; ++i) {
      prototype[c][i] = static_cast<int>(randomBelow(16));
      spread[c][i] = 1 + static_cast<int>(randomBelow(3));
    }
  }
  for (int e = 0; e < kEvents; ++e) {
    Event event(&p.layout);
    const unsigned cls = randomBelow(kClasses);
    for (unsigned i = 0; i < kAttributes; ++i) {
      const int width = spread[cls][i];
      // Triangular around the prototype: two draws of 0..width, less width.
      const int offset = static_cast<int>(randomBelow(width + 1) + randomBelow(width + 1)) - width;
      const int value = std::min(15, std::max(0, prototype[cls][i] + offset));
      event.setValue(integer[i], static_cast<double>(value));
    }
    const unsigned labelled = randomBelow(100) < 3 ? randomBelow(kClasses) : cls;
    p.addLabelled(event, label, labelled, e + 1);
  }
  p.addClassRuns(label, kClasses, 1357, MODE_TF);
  return problem;
}

// LearnContinuous: see the head of the file.
std::unique_ptr<Problem> continuousProblem() {
  constexpr unsigned kAttributes = 57;
  constexpr int kEvents = 4000;
  auto problem = std::make_unique<Problem>();
  Problem& p = *problem;
  std::vector<Attribute*> continuous;
  for (unsigned i = 0; i < kAttributes; ++i) {
    // The last three are long counts, the others small shares.
    const double max = i + 3 < kAttributes ? 100.0 : 10000.0;
    continuous.push_back(p.add(DOMAIN_CONTINUOUS, "f" + std::to_string(i), 0, max));
  }
  Attribute* label = p.add(DOMAIN_NOMINAL, "class", 2);

  setRandomSeed(5701);
  for (int e = 0; e < kEvents; ++e) {
    Event event(&p.layout);
    std::vector<double> values;
    for (unsigned i = 0; i < kAttributes; ++i) {
      double value = 0.0;
      if (i + 3 >= kAttributes) {
        // A count of at least 1, mostly small: 1 + r * r / 2000.
        const double r = randomBelow(2001);
        value = 1.0 + std::floor(r * r / 2000.0);
      } else if (randomBelow(10) < 3) {
        // Two decimals, skewed toward 0: r * r / 40000 of up to 10.
        const double r = randomBelow(201);
        value = std::floor(r * r / 4.0) / 100.0;
        value = std::min(value, 10.0);
      }
      values.push_back(value);
      event.setValue(continuous[i], value);
    }
    // The first four speak for class 1, the next four against it, the
    // first count a little for it.
    double score = values[kAttributes - 3] / 500.0;
    for (unsigned i = 0; i < 4; ++i) score += values[i] * (1.0 + i % 3);
    for (unsigned i = 4; i < 8; ++i) score -= values[i] * (1.0 + i % 2);
    unsigned cls = score > 2.0 ? 1 : 0;
    if (randomBelow(100) == 0) cls = randomBelow(2);
    p.addLabelled(event, label, cls, e + 1);
  }
  p.addClassRuns(label, 2, 4242, MODE_TF);
  return problem;
}

// LearnInducing: see the head of the file.
std::unique_ptr<Problem> inducingProblem() {
  constexpr int kEvents = 3000;
  auto problem = std::make_unique<Problem>();
  Problem& p = *problem;
  Attribute* x = p.add(DOMAIN_CONTINUOUS, "x", 0, 100);
  Attribute* k = p.add(DOMAIN_CONTINUOUS, "k", 0, 10 * kEvents);
  Attribute* a = p.add(DOMAIN_NOMINAL, "a", 3);
  Attribute* label = p.add(DOMAIN_NOMINAL, "class", 2);

  setRandomSeed(3903);
  for (int e = 0; e < kEvents; ++e) {
    Event event(&p.layout);
    const unsigned group = randomBelow(3);
    // Two decimals, triangular within 24 of 30, 50 or 70 by a.
    const double value =
        30.0 + 20.0 * group +
        (static_cast<int>(randomBelow(2401) + randomBelow(2401)) - 2400) / 100.0;
    if (randomBelow(10) == 0) {
      event.setUnknown(x);
    } else {
      event.setValue(x, value);
    }
    // 7919 is prime to 10 * kEvents: k takes a distinct value in every event.
    event.setValue(k, static_cast<double>(e * 7919 % (10 * kEvents)));
    event.setValue(a, "v" + std::to_string(group));
    unsigned cls = (value > 45.0) != (group == 1) ? 0 : 1;
    if (randomBelow(20) == 0) cls = 1 - cls;
    p.addLabelled(event, label, cls, e + 1);
  }
  p.addClassRuns(label, 1, 4242, KyRun().mode_);
  p.runs.begin()->second.handling_unknown_values_ = UNKNOWN_INDUCTION;
  return problem;
}

// LearnWide: see the head of the file.
std::unique_ptr<Problem> wideProblem() {
  constexpr unsigned kAttributes = 1000;
  constexpr int kEvents = 300;
  auto problem = std::make_unique<Problem>();
  Problem& p = *problem;
  std::vector<Attribute*> attributes;
  for (unsigned i = 1; i <= kAttributes; ++i) {
    const std::string name = "a" + std::to_string(i);
    attributes.push_back(i % 2 == 1 ? p.add(DOMAIN_CONTINUOUS, name, 0, 9)
                                    : p.add(DOMAIN_NOMINAL, name, 3));
  }
  Attribute* label = p.add(DOMAIN_NOMINAL, "class", 2);

  setRandomSeed(5);
  for (int e = 0; e < kEvents; ++e) {
    Event event(&p.layout);
    unsigned first = 0;
    unsigned second = 0;
    for (unsigned i = 0; i < kAttributes; ++i) {
      if (i % 2 == 0) {
        const unsigned value = randomBelow(10);
        if (i == 0) first = value;
        event.setValue(attributes[i], static_cast<double>(value));
      } else {
        const unsigned value = randomBelow(3);
        if (i == 1) second = value;
        event.setValue(attributes[i], "v" + std::to_string(value));
      }
    }
    unsigned cls = (first > 5) != (second == 0) ? 0 : 1;
    if (randomBelow(20) == 0) cls = 1 - cls;
    p.addLabelled(event, label, cls, e + 1);
  }
  // The mode is the run's default.
  p.addClassRuns(label, 2, 55, KyRun().mode_);
  return problem;
}

// LearnWideUnknown: see the head of the file.
std::unique_ptr<Problem> wideUnknownProblem() {
  constexpr unsigned kAttributes = 10000;
  constexpr int kEvents = 20;
  auto problem = std::make_unique<Problem>();
  Problem& p = *problem;
  std::vector<Attribute*> attributes;
  for (unsigned i = 1; i <= kAttributes; ++i) {
    attributes.push_back(p.add(DOMAIN_CONTINUOUS, "a" + std::to_string(i), 0, 9));
  }
  Attribute* label = p.add(DOMAIN_NOMINAL, "class", 2);

  setRandomSeed(45);
  for (int e = 0; e < kEvents; ++e) {
    Event event(&p.layout);
    std::vector<unsigned> values;
    for (unsigned i = 0; i < kAttributes; ++i) {
      values.push_back(randomBelow(10));
      if (randomBelow(1000) == 0) {
        event.setUnknown(attributes[i]);
      } else {
        event.setValue(attributes[i], static_cast<double>(values.back()));
      }
    }
    unsigned cls = (values[0] > 5) != (values[1] < 3) ? 0 : 1;
    if (randomBelow(20) == 0) cls = 1 - cls;
    p.addLabelled(event, label, cls, e + 1);
  }
  // The mode is the run's default.
  p.addClassRuns(label, 2, 45, KyRun().mode_);
  return problem;
}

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

// Learns the problem once per iteration and reports the rules learnt and
// the hash of the covers: each rule's complex, p and n and, when
// `withSelectorCounts`, its per-selector counts.
void learnAndReport(benchmark::State& state, const Problem& problem, bool withSelectorCounts) {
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
        if (!withSelectorCounts) continue;
        for (const auto& selector : rule.getComplex().getSelectorEvaluations()) {
          const SelectorEvaluation& counts = selector.second;
          covers << "  " << selector.first->getName() << " " << counts.positives_ << " "
                 << counts.negatives_ << " " << counts.cumulative_positives_ << " "
                 << counts.cumulative_negatives_ << "\n";
        }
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

void BM_Learn(benchmark::State& state) {
  // The hash of these sizes has always been of the complexes and counts.
  learnAndReport(state, *mixedProblem(static_cast<int>(state.range(0))), false);
}

void BM_LearnManyClasses(benchmark::State& state) {
  learnAndReport(state, *manyClassesProblem(), true);
}

void BM_LearnContinuous(benchmark::State& state) {
  learnAndReport(state, *continuousProblem(), true);
}

void BM_LearnInducing(benchmark::State& state) {
  learnAndReport(state, *inducingProblem(), true);
}

void BM_LearnWide(benchmark::State& state) { learnAndReport(state, *wideProblem(), true); }

void BM_LearnWideUnknown(benchmark::State& state) {
  learnAndReport(state, *wideUnknownProblem(), true);
}

}  // namespace

BENCHMARK(BM_Learn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LearnManyClasses)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LearnContinuous)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LearnInducing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LearnWide)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LearnWideUnknown)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
