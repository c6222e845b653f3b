#include "preparation/UnknownValueInduction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "learner/kyfunction.h"
#include "tests/support/ProblemBuilder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ReportText.h"
#include "tests/support/TempDir.h"

namespace {

void computeTables(const EventSet& positives, const EventSet& negatives, KyRun& run) {
  computeValueDistributions(positives, negatives, run.value_distribution_,
                            run.numeric_value_distribution_, run.total_positive_weight_,
                            run.total_negative_weight_);
}

std::vector<std::string> names(const KyRuns& group) {
  std::vector<std::string> result;
  for (const auto& entry : group) result.push_back(entry.first);
  return result;
}

std::vector<std::string> attributeNames(const std::vector<Attribute*>& attributes) {
  std::vector<std::string> result;
  for (const Attribute* attr : attributes) result.push_back(attr->getName());
  return result;
}

// The value of `attr` in every event: "?" or the value's name.
std::vector<std::string> values(const EventSet& events, const Attribute* attr) {
  std::vector<std::string> result;
  for (const Event& e : events) {
    std::string text = "?";
    if (!e.isUnknown(attr)) e.getValue(attr, text);
    result.push_back(text);
  }
  return result;
}

// The problem of the run "yes" of the program's examples: w {p, q},
// v {a, b}, u {s, t}, whose positives hold s and negatives t.
class InductionTest : public ::testing::Test {
 protected:
  InductionTest() {
    w_ = b_.nominal("w", {"p", "q"});
    v_ = b_.nominal("v", {"a", "b"});
    u_ = b_.nominal("u", {"s", "t"});
  }

  ProblemBuilder b_;
  Attribute* w_;
  Attribute* v_;
  Attribute* u_;
};

TEST_F(InductionTest, AttributesInDecreasingUnknownWeight) {
  KyRun run;
  EventSet events = b_.events({"p, ?, ? | 3", "?, ?, s | 3"});
  // v weighs 6, w and u 3 each: of equal weights the later-created first.
  EXPECT_EQ(attributeNames(attributesToInduce(run, events)),
            (std::vector<std::string>{"v", "u", "w"}));
  // Ignored attributes, by attribute or by name, are never induced.
  run.ignore_attributes_.insert(v_);
  run.ignore_names_.insert("u");
  EXPECT_EQ(attributeNames(attributesToInduce(run, events)), (std::vector<std::string>{"w"}));
  // Attributes no event is unknown on are left out.
  EXPECT_TRUE(attributesToInduce(KyRun(), b_.events({"p, a, *", "N/A, b, s"})).empty());
  EXPECT_TRUE(attributesToInduce(KyRun(), EventSet()).empty());
}

TEST_F(InductionTest, OneRunPerValueOfThePositives) {
  Attribute* c = b_.nominal("c", {"a", "b", "c"});
  KyRun run;
  run.ignore_attributes_.insert(u_);
  run.ignore_names_.insert("later");
  // Among the positives c holds only a and c; b occurs among the negatives.
  EventSet positives = b_.events({"p, a, s, a", "q, a, s, c", "p, b, s, ?"});
  EventSet negatives = b_.events({"p, a, t, b"});
  computeTables(positives, negatives, run);
  const KyRuns group = inductionRunGroup(run, c, b_.layout());
  ASSERT_EQ(names(group), (std::vector<std::string>{"0", "2"}));
  const KyRun& first = group.at("0");
  EXPECT_EQ(first.consequent_, b_.complex<Complex>("[c=a]"));
  // Its unknown bit stays set.
  Event unknown = b_.event("p, a, s, ?");
  EXPECT_TRUE(unknown.isCoveredBy(first.consequent_, true, true));
  EXPECT_EQ(group.at("2").consequent_, b_.complex<Complex>("[c=c]"));
  EXPECT_EQ(first.mode_, MODE_TF);
  EXPECT_EQ(first.trim_, TRIM_OPTIMAL);
  EXPECT_EQ(first.ambiguity_, AMBIGUITY_IGNORE_FOR_LEARNING);
  EXPECT_EQ(first.handling_unknown_values_, UNKNOWN_INSIDE_KY);
  EXPECT_EQ(first.ignore_attributes_, run.ignore_attributes_);
  EXPECT_EQ(first.ignore_names_, run.ignore_names_);
  EXPECT_EQ(group.random_seed_, KyRuns().random_seed_);
}

TEST(InductionRunsTest, NumericRunsAreNamedByTheirValue) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* n = b.integer("n");
  KyRun run;
  EventSet positives = b.events({"0.3333333333333333, 2", "0.1000001, -3", "0.1000004, 10",
                                 "?, ?"});
  EventSet negatives = b.events({"7, 7"});
  computeTables(positives, negatives, run);
  const KyRuns xs = inductionRunGroup(run, x, b.layout());
  // 0.1000001 and 0.1000004 share one name: the larger stays.
  ASSERT_EQ(names(xs), (std::vector<std::string>{"0.100000", "0.333333"}));
  EXPECT_EQ(xs.at("0.100000").consequent_, b.complex<Complex>("[x=0.1000004]"));
  EXPECT_EQ(names(inductionRunGroup(run, n, b.layout())),
            (std::vector<std::string>{"-3.000000", "10.000000", "2.000000"}));
}

