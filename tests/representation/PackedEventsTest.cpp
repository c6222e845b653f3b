#include "representation/PackedEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

const double kMax = std::numeric_limits<double>::max();

// Random events on a layout of every kind of attribute, a few with special
// values, markers without the flag or of other sizes (on other layouts),
// and random complexes on that layout, with the first two an empty and an
// unconstrained one.
struct RandomProblem {
  ProblemBuilder b;
  ProblemBuilder narrow;
  ProblemBuilder wide;
  std::vector<Attribute*> attrs;
  EventSet events;
  std::vector<Complex> complexes;

  RandomProblem() {
    std::vector<std::string> many;
    for (int v = 0; v < 70; ++v) many.push_back("v" + std::to_string(v));
    attrs.push_back(b.nominal("n1", {"a", "b", "c"}));
    attrs.push_back(b.nominal("n2", many));
    attrs.push_back(b.continuous("x", 0, 10));
    attrs.push_back(b.linear("l1", many));
    attrs.push_back(b.integer("i", -5, 5));
    SelectorPositions& layout = *b.layout();
    // Events of other sizes: fewer bits, and one range more.
    narrow.nominal("n1", {"a", "b", "c"});
    narrow.continuous("x", 0, 10);
    narrow.integer("i", -5, 5);
    for (const char* name : {"n1", "n2"}) wide.nominal(name, many);
    for (const char* name : {"x", "y", "z"}) wide.continuous(name, 0, 10);

    setRandomSeed(99);
    for (int k = 0; k < 400; ++k) {
      Event e(k % 50 == 7 ? narrow.layout() : k % 50 == 8 ? wide.layout() : &layout);
      e.randomize();
      e.setWeight(1 + static_cast<int>(randomBelow(3)));
      if (k % 4 == 0 && e.getSelectorPositions() == &layout) {
        Attribute* attr = attrs[randomBelow(static_cast<unsigned>(attrs.size()))];
        switch (randomBelow(3)) {
          case 0: e.setUnknown(attr); break;
          case 1: e.setNotApplicable(attr); break;
          default: e.setIrrelevant(attr); break;
        }
      }
      if (k % 37 == 0) {
        for (Range& r : e.getRanges()) r.setUnknown();  // a marker without the flag
      }
      if (k % 6 == 1 && e.getSelectorPositions() == &layout) {
        // Special values and a proper interval stored without the flag.
        auto pos = layout.begin();
        std::advance(pos, randomBelow(static_cast<unsigned>(layout.size())));
        const SelectorPosition& p = pos->second;
        const unsigned kind = randomBelow(3);
        if (p.isContinuous) {
          const Range choices[] = {Range(-kMax, kMax), Range(kMax, kMax), Range(-1, 2)};
          e.getRanges()[p.rangeIndex] = choices[kind];
        } else if (kind == 0) {
          e.getBits().setBit(p.lastBit);
        } else if (kind == 1) {
          e.getBits().setBits(p.firstBit, p.lastBit - 1);
        } else {
          e.getBits().clearBits(p.firstBit, p.lastBit - 1);
        }
      }
      events.push_back(e);
    }

    complexes.push_back(Complex());
    complexes.push_back(Complex(&layout));
    for (int k = 0; k < 150; ++k) {
      Complex c(&layout);
      for (auto pos = layout.begin(); pos != layout.end(); ++pos) {
        if (randomBelow(3) != 0) continue;
        const SelectorPosition& p = pos->second;
        if (p.isContinuous) {
          const double a = randomUnit() * 12 - 6;
          const double w = randomUnit() * 6;
          const Range choices[] = {Range(a, a + w), Range(a, kMax), Range(-kMax, a),
                                   Range(kMax, -kMax), Range(kMax, kMax)};
          c.getRanges()[p.rangeIndex] = choices[randomBelow(5)];
        } else {
          for (unsigned bit = p.firstBit; bit <= p.lastBit; ++bit) {
            if (randomBelow(4) == 0) c.getBits().clearBit(bit);
          }
        }
      }
      complexes.push_back(c);
    }
  }
};

