#include "representation/RuleIds.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "representation/Rule.h"

namespace {

// `count` rules made on the calling thread, within `part` when given.
std::vector<Rule> makeRules(int count) { return std::vector<Rule>(static_cast<size_t>(count)); }

std::vector<Rule> makeRulesIn(RuleIdPart part, int count, bool expectFinal) {
  std::vector<Rule> rules;
  std::thread worker([&] {
    EXPECT_EQ(enterRuleIdPart(part), expectFinal);
    EXPECT_TRUE(inRuleIdPart());
    rules = makeRules(count);
    leaveRuleIdPart();
    EXPECT_FALSE(inRuleIdPart());
  });
  worker.join();
  return rules;
}

std::vector<unsigned> finalIds(std::vector<Rule>& rules) {
  std::vector<unsigned> ids;
  for (Rule& rule : rules) {
    rule.renumber();
    ids.push_back(rule.getId());
  }
  return ids;
}

std::vector<unsigned> run(unsigned first, unsigned count) {
  std::vector<unsigned> ids;
  for (unsigned i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

TEST(RuleIdsTest, PartsDoneOutOfOrderGetTheIdsOfTheSequentialOrder) {
  // Sequentially: two rules here, three in the first covering, one here,
  // two in the second covering, one here.
  const unsigned base = Rule().getId() + 1;
  std::vector<Rule> before = makeRules(2);
  const RuleIdPart first = openRuleIdPart();
  const RuleIdPart afterFirst = openRuleIdPart();
  EXPECT_FALSE(enterRuleIdPart(afterFirst));
  std::vector<Rule> between = makeRules(1);
  leaveRuleIdPart();
  const RuleIdPart second = openRuleIdPart();
  const RuleIdPart afterSecond = openRuleIdPart();
  EXPECT_FALSE(enterRuleIdPart(afterSecond));
  std::vector<Rule> after = makeRules(1);
  // The second covering finishes first, in a series of its own; the first
  // is the first open part and numbers finally.
  std::vector<Rule> secondRules = makeRulesIn(second, 2, false);
  std::vector<Rule> firstRules = makeRulesIn(first, 3, true);
  leaveRuleIdPart();

  EXPECT_EQ(finalIds(before), run(base, 2));
  EXPECT_EQ(finalIds(firstRules), run(base + 2, 3));
  EXPECT_EQ(finalIds(between), run(base + 5, 1));
  EXPECT_EQ(finalIds(secondRules), run(base + 6, 2));
  EXPECT_EQ(finalIds(after), run(base + 8, 1));
  // The final numbering goes on from there.
  EXPECT_EQ(Rule().getId(), base + 9);
}

TEST(RuleIdsTest, AFinalIdStaysAndCopiesTakeTheirThreadsNumbering) {
  Rule rule;
  const unsigned id = rule.getId();
  rule.renumber();
  EXPECT_EQ(rule.getId(), id);
  // A copy made on this thread of a rule of a series numbers finally.
  const RuleIdPart blocker = openRuleIdPart();
  const RuleIdPart later = openRuleIdPart();
  std::vector<Rule> inSeries = makeRulesIn(later, 1, false);
  EXPECT_TRUE(enterRuleIdPart(blocker));
  const Rule copy(inSeries.front());
  leaveRuleIdPart();
  EXPECT_EQ(copy.getId(), id + 1);
  EXPECT_EQ(finalIds(inSeries), run(id + 2, 1));
}

}  // namespace
