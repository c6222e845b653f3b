/*
 * Checks the program's ::Test class and the Tests map that holds such objects by name. A fresh
 * Test, whether default or named, must carry the same settings and start with zeroed counters and
 * empty tables. The double setters and the probe-count setter must refuse out-of-range values and
 * keep the old value, while the code setters store any code. Copying a Test or a Tests map must
 * give an independent object with every setting and result. A final check covers the shape of the
 * revision id string.
 */
#include "testing/Tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// gtest names its fixture base testing::Test; the tests below mean the
// program's class.

void expectDefaults(const ::Test& t) {
  EXPECT_EQ(t.getMethod(), TEST_GAUGE);
  EXPECT_EQ(t.getConjunctionEvaluation(), CONJUNCTION_STRICT);
  EXPECT_EQ(t.getDisjunctionEvaluation(), DISJUNCTION_AVERAGE);
  EXPECT_EQ(t.getSelectorEvaluation(), SELECTOR_FLEXIBLE);
  EXPECT_EQ(t.getTolerance(), 0.0);
  EXPECT_EQ(t.getThreshold(), 0.0);
  EXPECT_EQ(t.getSdaThreshold(), 0.0);
  EXPECT_EQ(t.getSdaProbe(), 100u);
  EXPECT_FALSE(t.getFullReport());
  // The -1.0 default lies outside what setPriorProbabilityOther accepts, so a value of -1.0 can
  // only come from construction.
  EXPECT_EQ(t.getPriorProbabilityOther(), -1.0);
  EXPECT_EQ(t.getDefaultClassIndex(), -1);
  EXPECT_EQ(t.getDefaultClass(), "");
  EXPECT_TRUE(t.getRuns().empty());
  EXPECT_TRUE(t.getIgnoreEvents().empty());

  // Counters and result tables start at zero or empty, so statistics computed on a fresh Test
  // start from nothing.
  EXPECT_EQ(t.totalEvents, 0u);
  EXPECT_EQ(t.definiteDecisions, 0u);
  EXPECT_EQ(t.accuracySingle, 0.0);
  EXPECT_EQ(t.predictionGain, 0.0);
  EXPECT_EQ(t.episodeTotal, 0u);
  EXPECT_EQ(t.episodePredictionGain, 0.0);
  EXPECT_EQ(t.cpuSeconds, 0);
  EXPECT_EQ(t.wallSeconds, 0);
  EXPECT_TRUE(t.classTotals.empty());
  EXPECT_TRUE(t.episodeWeights.empty());
  EXPECT_TRUE(t.classEpisodeTotals.empty());
  EXPECT_TRUE(t.classLabels.empty());
  EXPECT_TRUE(t.eventDegrees.empty());
  EXPECT_TRUE(t.eventBars.empty());
  EXPECT_EQ(t.eventTable.getRows(), 0u);
  EXPECT_EQ(t.episodeTable.getCols(), 0u);
  EXPECT_EQ(t.episodeConfusion.getRows(), 0u);
}

TEST(TestTest, Defaults) {
  ::Test gauge;
  // The default constructor names the test "Gauge"; apart from the name, both constructors give
  // the same defaults.
  EXPECT_EQ(gauge.getName(), "Gauge");
  expectDefaults(gauge);
  ::Test named("t1");
  EXPECT_EQ(named.getName(), "t1");
  expectDefaults(named);
}