// The events of `events` that `coverage` covers under the flags, in order.
std::vector<const Event*> coveredEvents(const PreparedCoverage& coverage, const EventSet& events,
                                        bool unknown, bool irrelevant) {
  std::vector<const Event*> covered;
  for (const Event& e : events) {
    if (coverage.covers(e, unknown, irrelevant)) covered.push_back(&e);
  }
  return covered;
}

// The events `table` visits for `coverage` under the flags, in order.
std::vector<const Event*> visitedEvents(const PackedEvents& table, const PreparedCoverage& coverage,
                                        bool unknown, bool irrelevant) {
  std::vector<const Event*> visited;
  table.forEachCovered(coverage, unknown, irrelevant,
                       [&](const PackedEvents::Row& row) { visited.push_back(row.event); });
  return visited;
}

// The events the table visits for a complex are those PreparedCoverage
// covers, in the same order, for random complexes, for events with and
// without special values and plain events of other sizes, under all four
// flag pairs.
TEST(PackedEventsTest, VisitsTheCoveredEventsInOrder) {
  RandomProblem problem;
  const EventSet& events = problem.events;
  const std::vector<Complex>& complexes = problem.complexes;

  PackedEvents packed;
  packed.assign(events);
  ASSERT_EQ(packed.size(), events.size());
  EventSetPtr list(events);
  list.reverse();
  PackedEvents packedList;
  packedList.assign(list);
  // Without the markers every packed event holds points on the ranges,
  // which the table tests by their lower bounds alone.
  EventSet points;
  for (const Event& e : events) {
    if (!e.getRanges().empty() && e.getRanges()[0].isUnknown() && !e.hasMetaValues()) continue;
    points.push_back(e);
  }
  PackedEvents packedPoints;
  packedPoints.assign(points);
  // The same events each of weight one.
  EventSet units = events;
  for (Event& e : units) e.setWeight(1);
  PackedEvents packedUnits;
  packedUnits.assign(units);
  // The events with meta values alone: none is packed.
  EventSet withMeta;
  for (const Event& e : events) {
    if (e.hasMetaValues()) withMeta.push_back(e);
  }
  PackedEvents packedWithMeta;
  packedWithMeta.assign(withMeta);

  PreparedCoverage coverage;
  size_t covered = 0;
  for (const Complex& c : complexes) {
    coverage.prepare(c);
    for (int flags = 0; flags < 4; ++flags) {
      const bool unknown = (flags & 1) != 0;
      const bool irrelevant = (flags & 2) != 0;
      std::vector<const Event*> expected;
      int weight = 0;
      for (const Event& e : events) {
        if (!coverage.covers(e, unknown, irrelevant)) continue;
        expected.push_back(&e);
        weight += e.getWeight();
      }
      std::vector<const Event*> visited;
      int visitedWeight = 0;
      packed.forEachCovered(coverage, unknown, irrelevant, [&](const PackedEvents::Row& row) {
        visited.push_back(row.event);
        visitedWeight += row.weight;
      });
      ASSERT_EQ(visited, expected);
      EXPECT_EQ(visitedWeight, weight);
      // The summed weight without a visit.
      EXPECT_EQ(packed.coveredWeight(coverage, unknown, irrelevant), weight);
      EXPECT_EQ(packedUnits.coveredWeight(coverage, unknown, irrelevant),
                static_cast<long long>(expected.size()));
      long long withMetaWeight = 0;
      for (const Event& e : withMeta) {
        if (coverage.covers(e, unknown, irrelevant)) withMetaWeight += e.getWeight();
      }
      EXPECT_EQ(packedWithMeta.coveredWeight(coverage, unknown, irrelevant), withMetaWeight);
      // A list is visited in its own order.
      const std::vector<const Event*> fromList =
          visitedEvents(packedList, coverage, unknown, irrelevant);
      ASSERT_EQ(std::vector<const Event*>(fromList.rbegin(), fromList.rend()), expected);
      ASSERT_EQ(visitedEvents(packedPoints, coverage, unknown, irrelevant),
                coveredEvents(coverage, points, unknown, irrelevant));
      covered += expected.size();
    }
  }
  // Both answers occur often.
  EXPECT_GT(covered, 10000u);
  EXPECT_LT(covered, complexes.size() * events.size() * 4 - 10000);
}