TEST(InductionFillTest, FirstCoveringRunInNameOrderDecides) {
  ProblemBuilder b;
  std::vector<std::string> many;
  for (int i = 0; i <= 10; ++i) many.push_back("v" + std::to_string(i));
  b.nominal("k", {"on", "off"});
  Attribute* big = b.nominal("big", many);
  Attribute* x = b.continuous("x");
  Attribute* n = b.integer("n");
  b.nominal("other", {"a", "b"});
  KyRuns bigs;
  bigs["2"].cover_ = b.rules({"[k=on]"});
  bigs["10"].cover_ = b.rules({"[k=on]"});
  bigs["3"].cover_ = b.rules({"[k=off]", "[other=b]"});
  EventSet events =
      b.events({"on, ?, 1, 1, a", "off, ?, 1, 1, a", "?, ?, 1, 1, a", "*, ?, 1, 1, b",
                "?, ?, 1, 1, a", "on, v1, 1, 1, a"});
  fillFromInductionRuns(events, big, bigs);
  // Index 10 before 2: the names compare character by character. An
  // unknown value fails a selector on it, "*" satisfies it.
  EXPECT_EQ(values(events, big),
            (std::vector<std::string>{"v10", "v3", "?", "v10", "?", "v1"}));
  EXPECT_FALSE(events[0].hasMetaValues());
  EXPECT_TRUE(events[2].hasMetaValues());

  KyRuns xs;
  xs[toString(1.0 / 3.0)].cover_ = b.rules({"[other=a]"});
  KyRuns ns;
  ns[toString(-7.0)].cover_ = b.rules({"[other=a]"});
  EventSet numeric = b.events({"on, v0, ?, ?, a", "on, v0, ?, ?, b"});
  fillFromInductionRuns(numeric, x, xs);
  fillFromInductionRuns(numeric, n, ns);
  double v = 0.0;
  ASSERT_TRUE(numeric[0].getValue(x, v));
  EXPECT_EQ(v, 0.333333);
  ASSERT_TRUE(numeric[0].getValue(n, v));
  EXPECT_EQ(v, -7.0);
  // Its only special values filled, the event loses the flag; the other
  // stays unknown.
  EXPECT_FALSE(numeric[0].hasMetaValues());
  EXPECT_TRUE(numeric[1].isUnknown(x));
  EXPECT_TRUE(numeric[1].hasMetaValues());
}