// Each double setter refuses negative values and NaN and keeps its field;
// 0 and positive values are stored.
TEST(TestTest, DoubleSettersRefuseNegativeAndNaN) {
  struct Setter {
    const char* what;
    // Member-function pointers let one loop drive all four setter and getter pairs.
    bool (::Test::*set)(double);
    double (::Test::*get)() const;
  };
  const Setter setters[] = {
      {"tolerance", &::Test::setTolerance, &::Test::getTolerance},
      {"threshold", &::Test::setThreshold, &::Test::getThreshold},
      {"sda_threshold", &::Test::setSdaThreshold, &::Test::getSdaThreshold},
      {"prior_probalility_other", &::Test::setPriorProbabilityOther,
       &::Test::getPriorProbabilityOther},
  };
  struct Case {
    double value;
    bool stored;
  };
  // -1e-300 is a negative value only just below zero. NaN fails every comparison, so a setter that
  // refused only values below 0 would still take it.
  const Case cases[] = {
      {0.0, true},   {0.25, true}, {3.0, true}, {-0.5, false},
      {-1e-300, false}, {std::nan(""), false},
  };
  for (const Setter& s : setters) {
    for (const Case& c : cases) {
      ::Test t;
      // Storing 0.125 first means a refused value shows up as 0.125 kept. Against the 0.0 default,
      // refusing 0.0 could not be told apart from storing it.
      ASSERT_TRUE((t.*s.set)(0.125)) << s.what;
      EXPECT_EQ((t.*s.set)(c.value), c.stored) << s.what << " = " << c.value;
      EXPECT_EQ((t.*s.get)(), c.stored ? c.value : 0.125) << s.what << " = " << c.value;
    }
  }
}

TEST(TestTest, SdaProbeAcceptsTwoAndMore) {
  struct Case {
    int64_t value;
    bool stored;
  };
  // The cases sit at the edges of uint32_t: 4294967295 is its largest value and is stored, while
  // 4294967296 is one past it and is refused, as are 1 and below.
  const Case cases[] = {
      {2, true},
      {1000, true},
      {4294967295LL, true},
      {1, false},
      {0, false},
      {-1, false},  // a negative count is refused, not wrapped to a large one
      {-2147483648LL, false},
      {4294967296LL, false},
  };
  for (const Case& c : cases) {
    ::Test t;
    EXPECT_EQ(t.setSdaProbe(c.value), c.stored) << c.value;
    // After a refusal the getter still returns the default of 100.
    EXPECT_EQ(t.getSdaProbe(), c.stored ? static_cast<uint32_t>(c.value) : 100u) << c.value;
  }
}

TEST(TestTest, CodeSettersStoreUnchecked) {
  ::Test t;
  EXPECT_TRUE(t.setMethod(TEST_OPAL_B));
  EXPECT_TRUE(t.setConjunctionEvaluation(CONJUNCTION_AVG_W));
  EXPECT_TRUE(t.setDisjunctionEvaluation(DISJUNCTION_BEST_ONLY));
  EXPECT_TRUE(t.setSelectorEvaluation(SELECTOR_STRICT));
  EXPECT_TRUE(t.setFullReport(true));
  EXPECT_EQ(t.getMethod(), TEST_OPAL_B);
  EXPECT_EQ(t.getConjunctionEvaluation(), CONJUNCTION_AVG_W);
  EXPECT_EQ(t.getDisjunctionEvaluation(), DISJUNCTION_BEST_ONLY);
  EXPECT_EQ(t.getSelectorEvaluation(), SELECTOR_STRICT);
  EXPECT_TRUE(t.getFullReport());
  // Codes are stored without a range check: 200 and 9 come back unchanged, and each setter still
  // returns true.
  EXPECT_TRUE(t.setMethod(200));
  EXPECT_TRUE(t.setConjunctionEvaluation(9));
  EXPECT_EQ(t.getMethod(), 200);
  EXPECT_EQ(t.getConjunctionEvaluation(), 9);
}