// The per-selector counts over the table are those over the events, for
// the same random events and complexes, over all events, over those of the
// table's layout and over the plain ones alone (each tested column by
// column), and over events on two layouts of the same sizes (tested event
// by event).
TEST(PackedEventsTest, CountsSelectorsAsTheEventsDo) {
  RandomProblem problem;
  SelectorPositions* layout = problem.b.layout();
  SelectorPositions twin = *layout;
  EventSet sameLayout;
  EventSet plain;
  EventSet mixed;
  for (const Event& e : problem.events) {
    if (e.getSelectorPositions() != layout) continue;
    sameLayout.push_back(e);
    if (!e.hasMetaValues()) plain.push_back(e);
    mixed.push_back(e);
    if (mixed.size() % 5 == 0) mixed.back().setSelectorPositions(&twin);
  }
  // The plain events hold other values than the rest.
  std::reverse(plain.begin(), plain.end());
  size_t counted = 0;
  for (const EventSet* events : {&problem.events, &sameLayout, &plain, &mixed}) {
    for (const EventSet* others : {&plain, &sameLayout}) {
      PackedEvents packedPositives;
      packedPositives.assign(*events);
      PackedEvents packedNegatives;
      packedNegatives.assign(*others);
      for (const Complex& c : problem.complexes) {
        Complex expected(c);
        expected.countSelectorEvaluations(*events, *others);
        Complex actual(c);
        actual.countSelectorEvaluations(packedPositives, packedNegatives);
        const SelectorEvaluations& want = expected.getSelectorEvaluations();
        const SelectorEvaluations& got = actual.getSelectorEvaluations();
        ASSERT_EQ(got.size(), want.size());
        for (auto g = got.begin(), w = want.begin(); g != got.end(); ++g, ++w) {
          ASSERT_EQ(g->first, w->first);
          EXPECT_EQ(g->second.positives_, w->second.positives_);
          EXPECT_EQ(g->second.negatives_, w->second.negatives_);
          EXPECT_EQ(g->second.cumulative_positives_, w->second.cumulative_positives_);
          EXPECT_EQ(g->second.cumulative_negatives_, w->second.cumulative_negatives_);
          counted += static_cast<size_t>(w->second.cumulative_positives_ > 0);
        }
      }
    }
  }
  EXPECT_GT(counted, 500u);
}

