#include "representation/PreparedRules.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "representation/CompactComplex.h"
#include "representation/Random.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// Prepared rules answer as Event::isCoveredByRule and isCoveredByAnyRule
// do, for whole and compact rules with and without an exception part,
// events with "?", "N/A" and "*" and events of another layout, under all
// four flag pairs; assigned again, they answer for the new rules.
TEST(PreparedRulesTest, AnswersAsTheEvents) {
  ProblemBuilder b;
  b.nominal("a", {"0", "1", "2"});
  b.nominal("z", {"p", "q", "r"});
  b.continuous("x", 0, 10);
  ProblemBuilder other;
  other.nominal("a", {"0", "1", "2"});
  const char* complexes[] = {"[a=1]", "[a=0,1][x<=4]", "[z=p,q][x=2..6]", "", "[x>=5]"};
  const char* exceptions[] = {nullptr, "[z=p]", "[x<=3]", nullptr, "[a=2][z=r]"};
  RuleSet rules;
  for (size_t k = 0; k < 5; ++k) {
    const Complex complex = b.complex<Complex>(complexes[k]);
    if (k == 1 || k == 4) {
      CompactComplex content;
      content.assign(complex);
      rules.push_back(Rule(content));
      ASSERT_TRUE(rules.back().isCompact());
    } else {
      rules.push_back(Rule(complex));
    }
    if (exceptions[k] != nullptr) rules.back().getException() = b.complex<Complex>(exceptions[k]);
  }
  std::vector<Event> events;
  for (const char* text : {"1, p, 5", "1, ?, 3", "0, q, ?", "N/A, r, 7", "*, *, 2", "2, r, *",
                           "0, p, 9", "?, ?, ?"}) {
    events.push_back(b.event(text));
  }
  events.push_back(other.event("1"));
  PreparedRules prepared;
  for (const bool reversed : {false, true}) {
    if (reversed) rules.reverse();
    prepared.assign(rules);
    ASSERT_EQ(prepared.size(), rules.size());
    // The events' own tests restore compact rules: they test copies.
    const RuleSet copies = rules;
    for (const Event& e : events) {
      for (int flags = 0; flags < 4; ++flags) {
        const bool unknown = (flags & 1) != 0;
        const bool irrelevant = (flags & 2) != 0;
        size_t i = 0;
        for (const Rule& rule : copies) {
          EXPECT_EQ(prepared.covers(i++, e, unknown, irrelevant),
                    e.isCoveredByRule(rule, unknown, irrelevant))
              << e.toString(true, true) << " rule " << i << " flags " << flags;
        }
        EXPECT_EQ(prepared.coversAny(e, unknown, irrelevant),
                  e.isCoveredByAnyRule(copies, unknown, irrelevant));
      }
    }
    EXPECT_TRUE(rules.begin()->isCompact() || std::next(rules.begin())->isCompact());
  }
  prepared.assign(RuleSet());
  EXPECT_EQ(prepared.size(), 0u);
  EXPECT_FALSE(prepared.coversAny(events.front(), true, true));
}

}  // namespace