// A copy made after a run carries the settings and every result, tables
// included, and is independent of its source.
TEST(TestTest, CopyCarriesResults) {
  ::Test t("after run");
  t.setThreshold(0.5);
  t.getRuns() = {"r1", "r2"};
  t.getDefaultClass() = "r2";
  t.getIgnoreEvents().push_back(Rule());
  t.totalEvents = 9;
  t.accuracyMultiple = 0.75;
  t.episodeCorrectSingle = 2;
  t.classTotals = {4, 5, 0};
  t.episodeWeights[3] = 6;
  t.classLabels = {"r1", "r2", "Other"};
  t.classEpisodeLabels["r1"] = {"1", "2"};
  t.eventDegrees.resize(3);
  t.eventDegrees[1].push_back({{0.5, 1.0, 0.0}, {1, 0, 7, 1}});
  t.eventTable.resize(3, 4);
  t.eventTable(2, 3) = 11;
  t.episodeTable.resize(1, 3);
  t.episodeTable(0, 1) = 0.25;
  t.episodeConfusion.resize(3, 3);
  t.episodeConfusion(1, 2) = 4;
  t.eventBars = {{1, 2}, {3, 4}, {5, 6}};
  t.cpuSeconds = 3;

  ::Test copy(t);
  ::Test assigned;
  assigned = t;
  // Copy construction and copy assignment must meet the same expectations.
  for (const ::Test* c : {&copy, &assigned}) {
    EXPECT_EQ(c->getName(), "after run");
    EXPECT_EQ(c->getThreshold(), 0.5);
    EXPECT_EQ(c->getRuns(), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(c->getDefaultClass(), "r2");
    EXPECT_EQ(c->getIgnoreEvents().size(), 1u);
    EXPECT_EQ(c->totalEvents, 9u);
    EXPECT_EQ(c->accuracyMultiple, 0.75);
    EXPECT_EQ(c->episodeCorrectSingle, 2u);
    EXPECT_EQ(c->classTotals, t.classTotals);
    EXPECT_EQ(c->episodeWeights, t.episodeWeights);
    EXPECT_EQ(c->classLabels, t.classLabels);
    EXPECT_EQ(c->classEpisodeLabels, t.classEpisodeLabels);
    EXPECT_EQ(c->eventDegrees, t.eventDegrees);
    EXPECT_EQ(c->eventTable(2, 3), 11);
    EXPECT_EQ(c->episodeTable(0, 1), 0.25);
    EXPECT_EQ(c->episodeConfusion(1, 2), 4u);
    EXPECT_EQ(c->eventBars, t.eventBars);
    EXPECT_EQ(c->cpuSeconds, 3);
  }
  // Changing the source after copying must leave the copy untouched, so the table and the runs
  // list are not shared.
  t.eventTable(2, 3) = 0;
  t.getRuns().clear();
  EXPECT_EQ(copy.eventTable(2, 3), 11);
  EXPECT_EQ(copy.getRuns().size(), 2u);
}

// Test names are case-sensitive keys visited in byte order.
TEST(TestsTest, NamesInByteOrder) {
  Tests tests;
  // Each entry's Test is built with its key as its name, and the loop below checks this.
  for (const char* name : {"a", "B", "A", "b2"}) tests[name] = ::Test(name);
  std::vector<std::string> order;
  for (const auto& entry : tests) {
    order.push_back(entry.first);
    EXPECT_EQ(entry.second.getName(), entry.first);
  }
  // In byte order uppercase letters come before lowercase ones, so "A" and "B" precede "a", and
  // "b2" comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "a", "b2"}));

  Tests copy(tests);
  copy["a"].totalEvents = 5;
  EXPECT_EQ(copy.size(), 4u);
  // The copy's change to "a" must not reach the source; "a" already exists in tests, so operator[]
  // adds no entry.
  EXPECT_EQ(tests["a"].totalEvents, 0u);
}

TEST(TestsTest, RevisionId) {
  const std::string id = testsRevisionId();
  // rfind with position 0 returns 0 only when id starts with the prefix; the next line checks that
  // the id ends with " $".
  EXPECT_EQ(id.rfind("$Id: Tests.cpp,v ", 0), 0u);
  EXPECT_EQ(id.substr(id.size() - 2), " $");
}

}  // namespace