// The match degrees over the table are those of the complexes and of the
// events themselves against every event, bit for bit, for the random
// problem's complexes and events (as the first), over all events, over the
// plain ones and over those holding points only (whose integer column is
// rated once per value); and they follow the rows as the rows change
// places.
TEST(PackedEventsTest, MatchDegreesAsTheEventsDo) {
  RandomProblem problem;
  EventSet plain;
  // Plain events holding points only: the integer column takes few values.
  EventSet points;
  for (const Event& e : problem.events) {
    if (e.getSelectorPositions() != problem.b.layout() || e.hasMetaValues()) continue;
    plain.push_back(e);
    bool allPoints = true;
    for (const Range& r : e.getRanges()) {
      allPoints = allPoints && r.getLower() == r.getUpper() && r.getUpper() < kMax;
    }
    if (allPoints) points.push_back(e);
  }
  ASSERT_GT(points.size(), 100u);
  std::vector<const BasicComplex*> references;
  for (const Complex& c : problem.complexes) references.push_back(&c);
  // Events of the table's layout as well, as a star's seed is (the degree
  // reads as many ranges of the event as the reference has).
  for (size_t k = 0; k < problem.events.size(); k += 7) {
    if (problem.events[k].getSelectorPositions() == problem.b.layout()) {
      references.push_back(&problem.events[k]);
    }
  }
  std::vector<double> degrees;
  size_t partial = 0;
  for (const EventSet* events : {&problem.events, &plain, &points}) {
    PackedEvents packed;
    packed.assign(*events);
    std::vector<const Event*> rows;
    for (const Event& e : *events) rows.push_back(&e);
    for (int round = 0; round < 2; ++round) {
      if (round == 1) {
        // Exchanges between packed events, plain events and both.
        for (int k = 0; k < 40; ++k) {
          const size_t i = randomBelow(static_cast<unsigned>(rows.size()));
          const size_t j = randomBelow(static_cast<unsigned>(rows.size()));
          std::swap(rows[i], rows[j]);
          packed.exchangeRows(i, j);
        }
      }
      for (const BasicComplex* reference : references) {
        packed.matchDegrees(*reference, degrees);
        ASSERT_EQ(degrees.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
          const double expected = reference->matchDegree(*rows[r], false, true);
          ASSERT_EQ(std::memcmp(&degrees[r], &expected, sizeof expected), 0)
              << degrees[r] << " " << expected << " row " << r << " round " << round;
          partial += expected > 0.0 && expected < 1.0 ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(partial, 10000u);
}

// Under all four flag pairs, `packed` visits the events `fresh` visits, in
// the same order, and counts the same weight.
void expectSameVisits(const PackedEvents& packed, const PackedEvents& fresh,
                      const PreparedCoverage& coverage) {
  for (int flags = 3; flags >= 0; --flags) {
    ASSERT_EQ(visitedEvents(packed, coverage, flags & 1, flags & 2),
              visitedEvents(fresh, coverage, flags & 1, flags & 2))
        << "flags " << flags;
    EXPECT_EQ(packed.coveredWeight(coverage, flags & 1, flags & 2),
              fresh.coveredWeight(coverage, flags & 1, flags & 2));
  }
}

// After exchanges the table visits the events a table made from them in
// their new order visits, in that order.
TEST(PackedEventsTest, ExchangedRowsFollowTheEvents) {
  RandomProblem problem;
  PackedEvents packed;
  packed.assign(problem.events);
  EventSetPtr rows(problem.events);
  std::vector<EventSetPtr::iterator> places;
  for (auto it = rows.begin(); it != rows.end(); ++it) places.push_back(it);
  auto exchange = [&](size_t i, size_t j) {
    std::swap(*places[i], *places[j]);
    packed.exchangeRows(i, j);
  };
  for (int k = 0; k < 200; ++k) {
    const size_t i = randomBelow(static_cast<unsigned>(places.size()));
    exchange(i, k % 2 == 0 ? randomBelow(static_cast<unsigned>(places.size())) : 0);
  }
  // A first test stored before exchanges of packed events is not taken
  // for the rows after them.
  const Complex stored = problem.b.complex<Complex>("[n1=a]");
  PreparedCoverage coverage;
  coverage.prepare(stored);
  packed.forEachCovered(coverage, true, true, [](const PackedEvents::Row&) {});
  std::vector<size_t> plain;
  for (size_t i = 0; i < places.size(); ++i) {
    const Event& e = **places[i];
    if (e.getSelectorPositions() == problem.b.layout() && !e.hasMetaValues()) plain.push_back(i);
  }
  for (size_t k = 0; k + 1 < plain.size(); k += 2) exchange(plain[k], plain[k + 1]);
  PackedEvents fresh;
  fresh.assign(rows);
  // The stored complex first, under its flags.
  std::vector<const Complex*> complexes = {&stored};
  for (const Complex& c : problem.complexes) complexes.push_back(&c);
  for (const Complex* c : complexes) {
    coverage.prepare(*c);
    expectSameVisits(packed, fresh, coverage);
  }
}

// Exchanges two random events of `set`, and the rows of its table `packed`
// with them: the k-th such exchange, every third one with the first event.
void exchangeRandomEvents(EventSet& set, PackedEvents& packed, int k) {
  const size_t i = randomBelow(static_cast<unsigned>(set.size()));
  const size_t j = k % 3 == 0 ? 0 : randomBelow(static_cast<unsigned>(set.size()));
  std::swap(set[i], set[j]);
  packed.exchangeEvents(i, j);
}

// A table of an event set whose events exchange their contents visits,
// counts and rates what a table made afresh from the set does, and each row
// points to its place in the set; exchanges between packed events, events
// with meta values ("?", "N/A", "*") and both, with selections and the
// table of the events with meta values made before them.
TEST(PackedEventsTest, ExchangedEventsStayInTheirPlaces) {
  RandomProblem problem;
  EventSet set = problem.events;
  PackedEvents packed;
  packed.assign(set);
  PreparedCoverage coverage;
  for (int k = 0; k < 300; ++k) {
    if (k % 50 == 0) {
      coverage.prepare(problem.complexes[static_cast<size_t>(k / 50)]);
      packed.forEachCovered(coverage, true, true, [](const PackedEvents::Row&) {});
      packed.coveredWeight(coverage, true, false);
    }
    exchangeRandomEvents(set, packed, k);
  }
  PackedEvents fresh;
  fresh.assign(set);
  std::vector<double> degrees;
  std::vector<double> freshDegrees;
  for (const Complex& c : problem.complexes) {
    coverage.prepare(c);
    expectSameVisits(packed, fresh, coverage);
    packed.matchDegrees(c, degrees);
    fresh.matchDegrees(c, freshDegrees);
    ASSERT_EQ(degrees, freshDegrees);
  }
}

// A table whose events all hold a meta value keeps the table of them
// through exchanges of their contents: it counts and finds the first
// covered row as a table made afresh does, for every random complex and
// groups of them, under all four flag pairs.
TEST(PackedEventsTest, ExchangedMetaValueEventsKeepTheirTable) {
  RandomProblem problem;
  EventSet set;
  for (const Event& e : problem.events) {
    if (e.getSelectorPositions() == problem.b.layout() && e.hasMetaValues()) set.push_back(e);
  }
  for (size_t k = 0; k < set.size(); k += 3) set[k].setWeight(static_cast<int>(k % 7) + 1);
  ASSERT_GT(set.size(), 64u);  // more than one block
  PackedEvents packed;
  packed.assign(set);
  std::vector<std::unique_ptr<PreparedCoverage>> coverages;
  for (const Complex& c : problem.complexes) {
    coverages.push_back(std::make_unique<PreparedCoverage>());
    coverages.back()->prepare(c);
  }
  auto expectSame = [&](const PackedEvents& fresh) {
    for (int flags = 0; flags < 4; ++flags) {
      const bool unknown = (flags & 1) != 0;
      const bool irrelevant = (flags & 2) != 0;
      for (size_t k = 0; k < coverages.size(); ++k) {
        ASSERT_EQ(packed.coveredWeight(*coverages[k], unknown, irrelevant),
                  fresh.coveredWeight(*coverages[k], unknown, irrelevant))
            << "complex " << k << " flags " << flags;
        std::vector<PackedEvents::Search> searches(1 + k % 3);
        std::vector<PackedEvents::Search> freshSearches(searches.size());
        for (size_t j = 0; j < searches.size(); ++j) {
          const PreparedCoverage& coverage = *coverages[(k + 7 * j) % coverages.size()];
          packed.prepareSearch(coverage, unknown, irrelevant, searches[j]);
          fresh.prepareSearch(coverage, unknown, irrelevant, freshSearches[j]);
        }
        const size_t from = (k * 13) % set.size();
        ASSERT_EQ(packed.firstCovered(searches, from, set.size()),
                  fresh.firstCovered(freshSearches, from, set.size()))
            << "complex " << k << " flags " << flags << " from " << from;
      }
    }
  };
  expectSame(packed);  // makes the table of the meta-value events
  for (int k = 0; k < 500; ++k) exchangeRandomEvents(set, packed, k);
  PackedEvents fresh;
  fresh.assign(set);
  expectSame(fresh);
}

// The first row a group of complexes covers from a row on is the first
// row whose event one of them covers, for groups of one to four of the
// random complexes, under all four flag pairs, from random rows to random
// ends, also after rows have changed places; often many rows on.
TEST(PackedEventsTest, FindsTheFirstCoveredRow) {
  RandomProblem problem;
  const EventSet& events = problem.events;
  PackedEvents packed;
  packed.assign(events);
  std::vector<const Event*> rows;
  for (const Event& e : events) rows.push_back(&e);
  // The random complexes, and as many narrow ones (two values of 70), so
  // that the first covered row often lies farther on.
  std::vector<Complex> narrow;
  for (int k = 0; k < 40; ++k) {
    narrow.push_back(problem.b.complex<Complex>("[n2=v" + std::to_string(k) + ",v" +
                                                std::to_string(k + 20) + "]"));
  }
  std::vector<std::unique_ptr<PreparedCoverage>> coverages;
  for (const std::vector<Complex>* complexes : {&problem.complexes, &narrow}) {
    for (const Complex& c : *complexes) {
      coverages.push_back(std::make_unique<PreparedCoverage>());
      coverages.back()->prepare(c);
    }
  }
  size_t found = 0;
  for (int round = 0; round < 400; ++round) {
    if (round == 200) {
      for (int k = 0; k < 60; ++k) {
        const size_t i = randomBelow(static_cast<unsigned>(rows.size()));
        const size_t j = randomBelow(static_cast<unsigned>(rows.size()));
        std::swap(rows[i], rows[j]);
        packed.exchangeRows(i, j);
      }
    }
    const bool unknown = randomBelow(2) == 0;
    const bool irrelevant = randomBelow(2) == 0;
    std::vector<const PreparedCoverage*> group;
    std::vector<PackedEvents::Search> searches(1 + randomBelow(4));
    for (PackedEvents::Search& search : searches) {
      // Three narrow ones in four.
      const size_t random = problem.complexes.size();
      const size_t k = randomBelow(4) == 0 ? randomBelow(static_cast<unsigned>(random))
                                           : random + randomBelow(40);
      group.push_back(coverages[k].get());
      packed.prepareSearch(*group.back(), unknown, irrelevant, search);
    }
    const size_t from = randomBelow(static_cast<unsigned>(rows.size()));
    const size_t to = from + randomBelow(static_cast<unsigned>(rows.size() - from + 1));
    size_t expected = to;
    for (size_t r = from; r < to && expected == to; ++r) {
      for (const PreparedCoverage* coverage : group) {
        if (coverage->covers(*rows[r], unknown, irrelevant)) expected = r;
      }
    }
    ASSERT_EQ(packed.firstCovered(searches, from, to), expected)
        << "round " << round << " from " << from << " to " << to;
    found += expected < to && expected > from + 10 ? 1 : 0;
  }
  EXPECT_GT(found, 40u);
}

// Complexes counted after others whose conditions theirs imply (narrower
// ranges, fewer values, more conditions, as a star's specialisations after
// their rule), the same complex again, and others in between, under
// changing flags, with the first of them kept or not: every count visits
// what PreparedCoverage covers, and sums its weight.
TEST(PackedEventsTest, CountsAfterTheComplexesTheyNarrow) {
  RandomProblem problem;
  const EventSet& events = problem.events;
  PackedEvents packed;
  packed.assign(events);
  const SelectorPositions& layout = *problem.b.layout();
  PreparedCoverage coverage;
  size_t narrowed = 0;
  for (int round = 0; round < 300; ++round) {
    // A random complex, then narrowings of it, each one of the one before
    // or of the first.
    Complex c = problem.complexes[2 + randomBelow(150)];
    std::vector<Complex> chain = {c};
    for (int k = 0; k < 6; ++k) {
      Complex next = chain[randomBelow(2) == 0 ? 0 : chain.size() - 1];
      auto pos = layout.begin();
      std::advance(pos, randomBelow(static_cast<unsigned>(layout.size())));
      const SelectorPosition& p = pos->second;
      if (p.isContinuous) {
        Range& r = next.getRanges()[p.rangeIndex];
        if (r.isValid()) {
          const double width = r.getUpper() - r.getLower();
          r.setLower(r.getLower() + randomUnit() * width / 2);
          r.setUpper(r.getUpper() - randomUnit() * width / 2);
        } else {
          const double a = randomUnit() * 12 - 6;
          r = Range(a, a + randomUnit() * 6);
        }
      } else {
        next.getBits().clearBit(p.firstBit + randomBelow(p.lastBit - p.firstBit + 1));
      }
      chain.push_back(next);
    }
    // Sometimes the same complex twice, and one that narrows nothing.
    if (round % 3 == 0) chain.push_back(chain.back());
    if (round % 5 == 0) chain.insert(chain.begin() + 2, problem.complexes[randomBelow(150)]);
    const bool unknown = round % 4 < 2;
    const bool irrelevant = round % 2 == 0;
    // The first kept for what narrows it, now and then under other flags.
    if (round % 3 != 2) {
      PreparedCoverage first;
      first.prepare(chain.front());
      packed.keep(first, round % 7 == 0 ? !unknown : unknown, irrelevant);
    }
    for (const Complex& complex : chain) {
      coverage.prepare(complex);
      const std::vector<const Event*> expected =
          coveredEvents(coverage, events, unknown, irrelevant);
      ASSERT_EQ(visitedEvents(packed, coverage, unknown, irrelevant), expected)
          << "round " << round;
      // The summed weight too, the events with "?", "N/A" or "*" among them.
      long long weight = 0;
      for (const Event* e : expected) weight += e->getWeight();
      ASSERT_EQ(packed.coveredWeight(coverage, unknown, irrelevant), weight) << "round " << round;
      narrowed += expected.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(narrowed, 600u);
}

// Columns of points, negative, both zeros, tiny, huge and infinite, tested
// with bounds on and between those values, bounds in the wrong order and NaN
// bounds: as first test over every event and as a later one over those the
// first kept, the table covers what the events' own test covers.
TEST(PackedEventsTest, PointColumnsAtTheirBounds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // (A point at the largest double would make the column one of intervals.)
  const double points[] = {-inf, -kMax, -7.5, -1.0,  -1e-300, -0.0,
                           0.0,  1e-300, 0.5,  3.0, 1e300,   inf};
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* y = b.continuous("y");
  EventSet events;
  for (size_t k = 0; k < 240; ++k) {
    Event e(b.layout());
    e.setValue(x, points[k % 12]);
    e.setValue(y, points[(k * 5 + k / 12) % 12]);
    events.push_back(e);
  }
  PackedEvents packed;
  packed.assign(events);
  const double bounds[] = {-inf, -kMax, -7.5, -2.0, -0.0, 0.0, 1e-300, 0.5, kMax, inf, nan};
  PreparedCoverage coverage;
  size_t covered = 0;
  for (double low : bounds) {
    for (double high : bounds) {
      // Alone, and after a condition on the other column that passes most.
      for (int other = 0; other < 2; ++other) {
        Complex c(b.layout());
        c.getRanges()[0] = Range(low, high);
        if (other == 1) c.getRanges()[1] = Range(-7.5, kMax);
        coverage.prepare(c);
        const std::vector<const Event*> expected = coveredEvents(coverage, events, false, false);
        ASSERT_EQ(visitedEvents(packed, coverage, false, false), expected)
            << low << " " << high << " " << other;
        covered += expected.size();
      }
    }
  }
  EXPECT_GT(covered, 5000u);
}

TEST(PackedEventsTest, EventsWithSpecialValuesOnly) {
  ProblemBuilder b;
  b.nominal("n", {"a", "b"});
  b.continuous("x");
  const Complex c = b.complex<Complex>("[n=a]");
  PreparedCoverage coverage;
  coverage.prepare(c);
  PackedEvents packed;
  std::vector<int> weights;
  auto collect = [&weights](const PackedEvents::Row& row) { weights.push_back(row.weight); };
  packed.forEachCovered(coverage, true, true, collect);
  EXPECT_TRUE(weights.empty());
  const EventSet events = b.events({"a, ? | 2", "b, * | 3", "*, 1 | 4", "a, N/A | 5"});
  packed.assign(events);
  packed.forEachCovered(coverage, true, true, collect);
  EXPECT_EQ(weights, (std::vector<int>{2, 4, 5}));
  weights.clear();
  packed.forEachCovered(coverage, false, false, collect);
  EXPECT_EQ(weights, (std::vector<int>{2, 5}));
}

// The table keeps the events the first test of a call passes for the next
// call that begins with the same test: only under the same flags, and only
// until the table is assigned again.
TEST(PackedEventsTest, RepeatedTestsFollowFlagsAndNewEvents) {
  ProblemBuilder b;
  b.continuous("x");
  EventSet events = b.events({"1 | 2", "5 | 3", "2 | 4"});
  events[1].getRanges()[0].setUnknown();  // a marker without the flag
  const Complex c = b.complex<Complex>("[x=0..3]");
  PreparedCoverage coverage;
  coverage.prepare(c);
  PackedEvents packed;
  packed.assign(events);
  auto weight = [&](bool unknownCovered) {
    int sum = 0;
    packed.forEachCovered(coverage, unknownCovered, true,
                          [&sum](const PackedEvents::Row& row) { sum += row.weight; });
    return sum;
  };
  EXPECT_EQ(weight(false), 6);
  EXPECT_EQ(weight(true), 9);
  EXPECT_EQ(weight(false), 6);
  const EventSet others = b.events({"3 | 5", "4 | 6"});
  packed.assign(others);
  EXPECT_EQ(weight(false), 5);
}

// Trimming over a table of the positives gives the complexes trimming event
// by event gives, bounds bit for bit, for events with and without special
// values and of other sizes. The integer column holds zeros of both signs,
// and some complexes make zero a bound of the covered values: of equal
// bounds the later event's is taken.
TEST(PackedEventsTest, TrimsAsTheEventsDo) {
  RandomProblem problem;
  const SelectorPositions& layout = *problem.b.layout();
  const unsigned zeroRange = layout.find(problem.attrs[4])->second.rangeIndex;
  EventSet events = problem.events;
  for (size_t k = 0; k < events.size(); ++k) {
    if (events[k].getSelectorPositions() != &layout || k % 5 > 1) continue;
    const double zero = k % 5 == 0 ? -0.0 : 0.0;
    events[k].getRanges()[zeroRange] = Range(zero, zero);
  }
  std::vector<Complex> complexes = problem.complexes;
  for (size_t k = 2; k < problem.complexes.size(); ++k) {
    Complex c = problem.complexes[k];
    c.getRanges()[zeroRange] = k % 2 == 0 ? Range(-0.5, 3) : Range(-3, 0.5);
    complexes.push_back(c);
  }
  PackedEvents packed;
  packed.assign(events);
  auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  size_t changed = 0;
  size_t negativeZeros = 0;
  size_t positiveZeros = 0;
  for (const Complex& complex : complexes) {
    for (TrimType type : {TRIM_MOST_SPEC, TRIM_OPTIMAL}) {
      Complex byEvents = complex;
      Complex byTable = complex;
      ASSERT_EQ(byEvents.trim(events, type), byTable.trim(events, &packed, type));
      ASSERT_EQ(byEvents.getBits(), byTable.getBits());
      ASSERT_EQ(byEvents.getRanges().size(), byTable.getRanges().size());
      for (size_t i = 0; i < byEvents.getRanges().size(); ++i) {
        const Range& a = byEvents.getRanges()[i];
        const Range& b = byTable.getRanges()[i];
        ASSERT_TRUE(sameBits(a.getLower(), b.getLower()) && sameBits(a.getUpper(), b.getUpper()))
            << a.getLower() << ".." << a.getUpper() << " " << b.getLower() << ".." << b.getUpper();
        for (double bound : {a.getLower(), a.getUpper()}) {
          if (bound != 0.0) continue;
          (std::signbit(bound) ? negativeZeros : positiveZeros) += 1;
        }
      }
      changed += byEvents == complex ? 0 : 1;
    }
  }
  EXPECT_GT(changed, 100u);
  EXPECT_GT(negativeZeros, 0u);
  EXPECT_GT(positiveZeros, 0u);
}

}  // namespace