TEST_F(InductionTest, FillsFromRulesLearntOnTheSet) {
  const struct {
    const char* name;
    std::vector<std::string> positives;
  } cases[] = {
      {"a heavier", {"p, a, s | 3", "q, b, s | 2", "p, ?, s"}},
      {"b heavier", {"p, a, s | 2", "q, b, s | 3", "p, ?, s"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyRun run;
    EventSet positives = b_.events(c.positives);
    EventSet negatives = b_.events({"p, a, t | 2", "q, b, t | 2"});
    computeTables(positives, negatives, run);
    EXPECT_TRUE(induceUnknownValues(run, positives));
    // Merged before the learning, then filled by the rule [w=p] of v = a.
    EXPECT_EQ(values(positives, v_), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(values(positives, w_), (std::vector<std::string>{"p", "p", "q"}));
    for (const Event& e : positives) EXPECT_FALSE(e.hasMetaValues());
    // Nothing unknown among the negatives: true, not even merged.
    EventSet twice = b_.events({"p, a, t", "p, a, t"});
    EXPECT_TRUE(induceUnknownValues(run, twice));
    EXPECT_EQ(twice.size(), 2u);
  }
  KyRun run;
  EventSet none;
  EXPECT_FALSE(induceUnknownValues(run, none));
}

TEST_F(InductionTest, UnlearntRunsLeaveUnknownValues) {
  KyRun run;
  // v is a in every known positive: its one run has no negative event.
  EventSet positives = b_.events({"p, a, s", "q, a, s", "p, ?, s"});
  // b occurs only among the negatives and is never induced; a, the one
  // candidate, has no positive event here.
  EventSet negatives = b_.events({"p, b, t", "q, b, t", "q, ?, t"});
  computeTables(positives, negatives, run);
  EXPECT_TRUE(induceUnknownValues(run, positives));
  EXPECT_TRUE(induceUnknownValues(run, negatives));
  EXPECT_EQ(values(positives, v_), (std::vector<std::string>{"?", "a", "a"}));
  EXPECT_EQ(values(negatives, v_), (std::vector<std::string>{"b", "?", "b"}));
  EXPECT_TRUE(positives.front().hasMetaValues());
}

TEST_F(InductionTest, IgnoredAttributesAreNeitherInducedNorLearntFrom) {
  KyRun run;
  run.ignore_attributes_.insert(w_);
  // Only w tells a from b among the events with s: ignored, it gives no
  // rule for them, and its own "?" stays.
  EventSet positives = b_.events({"p, a, s | 3", "q, b, s | 2", "p, ?, s", "?, a, t | 5"});
  EventSet negatives = b_.events({"p, a, t"});
  computeTables(positives, negatives, run);
  EXPECT_TRUE(induceUnknownValues(run, positives));
  EXPECT_EQ(values(positives, w_), (std::vector<std::string>{"?", "p", "p", "q"}));
  EXPECT_EQ(values(positives, v_), (std::vector<std::string>{"a", "?", "a", "b"}));
}

TEST(InductionOrderTest, AnAttributeFilledFirstServesTheRulesOfALaterOne) {
  // b is m wherever a is x or z, which is the rule learnt for b = m; c = s
  // tells a = x. The event unknown on a and b (first after the merge)
  // gets x for a by [c=s], then m for b by [a=x,z], as a is filled first
  // (creation order).
  ProblemBuilder builder;
  Attribute* a = builder.nominal("a", {"x", "y", "z"});
  Attribute* b = builder.nominal("b", {"m", "n"});
  builder.nominal("c", {"s", "t"});
  KyRun run;
  EventSet positives =
      builder.events({"x, m, s | 2", "z, m, t | 2", "y, n, t | 2", "?, ?, s"});
  computeTables(positives, EventSet(), run);
  EXPECT_TRUE(induceUnknownValues(run, positives));
  ASSERT_EQ(values(positives, a).front(), "x");
  EXPECT_EQ(values(positives, b).front(), "m");
  EXPECT_FALSE(positives.front().hasMetaValues());
}

// The first `rows` lines of a file.
std::string firstLines(const std::string& name, int rows) {
  std::ifstream in(name);
  std::string text;
  std::string line;
  for (int i = 0; i < rows && std::getline(in, line); ++i) text += line + '\n';
  return text;
}

TEST(InductionProgramTest, TheExampleGivesTheSameReportTwice) {
  // The problem of examples/unknowns.kyrn, every run inducing its unknown
  // values, on the first 120 of its rows (about one value in ten unknown).
  const TempDir dir;
  const std::string data = dir.write("unknowns.data", firstLines("../examples/unknowns.data", 120));
  const std::vector<std::string> args{"../examples/unknowns.kyrn", data};
  std::string first;
  std::string second;
  ASSERT_EQ(runKyrn(args, first), 0);
  ASSERT_EQ(runKyrn(args, second), 0);
  EXPECT_EQ(maskClockAndRuleIds(first), maskClockAndRuleIds(second));
  for (const char* run : {"approve", "reject", "review"}) {
    EXPECT_NE(first.find(std::string("Output_Hypotheses ") + run + "\n"), std::string::npos)
        << run;
  }
  EXPECT_NE(first.find("Total Events                           = 30\n"), std::string::npos);
}

}  // namespace
