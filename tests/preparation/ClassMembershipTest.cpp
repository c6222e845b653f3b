/*
 * Checks which consequents ClassMembership counts each event in, built as a table with one row per
 * event and one column per consequent. An unknown value keeps an event out of a consequent, and an
 * irrelevant one lets it in. A freed attribute drops that attribute's conditions. A consequent
 * built before later attributes still matches the wider events. runConsequents lists the runs'
 * consequents by run name.
 */
#include "preparation/ClassMembership.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// The classes of every event, as a row of 0s and 1s per event.
std::vector<std::string> table(const ClassMembership& m) {
  std::vector<std::string> rows;
  for (size_t e = 0; e < m.eventCount(); ++e) {
    std::string row;
    for (size_t c = 0; c < m.classCount(); ++c) row += m.contains(e, c) ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

TEST(ClassMembershipTest, ConsequentsCoverWithUnknownOutAndIrrelevantIn) {
  ProblemBuilder b;
  Attribute* v = b.nominal("v", {"a", "b"});
  b.nominal("cls", {"x", "y"});
  const Complex x = b.complex<Complex>("[cls=x]");
  const Complex xa = b.complex<Complex>("[cls=x][v=a]");
  const Complex none;  // no layout: every event
  // Rows are "v, cls". For example, "a, ?" is in no class consequent because its class is unknown.
  // "a, *" is in all three because its class is irrelevant. "?, x" is out of [cls=x][v=a] because
  // v is unknown.
  const EventSet events = b.events({"a, x", "b, y", "b, x", "a, ?", "a, *", "?, x"});
  EXPECT_EQ(table(ClassMembership({&x, &xa, &none}, events)),
            (std::vector<std::string>{"111", "001", "101", "001", "111", "101"}));
  // Freed, the condition on v is gone: [cls=x][v=a] acts as [cls=x].
  EXPECT_EQ(table(ClassMembership({&x, &xa}, events, v)),
            (std::vector<std::string>{"11", "00", "11", "00", "11", "11"}));
}

TEST(ClassMembershipTest, AConsequentMadeBeforeLaterAttributesIsWidened) {
  ProblemBuilder b;
  b.nominal("cls", {"x", "y"});
  // The consequent is built while cls is the only attribute, yet it must still match events that
  // also carry n and w.
  const Complex x = b.complex<Complex>("[cls=x]");
  b.continuous("n");
  b.nominal("w", {"p", "q"});
  const EventSet events = b.events({"x, 1, p", "y, 2, q"});
  EXPECT_EQ(table(ClassMembership({&x}, events)), (std::vector<std::string>{"1", "0"}));
}

TEST(ClassMembershipTest, RunConsequentsInNameOrder) {
  ProblemBuilder b;
  b.nominal("cls", {"x", "y"});
  KyRuns runs;
  runs["zeta"] = b.run("[cls=y]", "zeta");
  runs["alpha"] = b.run("[cls=x]", "alpha");
  // alpha is inserted after zeta but comes first, so the order follows the run names rather than
  // insertion.
  const std::vector<const Complex*> consequents = runConsequents(runs);
  ASSERT_EQ(consequents.size(), 2u);
  EXPECT_EQ(consequents[0], &runs.at("alpha").consequent_);
  EXPECT_EQ(consequents[1], &runs.at("zeta").consequent_);
  EXPECT_TRUE(runConsequents(KyRuns()).empty());
}

}  // namespace
