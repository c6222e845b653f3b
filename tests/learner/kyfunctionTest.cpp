#include "learner/kyfunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "learner/KyRun.h"
#include "learner/ThreadCaches.h"
#include "representation/Random.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/ProblemBuilder.h"

namespace {

// "<values> x<weight>" per event, joined by "; ", significance shown when
// not 1.
std::string describe(const EventSet& events) {
  std::string text;
  for (const Event& e : events) {
    if (!text.empty()) text += "; ";
    text += e.toString(false, false);
    if (e.getWeight() != 1) text += " x" + std::to_string(e.getWeight());
    if (e.getSignificance() != 1.0) text += " s" + toString(e.getSignificance()).substr(0, 4);
  }
  return text;
}

TEST(kyfunctionTest, NumberTexts) {
  EXPECT_EQ(toString(-12), "-12");
  EXPECT_EQ(toString(0), "0");
  EXPECT_EQ(toString(0.5), "0.500000");
  EXPECT_EQ(toString(1e20), "100000000000000000000.000000");
  EXPECT_EQ(toString(std::numeric_limits<double>::max()).size(), 309u + 7u);
}

TEST(kyfunctionTest, RemoveDuplicateRulesKeepsTheLastOfEachGroup) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  RuleSet rules = b.rules({"[color=red]", "[color=green]", "[color=red]", "[color=blue]",
                           "[color=red]"});
  const unsigned lastRed = rules.back().getId();
  removeDuplicateRules(rules);
  ASSERT_EQ(rules.size(), 3u);
  std::vector<std::string> printed;
  for (const Rule& r : rules) {
    std::ostringstream out;
    out << r.getComplex();
    printed.push_back(out.str());
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"[color=green] ", "[color=blue] ", "[color=red] "}));
  EXPECT_EQ(rules.back().getId(), lastRed);

  RuleSet single = b.rules({"[color=red]"});
  const unsigned id = single.front().getId();
  removeDuplicateRules(single);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single.front().getId(), id);
}

// The ids of the rules that comparing every rule with every later one
// keeps: those equal to no later rule.
std::vector<unsigned> keptPairwise(const RuleSet& rules) {
  std::vector<unsigned> kept;
  for (auto rule = rules.begin(); rule != rules.end(); ++rule) {
    if (std::none_of(std::next(rule), rules.end(),
                     [&rule](const Rule& later) { return *rule == later; })) {
      kept.push_back(rule->getId());
    }
  }
  return kept;
}

std::vector<unsigned> ids(const RuleSet& rules) {
  std::vector<unsigned> result;
  for (const Rule& rule : rules) result.push_back(rule.getId());
  return result;
}

// Larger sets are searched by hash: the rules kept, and their order, are
// those of comparing every rule with every later one, whatever the mix of
// repeated complexes, ranges (0.0 and -0.0 compare equal), exception parts
// and rules with a bound that is not a number (equal to no rule).
TEST(kyfunctionTest, RemoveDuplicateRulesByHashKeepsWhatPairwiseKeeps) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  b.continuous("x");
  struct Shape {
    const char* complex;
    const char* exception;  // "" for none
    double lower;           // replaces x's lower bound when not 1.0
  };
  const std::vector<Shape> pool = {
      {"[color=red]", "", 1.0},          {"[color=red]", "[x<=3]", 1.0},
      {"[color=red][x=1..2]", "", 1.0},  {"[x=0..2]", "", 1.0},
      {"[x=0..2]", "", -0.0},            {"[x=0..2]", "", std::nan("")},
      {"[color=green,blue]", "", 1.0},   {"[color=red]", "[x>=5]", 1.0}};
  setRandomSeed(17);
  for (size_t size : {9u, 20u, 200u}) {
    RuleSet rules;
    size_t notANumber = 0;
    for (size_t i = 0; i < size; ++i) {
      const Shape& shape = pool[randomBelow(static_cast<unsigned>(pool.size()))];
      if (std::isnan(shape.lower)) ++notANumber;
      Rule rule = b.rule(shape.complex);
      if (shape.lower != 1.0) rule.getComplex().getRanges()[0].setLower(shape.lower);
      if (*shape.exception != '\0') rule.getException() = b.complex<Complex>(shape.exception);
      rules.push_back(rule);
    }
    const std::vector<unsigned> expected = keptPairwise(rules);
    removeDuplicateRules(rules);
    EXPECT_EQ(ids(rules), expected) << size << " rules";
    if (size == 200u) {
      // Every shape is drawn: six stay once (the two zeros are one), the
      // one with a bound that is not a number as often as it was drawn.
      EXPECT_EQ(rules.size(), 6u + notANumber);
    }
  }
}

// A complex made before its layout grew keeps its shorter vector, which
// equals a longer one that begins with the same bytes (and not the other
// way round): such sets too keep what comparing every pair keeps.
TEST(kyfunctionTest, RemoveDuplicateRulesOverVectorsOfTwoLengths) {
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  RuleSet rules = b.rules({"[color=red]", "[color=green]", "[color=blue]", "[color=red]",
                           "[color=green]"});
  b.nominal("shape", {"a", "b", "c", "d", "e", "f", "g", "h"});
  RuleSet longer = b.rules({"[color=green]", "[color=red]", "[color=blue]", "[color=red]",
                            "[color=blue]"});
  ASSERT_LT(rules.front().getComplex().getBits().getByteCount(),
            longer.front().getComplex().getBits().getByteCount());
  rules.splice(rules.end(), longer);
  const std::vector<unsigned> expected = keptPairwise(rules);
  removeDuplicateRules(rules);
  EXPECT_EQ(ids(rules), expected);
}

class EventsTest : public ::testing::Test {
 protected:
  EventsTest() {
    b_.nominal("color", {"red", "green", "blue"});
    b_.nominal("size", {"s", "l"});
  }

  ProblemBuilder b_;
};

TEST_F(EventsTest, MergingSumsWeightsIntoTheFirstAndOrdersByKey) {
  EventSet events = b_.events({"red, s | 1", "blue, l", "red, s | 2", "red, s | 4 0.5",
                               "red, s | 4", "green, l"});
  events[2].setKey("k");
  mergeIdenticalEvents(events);
  EXPECT_EQ(describe(events), "blue,l; green,l; red,s x4 s0.50; red,s x7");
  // The merged event keeps the first occurrence's number.
  EXPECT_EQ(events[3].getNumber(), 1);
  EXPECT_EQ(events[3].getKey(), "");

  // Nothing merges, yet the set comes back in key order.
  EventSet distinct = b_.events({"red, s", "green, s", "blue, s"});
  mergeIdenticalEvents(distinct);
  EXPECT_EQ(describe(distinct), "blue,s; green,s; red,s");

  EventSet none;
  mergeIdenticalEvents(none);
  EXPECT_TRUE(none.empty());
}

TEST(kyfunctionMergeTest, ValuesEqualToFiveDecimalsMerge) {
  ProblemBuilder b;
  b.continuous("x");
  EventSet events = b.events({"1.000001", "1.000004", "1.5"});
  mergeIdenticalEvents(events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].getWeight(), 2);
  EXPECT_EQ(events[0].getNumber(), 1);
}

// The events in ascending order of their key texts
// (Event::toString(true, true)), of equal texts the first first with the
// weights of the others: what merging must give.
EventSet mergedByKeyTexts(const EventSet& events) {
  std::vector<std::string> keys;
  for (const Event& e : events) keys.push_back(e.toString(true, true));
  std::vector<size_t> order(events.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  EventSet merged;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && keys[order[k]] == keys[order[k - 1]]) {
      merged.back().getWeightRef() += events[order[k]].getWeight();
    } else {
      merged.push_back(events[order[k]]);
    }
  }
  return merged;
}

// Names "v0" .. "v<count - 1>".
std::vector<std::string> manyNames(int count) {
  std::vector<std::string> names;
  for (int k = 0; k < count; ++k) names.push_back("v" + std::to_string(k));
  return names;
}

// Merging gives that order and those weights for random events of every
// kind of value: special values, numbers equal to five decimals, negative
// numbers and both zeros, wide numbers, significances, episodes given for
// all or for some, value names that begin with other names (followed by a
// letter, a blank or a comma), events on two layouts, and a nominal attribute whose
// value bits span more than a word; merged events
// stay as they are.
TEST(kyfunctionMergeTest, MergesInTheOrderOfTheKeyTexts) {
  const double numbers[] = {1.000001, 1.000004, 1.5, -1.5, 0.0, -0.0, 2.0, 10.0, 123456.78901,
                            -0.000001, 1e20};
  // Numbers from 0 to below 10000 whose texts are ten characters, about
  // 1000 (where a text stops beginning with a blank) and at five decimals'
  // rounding, beside one whose text is longer.
  const std::vector<double> edgeNumbers = {0.0,       0.000005,    0.000015,  1.000015,
                                           12.5,      12.500004,   12.500006, 999.99999,
                                           999.999994, 999.999995, 1000.0,    1000.000004,
                                           9999.99999, 9999.999995};
  const std::vector<double> tenCharacterNumbers(edgeNumbers.begin(), edgeNumbers.end() - 1);
  const std::vector<double> mixedNumbers(std::begin(numbers), std::end(numbers));
  const double significances[] = {1.0, 0.5, 0.25, 0.1234567};
  struct Case {
    const char* name;
    std::vector<std::string> names;
    int episodes;  // 0 none, 1 every event, 2 some
    bool twoLayouts;
    const std::vector<double>* numbers = nullptr;  // of x; the mixed ones when null
  };
  const Case cases[] = {
      {"plain names", {"a", "ab", "b", "ba"}, 0, false},
      {"a name and the name with a blank", {"a", "a b", "b"}, 0, false},
      {"a name and the name with a comma", {"a", "a,b", "b"}, 0, false},
      {"episodes", {"a", "ab", "b"}, 1, false},
      {"some episodes", {"a", "b"}, 2, false},
      {"two layouts", {"a", "b"}, 0, true},
      {"names over more than a word of bits", manyNames(70), 0, false},
      {"numbers of ten characters", {"a", "b"}, 0, false, &tenCharacterNumbers},
      {"numbers of ten characters and a longer one", {"a", "b"}, 0, false, &edgeNumbers},
  };
  size_t merges = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProblemBuilder b;
    Attribute* n = b.nominal("n", c.names);
    Attribute* l = b.linear("l", {"lo", "mid", "hi"});
    Attribute* x = b.continuous("x");
    Attribute* i = b.integer("i", -5, 5);
    SelectorPositions other = *b.layout();
    setRandomSeed(77);
    EventSet events;
    for (int k = 0; k < 400; ++k) {
      Event e(c.twoLayouts && k % 3 == 0 ? &other : b.layout());
      e.setValue(n, c.names[randomBelow(static_cast<unsigned>(c.names.size()))]);
      e.setValue(l, std::string(randomBelow(2) == 0 ? "lo" : "hi"));
      const std::vector<double>& xs = c.numbers != nullptr ? *c.numbers : mixedNumbers;
      e.setValue(x, xs[randomBelow(static_cast<unsigned>(xs.size()))]);
      // Without negative numbers, i's texts too are ten characters.
      e.setValue(i, static_cast<double>(randomBelow(3)) - (c.numbers != nullptr ? 0.0 : 1.0));
      switch (randomBelow(12)) {
        case 0: e.setUnknown(n); break;
        case 1: e.setIrrelevant(l); break;
        case 2: e.setNotApplicable(x); break;
        case 3: e.setUnknown(x); break;
        case 4: e.setIrrelevant(i); break;
        case 5:
          if (c.numbers != nullptr) e.setIrrelevant(x);
          break;
        default: break;
      }
      e.setSignificance(significances[randomBelow(4)]);
      e.setWeight(1 + static_cast<int>(randomBelow(3)));
      if (c.episodes == 1 || (c.episodes == 2 && k % 5 == 0)) {
        e.setEpisode(static_cast<int>(randomBelow(12)) - 2);
      }
      e.setNumber(k + 1);
      events.push_back(e);
    }
    const EventSet expected = mergedByKeyTexts(events);
    mergeIdenticalEvents(events);
    ASSERT_EQ(events.size(), expected.size());
    for (size_t k = 0; k < events.size(); ++k) {
      EXPECT_EQ(events[k].getNumber(), expected[k].getNumber()) << k;
      EXPECT_EQ(events[k].getWeight(), expected[k].getWeight()) << k;
    }
    merges += 400 - events.size();
    // Merged events stay as they are; an event beside its twin merges.
    EventSet again = events;
    mergeIdenticalEvents(again);
    ASSERT_EQ(again.size(), events.size());
    for (size_t k = 0; k < events.size(); ++k) {
      EXPECT_EQ(again[k].getNumber(), events[k].getNumber()) << k;
      EXPECT_EQ(again[k].getWeight(), events[k].getWeight()) << k;
    }
    again.insert(again.begin() + 5, again[4]);
    mergeIdenticalEvents(again);
    ASSERT_EQ(again.size(), events.size());
    EXPECT_EQ(again[4].getWeight(), 2 * events[4].getWeight());
  }
  EXPECT_GT(merges, 300u);
}

TEST_F(EventsTest, AmbiguityTreatments) {
  // "red, s" is positive and, with three significances, negative; the two
  // "green, s" positives merge.
  const std::vector<std::string> positiveRows = {"red, s", "green, s", "green, s"};
  const std::vector<std::string> negativeRows = {"red, s | 1 1.0", "red, s | 1 0.5",
                                                 "red, s | 1 0.25", "blue, l"};
  const struct {
    AmbiguityHandling code;
    const char* positives;
    const char* negatives;
  } cases[] = {
      {AMBIGUITY_IGNORE_FOR_LEARNING, "green,s x2", "blue,l; red,s s0.50; red,s"},
      {AMBIGUITY_INCLUDE_IN_POS, "green,s x2; red,s", "blue,l"},
      {AMBIGUITY_INCLUDE_IN_NEG, "green,s x2", "blue,l; red,s s0.25; red,s s0.50; red,s"},
      {AMBIGUITY_DO_NOT_CHECK, "red,s; green,s; green,s",
       "red,s; red,s s0.50; red,s s0.25; blue,l"},
      // One positive of weight 1 against three negatives of weight 1: the
      // negatives win and every positive matching it goes; no merging.
      {AMBIGUITY_INCLUDE_IN_MAJORITY, "green,s; green,s",
       "red,s; red,s s0.50; red,s s0.25; blue,l"},
      {AMBIGUITY_DISPLAY, "red,s; green,s; green,s", "red,s; red,s s0.50; red,s s0.25; blue,l"},
      {6, "green,s x2; red,s", "blue,l; red,s s0.25; red,s s0.50; red,s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    EventSet positives = b_.events(positiveRows);
    EventSet negatives = b_.events(negativeRows);
    KyRun run;
    run.ambiguity_ = c.code;
    testing::internal::CaptureStdout();
    handleAmbiguities(positives, negatives, run);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(describe(positives), c.positives);
    EXPECT_EQ(describe(negatives), c.negatives);
    EXPECT_EQ(printed.empty(), c.code != AMBIGUITY_DISPLAY);
  }
}

TEST_F(EventsTest, IgnoreForLearningTakesOnlyTheFirstMatchingNegative) {
  EventSet positives = b_.events({"red, s", "red, l"});
  EventSet negatives = b_.events({"red, s | 1 0.5", "red, s", "red, l"});
  KyRun run;
  run.ambiguity_ = AMBIGUITY_IGNORE_FOR_LEARNING;
  handleAmbiguities(positives, negatives, run);
  EXPECT_EQ(describe(positives), "");
  EXPECT_EQ(describe(negatives), "red,s");
}

TEST(kyfunctionAmbiguityTest, UnknownAndInapplicableValuesMeetOnlyTheirLike) {
  // Two events differing on one attribute; "*" stands for any value, "?"
  // and "N/A" only for themselves.
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  b.continuous("x");
  const struct {
    const char* a;
    const char* b;
    bool ambiguous;
  } cases[] = {
      {"red, 1", "red, 1", true},      {"red, 1", "green, 1", false},
      {"red, 1", "?, 1", false},       {"?, 1", "?, 1", true},
      {"red, 1", "N/A, 1", false},     {"N/A, 1", "N/A, 1", true},
      {"?, 1", "N/A, 1", false},       {"red, 1", "*, 1", true},
      {"?, 1", "*, 1", true},          {"N/A, 1", "*, 1", true},
      {"*, 1", "*, 1", true},          {"red, 1", "red, 2", false},
      {"red, 1", "red, ?", false},     {"red, ?", "red, ?", true},
      {"red, 1", "red, N/A", false},   {"red, N/A", "red, N/A", true},
      {"red, ?", "red, N/A", false},   {"red, 1", "red, *", true},
      {"red, ?", "red, *", true},      {"red, N/A", "red, *", true},
      {"?, ?", "red, 1", false},       {"*, *", "red, 1", true},
      {"*, 2", "red, 1", false},       {"green, *", "red, 1", false},
      {"?, 1", "?, 2", false},         {"?, *", "*, 1", true},
  };
  for (const auto& c : cases) {
    const Event a = b.event(c.a);
    const Event other = b.event(c.b);
    EXPECT_EQ(isAmbiguousPair(a, other), c.ambiguous) << c.a << " ~ " << c.b;
    EXPECT_EQ(isAmbiguousPair(other, a), c.ambiguous) << c.b << " ~ " << c.a;
  }
}

TEST_F(EventsTest, AmbiguousEventsWithSpecialValuesAreMetInOrder) {
  // An event with "*" matches wherever the other's value is known and
  // shared, one with "?" only another "?" there; the first match in the
  // negatives' order is the one taken, whether or not it holds meta
  // values.
  const struct {
    std::vector<std::string> positives, negatives;
    AmbiguityHandling code;
    const char* keptPositives;
    const char* keptNegatives;
  } cases[] = {
      {{"red, s"}, {"red, ?", "red, s", "blue, s"}, AMBIGUITY_IGNORE_FOR_LEARNING, "",
       "blue,s; red,?"},
      // Merging puts "*, s" first.
      {{"red, s"}, {"blue, s", "red, s", "*, s"}, AMBIGUITY_IGNORE_FOR_LEARNING, "",
       "blue,s; red,s"},
      {{"red, s", "?, l"}, {"red, l", "red, s", "green, s"}, AMBIGUITY_INCLUDE_IN_POS,
       "?,l; red,s", "green,s; red,l"},
      {{"red, s", "?, l", "*, l"}, {"red, l", "?, l", "red, s", "green, s"},
       AMBIGUITY_INCLUDE_IN_POS, "*,l; ?,l; red,s", "green,s"},
      {{"?, l", "red, s"}, {"red, l", "green, s"}, AMBIGUITY_INCLUDE_IN_NEG, "?,l; red,s",
       "green,s; red,l"},
      {{"?, l", "red, s"}, {"?, l", "green, s"}, AMBIGUITY_INCLUDE_IN_NEG, "red,s",
       "?,l; green,s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keptNegatives);
    EventSet positives = b_.events(c.positives);
    EventSet negatives = b_.events(c.negatives);
    KyRun run;
    run.ambiguity_ = c.code;
    handleAmbiguities(positives, negatives, run);
    EXPECT_EQ(describe(positives), c.keptPositives);
    EXPECT_EQ(describe(negatives), c.keptNegatives);
  }
}

// The treatment of ambiguities spelled out: every positive in turn against
// every negative still there, in order.
void ambiguitiesOneByOne(EventSet& positives, EventSet& negatives, AmbiguityHandling code) {
  mergeIdenticalEvents(positives);
  mergeIdenticalEvents(negatives);
  for (size_t i = 0; i < positives.size();) {
    bool positiveRemoved = false;
    for (size_t j = 0; j < negatives.size();) {
      if (!isAmbiguousPair(positives[i], negatives[j])) {
        ++j;
        continue;
      }
      if (code == AMBIGUITY_INCLUDE_IN_POS) {
        negatives.erase(negatives.begin() + static_cast<std::ptrdiff_t>(j));
        continue;
      }
      if (code == AMBIGUITY_IGNORE_FOR_LEARNING) {
        negatives.erase(negatives.begin() + static_cast<std::ptrdiff_t>(j));
      }
      positives.erase(positives.begin() + static_cast<std::ptrdiff_t>(i));
      positiveRemoved = true;
      break;
    }
    if (!positiveRemoved) ++i;
  }
}

TEST(kyfunctionAmbiguityTest, ManyEventsAsWhenComparedOneByOne) {
  // Small domains, repeated values, special values and a continuous
  // attribute (with both zeros), so that many pairs match.
  ProblemBuilder b;
  b.nominal("color", {"red", "green", "blue"});
  b.linear("size", {"s", "m", "l"});
  b.continuous("x");
  const char* const colors[] = {"red", "green", "blue", "?", "*", "N/A"};
  const char* const sizes[] = {"s", "m", "l", "?"};
  const char* const numbers[] = {"0", "-0", "1.5", "2", "?", "*"};
  std::vector<std::string> rows;
  unsigned state = 12345;
  auto draw = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int i = 0; i < 300; ++i) {
    const bool special = draw(4) == 0;
    rows.push_back(std::string(colors[draw(special ? 6 : 3)]) + ", " +
                   sizes[draw(special ? 4 : 3)] + ", " + numbers[draw(special ? 6 : 4)] +
                   " | 1 " + (draw(3) == 0 ? "0.5" : "1"));
  }
  const std::vector<std::string> positiveRows(rows.begin(), rows.begin() + 120);
  const std::vector<std::string> negativeRows(rows.begin() + 120, rows.end());
  for (AmbiguityHandling code :
       {AMBIGUITY_INCLUDE_IN_POS, AMBIGUITY_INCLUDE_IN_NEG, AMBIGUITY_IGNORE_FOR_LEARNING}) {
    SCOPED_TRACE(static_cast<int>(code));
    EventSet positives = b.events(positiveRows);
    EventSet negatives = b.events(negativeRows);
    EventSet expectedPositives = positives;
    EventSet expectedNegatives = negatives;
    ambiguitiesOneByOne(expectedPositives, expectedNegatives, code);
    KyRun run;
    run.ambiguity_ = code;
    handleAmbiguities(positives, negatives, run);
    EXPECT_EQ(describe(positives), describe(expectedPositives));
    EXPECT_EQ(describe(negatives), describe(expectedNegatives));
    // The treatment does change the sets.
    EXPECT_LT(expectedPositives.size() + expectedNegatives.size(), rows.size());
  }
  // Treated again with the positives in another order, the sets come back
  // as the first treatment left them, for every code that merges them.
  for (AmbiguityHandling code = 0; code <= 6; ++code) {
    SCOPED_TRACE(static_cast<int>(code));
    KyRun run;
    run.ambiguity_ = code;
    const bool repeats = handleAmbiguitiesMerges(run);
    EXPECT_EQ(repeats, code != AMBIGUITY_DO_NOT_CHECK && code != AMBIGUITY_INCLUDE_IN_MAJORITY &&
                           code != AMBIGUITY_DISPLAY);
    if (!repeats) continue;
    EventSet positives = b.events(positiveRows);
    EventSet negatives = b.events(negativeRows);
    handleAmbiguities(positives, negatives, run);
    const std::string left = describe(positives) + " / " + describe(negatives);
    std::reverse(positives.begin(), positives.end());
    std::rotate(positives.begin(), positives.begin() + positives.size() / 3, positives.end());
    handleAmbiguities(positives, negatives, run);
    EXPECT_EQ(describe(positives) + " / " + describe(negatives), left);
  }
}

TEST_F(EventsTest, MajorityTiesGoToThePositives) {
  {
    EventSet positives = b_.events({"red, s | 2", "blue, s"});
    EventSet negatives = b_.events({"red, s", "red, s | 1 0.5", "blue, l"});
    resolveAmbiguitiesByMajority(positives, negatives);
    EXPECT_EQ(describe(positives), "red,s x2; blue,s");
    EXPECT_EQ(describe(negatives), "blue,l");
  }
  {
    EventSet positives = b_.events({"red, s | 2", "blue, s", "red, s"});
    EventSet negatives = b_.events({"red, s | 5", "blue, l"});
    resolveAmbiguitiesByMajority(positives, negatives);
    EXPECT_EQ(describe(positives), "blue,s");
    EXPECT_EQ(describe(negatives), "red,s x5; blue,l");
  }
  {
    // An unknown colour or size counts on neither side; "*" counts with
    // every colour: "red, s" wins 4 to 3, "*, s" 8 to 1.
    EventSet positives = b_.events({"red, s", "?, s | 4", "*, s | 3"});
    EventSet negatives = b_.events({"red, s | 3", "red, ? | 9", "green, s"});
    resolveAmbiguitiesByMajority(positives, negatives);
    EXPECT_EQ(describe(positives), "red,s; ?,s x4; *,s x3");
    EXPECT_EQ(describe(negatives), "red,? x9");
  }
}

TEST_F(EventsTest, DisplayListsEveryPairAndChangesNothing) {
  // "red, ?" and "?, l" can be told apart from both positives.
  const EventSet positives = b_.events({"red, s", "blue, l"});
  const EventSet negatives =
      b_.events({"green, s", "red, ?", "red, s | 1 0.5", "?, l", "red, s | 3"});
  std::ostringstream out;
  displayAmbiguities(positives, negatives, out);
  EXPECT_EQ(out.str(),
            "(#\n"
            "Detected ambuguities:\n"
            "red, s,     1, 1, 1  : \n"
            "    red, s,     1, 0.5, 3\n"
            "    red, s,     3, 1, 5\n"
            "Total: 2 ambiguities.\n"
            "#)\n");

  std::ostringstream quiet;
  displayAmbiguities(b_.events({"blue, l"}), negatives, quiet);
  EXPECT_EQ(quiet.str(), "");
}

TEST(kyfunctionValueTest, ValueTablesCountWeightsPerValue) {
  ProblemBuilder b;
  Attribute* letter = b.nominal("letter", {"a", "b", "c"});
  Attribute* x = b.continuous("x");
  const EventSet positives = b.events({"a, 1.5", "a, 1.5 | 2", "b, ?"});
  const EventSet negatives = b.events({"c, 2.0 | 3"});
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  unsigned P = 99;
  unsigned N = 99;
  EXPECT_TRUE(computeValueDistributions(positives, negatives, discrete, numeric, P, N));
  EXPECT_EQ(P, 4u);
  EXPECT_EQ(N, 3u);
  EXPECT_EQ(discrete.at(letter),
            (std::vector<WeightPair>{{3, 0}, {1, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}}));
  // x: "?" counts in its three-entry vector, ordinary values in the numeric
  // table, keyed by value.
  EXPECT_EQ(discrete.at(x), (std::vector<WeightPair>{{1, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(numeric.at(x), (std::map<double, WeightPair>{{1.5, {3, 0}}, {2.0, {0, 3}}}));
  EXPECT_EQ(numeric.size(), 1u);
}

// The reference numeric tables of `attrs`: each event's ordinary value
// added to its table as met, positives first.
NumericValueDistribution numericTablesAsMet(const EventSet& positives, const EventSet& negatives,
                                            std::initializer_list<Attribute*> attrs) {
  NumericValueDistribution tables;
  for (const EventSet* events : {&positives, &negatives}) {
    for (const Event& e : *events) {
      for (Attribute* attr : attrs) {
        double value = 0;
        if (e.isIrrelevant(attr)) continue;
        e.getValue(attr, value);
        WeightPair& pair = tables[attr][value];
        (events == &positives ? pair.first : pair.second) += static_cast<unsigned>(e.getWeight());
      }
    }
  }
  return tables;
}

// The numeric tables of many events are those of adding each event's value
// to its table as met: one entry per distinct value (both zeros as one,
// under the zero met first), the weights of the positives and negatives
// holding it; an attribute whose values are all special has no table.
TEST(kyfunctionValueTest, NumericTablesSumEveryValue) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  Attribute* i = b.integer("i", -5, 5);
  Attribute* special = b.continuous("s");
  const double values[] = {0.0, -0.0, 1.5, -2.25, 3.0, 1e-300, 7.5, 1.5000000001};
  setRandomSeed(21);
  EventSet positives;
  EventSet negatives;
  for (int k = 0; k < 300; ++k) {
    Event e(b.layout());
    // The first positive holds -0, the last negative 0.
    e.setValue(x, k == 1 ? -0.0 : k == 297 ? 0.0 : values[randomBelow(8)]);
    e.setValue(i, static_cast<double>(randomBelow(11)) - 5.0);
    e.setUnknown(special);
    if (k % 7 == 0) e.setIrrelevant(x);
    e.setWeight(1 + static_cast<int>(randomBelow(4)));
    (k % 3 == 0 ? negatives : positives).push_back(e);
  }
  const NumericValueDistribution expected = numericTablesAsMet(positives, negatives, {x, i});
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  unsigned P = 0;
  unsigned N = 0;
  computeValueDistributions(positives, negatives, discrete, numeric, P, N);
  EXPECT_EQ(numeric, expected);
  EXPECT_EQ(numeric.count(special), 0u);
  // The key of zero is the sign met first.
  ASSERT_EQ(numeric.at(x).count(0.0), 1u);
  EXPECT_TRUE(std::signbit(numeric.at(x).find(0.0)->first));

  // Tables made again in the storage of tables given back (to the
  // thread's caches, allocating nothing), and copies made so over tables
  // that held other values, are the same.
  ThreadCaches caches;
  const ThreadCachesInUse inUse(&caches);
  NumericValueDistribution copy = numericTablesAsMet(negatives, positives, {i});
  unsigned attempts;
  {
    const FailingAllocations noMemory;
    giveBackNumericTables(numeric);
    attempts = noMemory.attempts();
  }
  EXPECT_EQ(attempts, 0u);
  EXPECT_TRUE(numeric.empty());
  EXPECT_GT(caches.entryCount(), 0u);
  computeValueDistributions(positives, negatives, discrete, numeric, P, N);
  EXPECT_EQ(numeric, expected);
  EXPECT_TRUE(std::signbit(numeric.at(x).find(0.0)->first));
  copyNumericTables(numeric, copy);
  EXPECT_EQ(copy, expected);
  EXPECT_TRUE(std::signbit(copy.at(x).find(0.0)->first));
}

// A value that is not a number compares with no other: the tables are
// still those of adding each value as met.
TEST(kyfunctionValueTest, NumericTablesWithNotANumberAreThoseOfAddingAsMet) {
  ProblemBuilder b;
  Attribute* x = b.continuous("x");
  const double nan = std::nan("");
  const double values[] = {2.0, nan, 1.0, 3.0, nan, 1.0, -0.0, 0.0};
  EventSet positives;
  EventSet negatives;
  for (size_t k = 0; k < sizeof values / sizeof values[0]; ++k) {
    Event e(b.layout());
    e.setValue(x, values[k]);
    e.setWeight(static_cast<int>(k) + 1);
    (k % 2 == 0 ? positives : negatives).push_back(e);
  }
  const std::map<double, WeightPair> expected = numericTablesAsMet(positives, negatives, {x})[x];
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  unsigned P = 0;
  unsigned N = 0;
  computeValueDistributions(positives, negatives, discrete, numeric, P, N);
  EXPECT_EQ(P, 16u);
  EXPECT_EQ(N, 20u);
  ASSERT_EQ(numeric.count(x), 1u);
  const std::map<double, WeightPair>& table = numeric.at(x);
  ASSERT_EQ(table.size(), expected.size());
  auto want = expected.begin();
  for (const auto& entry : table) {
    EXPECT_TRUE(entry.first == want->first ||
                (std::isnan(entry.first) && std::isnan(want->first)));
    EXPECT_EQ(entry.second, want->second);
    ++want;
  }
  EXPECT_EQ(discrete.at(x), (std::vector<WeightPair>{{0, 0}, {0, 0}, {0, 0}}));
}

TEST(kyfunctionValueTest, SpecialValuesHaveTheirOwnEntries) {
  ProblemBuilder b;
  Attribute* letter = b.nominal("letter", {"a", "b"});
  Attribute* x = b.integer("x");
  const EventSet positives = b.events({"?, N/A", "N/A, *", "* , 3 | 5"});
  const EventSet negatives = b.events({"a, ? | 2"});
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  unsigned P = 0;
  unsigned N = 0;
  computeValueDistributions(positives, negatives, discrete, numeric, P, N);
  EXPECT_EQ(P, 7u);
  EXPECT_EQ(N, 2u);
  EXPECT_EQ(discrete.at(letter),
            (std::vector<WeightPair>{{0, 2}, {0, 0}, {1, 0}, {1, 0}, {5, 0}}));
  EXPECT_EQ(discrete.at(x), (std::vector<WeightPair>{{0, 2}, {1, 0}, {1, 0}}));
  EXPECT_EQ(numeric.at(x), (std::map<double, WeightPair>{{3.0, {5, 0}}}));

  // Without positives there is no layout to build from: empty tables.
  computeValueDistributions(EventSet(), negatives, discrete, numeric, P, N);
  EXPECT_TRUE(discrete.empty());
  EXPECT_TRUE(numeric.empty());
  EXPECT_EQ(P, 0u);
  EXPECT_EQ(N, 2u);
}

// The discrete tables of the attributes `attrs` counted bit by bit: "?"
// when the unknown bit is set, else "N/A" for no value bit, "*" for every
// one, otherwise each set value bit; positives and negatives as given.
ValueDistribution discreteTablesBitByBit(const EventSet& positives, const EventSet& negatives,
                                         const std::vector<Attribute*>& attrs,
                                         const SelectorPositions& layout) {
  ValueDistribution tables;
  for (Attribute* attr : attrs) {
    const SelectorPosition& p = layout.at(attr);
    const unsigned size = p.lastBit - p.firstBit;
    std::vector<WeightPair>& table = tables[attr];
    table.assign(size + 3, WeightPair(0, 0));
    for (const EventSet* events : {&positives, &negatives}) {
      for (const Event& e : *events) {
        const unsigned weight = static_cast<unsigned>(e.getWeight());
        auto add = [&](unsigned k) {
          (events == &positives ? table[k].first : table[k].second) += weight;
        };
        unsigned set = 0;
        for (unsigned k = 0; k < size; ++k) set += e.getBits().getBit(p.firstBit + k) ? 1 : 0;
        if (e.getBits().getBit(p.lastBit)) {
          add(size);
        } else if (set == 0) {
          add(size + 1);
        } else if (set == size) {
          add(size + 2);
        } else {
          for (unsigned k = 0; k < size; ++k) {
            if (e.getBits().getBit(p.firstBit + k)) add(k);
          }
        }
      }
    }
  }
  return tables;
}

// Blocks of every width, crossing word boundaries and wider than a word,
// counted and then lessened by covered positives, give the tables of
// reading each bit: single and double values, "?", "N/A", "*", weights 1-4.
TEST(kyfunctionValueTest, DiscreteTablesOfWideAndWordCrossingBlocks) {
  ProblemBuilder b;
  std::vector<Attribute*> attrs;
  for (unsigned size : {3u, 50u, 30u, 64u, 70u, 2u, 63u}) {
    attrs.push_back(
        b.nominal("a" + std::to_string(attrs.size()), manyNames(static_cast<int>(size))));
  }
  setRandomSeed(33);
  EventSet positives;
  EventSet negatives;
  for (int k = 0; k < 400; ++k) {
    Event e(b.layout());
    for (Attribute* attr : attrs) {
      const SelectorPosition& p = b.layout()->at(attr);
      const unsigned size = p.lastBit - p.firstBit;
      const unsigned pick = randomBelow(size + 5);
      if (pick < size) {
        e.setValueIndex(attr, pick);
      } else if (pick == size) {
        e.setUnknown(attr);
      } else if (pick == size + 1) {
        e.setNotApplicable(attr);
      } else if (pick == size + 2) {
        e.setIrrelevant(attr);
      } else {
        // Two values.
        e.setValueIndex(attr, randomBelow(size));
        e.getBits().setBit(p.firstBit + randomBelow(size));
      }
    }
    e.setWeight(1 + static_cast<int>(randomBelow(4)));
    (k % 3 == 0 ? negatives : positives).push_back(e);
  }
  ValueDistribution discrete;
  NumericValueDistribution numeric;
  unsigned P = 0;
  unsigned N = 0;
  computeValueDistributions(positives, negatives, discrete, numeric, P, N);
  ValueDistribution expected = discreteTablesBitByBit(positives, negatives, attrs, *b.layout());
  EXPECT_EQ(discrete, expected);
  EXPECT_TRUE(numeric.empty());

  // Every other positive covered, some of them twice: their weights leave
  // the positive halves, which stop at zero.
  std::vector<const Event*> covered;
  for (size_t k = 0; k < positives.size(); k += 2) covered.push_back(&positives[k]);
  for (size_t k = 0; k < positives.size(); k += 10) covered.push_back(&positives[k]);
  removeCoveredPositives(covered, discrete, numeric);
  for (const Event* event : covered) {
    EventSet one;
    one.push_back(*event);
    const ValueDistribution own = discreteTablesBitByBit(one, EventSet(), attrs, *b.layout());
    for (Attribute* attr : attrs) {
      std::vector<WeightPair>& table = expected[attr];
      for (size_t k = 0; k < table.size(); ++k) {
        const unsigned amount = own.at(attr)[k].first;
        table[k].first = table[k].first > amount ? table[k].first - amount : 0u;
      }
    }
  }
  EXPECT_EQ(discrete, expected);
}

TEST(kyfunctionValueTest, TablesAreOrderedByCreationNotAddress) {
  Domain domain(DOMAIN_NOMINAL, "ab");
  domain.addValue("a");
  domain.addValue("b");
  // The attribute created first lives at the higher address.
  std::optional<Attribute> slots[2];
  slots[1].emplace(&domain, "first", 1, 0.5);
  slots[0].emplace(&domain, "second", 1, 0.5);
  Attribute* first = &*slots[1];
  Attribute* second = &*slots[0];
  ASSERT_LT(static_cast<void*>(second), static_cast<void*>(first));
  SelectorPositions layout;
  layout.add(first);
  layout.add(second);
  EventSet positives;
  positives.emplace_back(&layout);
  positives.back().setValue(first, std::string("a"));
  positives.back().setValue(second, std::string("b"));

  ValueDistribution discrete;
  NumericValueDistribution numeric;
  unsigned P = 0;
  unsigned N = 0;
  computeValueDistributions(positives, EventSet(), discrete, numeric, P, N);
  ASSERT_EQ(discrete.size(), 2u);
  EXPECT_EQ(discrete.begin()->first, first);
  EXPECT_EQ(discrete.begin()->second[0], WeightPair(1, 0));
  EXPECT_EQ(std::next(discrete.begin())->first, second);
  EXPECT_EQ(std::next(discrete.begin())->second[1], WeightPair(1, 0));
}

// A weather problem: outlook, windy and temp before the class attribute,
// and the run learning class = yes.
class SplitTest : public ::testing::Test {
 protected:
  SplitTest() {
    outlook_ = b_.nominal("outlook", {"sunny", "rain"});
    windy_ = b_.nominal("windy", {"no", "yes", "gusty"});
    temp_ = b_.continuous("temp");
    class_ = b_.nominal("class", {"yes", "no"});
    run_ = b_.run("[class=yes]");
  }

  // The event's bits, bit 0 first.
  static std::string bits(const Event& e) {
    std::string text;
    for (unsigned i = 0; i < e.getBits().getSize(); ++i) text += e.getBits().getBit(i) ? '1' : '0';
    return text;
  }

  // The events' values without the run's layout in mind.
  static std::vector<std::string> rows(const EventSet& events) {
    std::vector<std::string> result;
    for (const Event& e : events) result.push_back(e.toString(false, false));
    return result;
  }

  ProblemBuilder b_;
  Attribute* outlook_;
  Attribute* windy_;
  Attribute* temp_;
  Attribute* class_;
  KyRun run_;
};

TEST_F(SplitTest, SplitsByTheConsequentOnTheRunsLayout) {
  EventSet positives;
  EventSet negatives;
  ASSERT_TRUE(b_.split({"sunny, no, 20, yes", "rain, yes, 10, no", "sunny, gusty, 15, ?",
                        "rain, no, 12, N/A", "rain, no, 13, *", "rain, gusty, 30, yes"},
                       run_, positives, negatives));
  EXPECT_EQ(run_.output_attributes_, AttributeSet{class_});
  EXPECT_EQ(rows(positives), (std::vector<std::string>{"sunny,no,  20.00000",
                                                       "rain,gusty,  30.00000"}));
  EXPECT_EQ(rows(negatives), std::vector<std::string>{"rain,yes,  10.00000"});
  // The class attribute is gone from the run's layout and from the events.
  ASSERT_EQ(run_.selector_positions_.size(), 3u);
  EXPECT_EQ(run_.selector_positions_.count(class_), 0u);
  EXPECT_EQ(run_.selector_positions_.getBitCount(), 3u + 4u);
  for (const Event& e : positives) {
    EXPECT_EQ(e.getSelectorPositions(), &run_.selector_positions_);
    EXPECT_EQ(e.getBits().getSize(), 7u);
    EXPECT_EQ(e.getRanges().size(), 1u);
  }
  // The copies keep their event-table columns.
  EXPECT_EQ(positives[1].getNumber(), 6);
}

TEST_F(SplitTest, IgnoredEventsAndTheModelFilter) {
  run_.ignore_events_ = b_.rules({"[windy=gusty]"});
  run_.model_ = b_.complex<Complex>("[outlook=sunny]");
  EventSet positives;
  EventSet negatives;
  EXPECT_TRUE(b_.split({"sunny, no, 20, yes", "sunny, gusty, 15, yes", "rain, no, 12, no",
                        "sunny, yes, 11, no", "sunny, ?, 11, no"},
                       run_, positives, negatives));
  EXPECT_EQ(rows(positives), std::vector<std::string>{"sunny,no,  20.00000"});
  // An unknown windy is not covered by the ignore rule.
  EXPECT_EQ(rows(negatives), (std::vector<std::string>{"sunny,yes,  11.00000",
                                                       "sunny,?,  11.00000"}));

  // A model without selectors restricts nothing.
  run_.model_ = b_.complex<Complex>("");
  run_.ignore_events_.clear();
  EXPECT_TRUE(b_.split({"sunny, no, 20, yes", "rain, no, 12, no"}, run_, positives, negatives));
  EXPECT_EQ(positives.size() + negatives.size(), 2u);
}

// Events without a specific class value are left out, whether they are
// laid out on the layout of the first event or on another one.
TEST_F(SplitTest, EventsWithoutAClassValueAreLeftOutOnEveryLayout) {
  EventSet events = b_.events({"sunny, no, 1, yes", "rain, no, 2, ?", "sunny, yes, 3, no",
                               "rain, yes, 4, *", "sunny, gusty, 5, N/A", "rain, no, 6, yes",
                               "sunny, no, 7, ?", "rain, gusty, 8, no"});
  SelectorPositions other = *b_.layout();
  for (size_t i = 4; i < events.size(); ++i) events[i].setSelectorPositions(&other);
  EventSet positives;
  EventSet negatives;
  ASSERT_TRUE(splitEventsForRun(events, positives, negatives, run_));
  EXPECT_EQ(rows(positives), (std::vector<std::string>{"sunny,no,   1.00000",
                                                       "rain,no,   6.00000"}));
  EXPECT_EQ(rows(negatives), (std::vector<std::string>{"sunny,yes,   3.00000",
                                                       "rain,gusty,   8.00000"}));
}

TEST_F(SplitTest, EmptyInputOrOneSidedSplitsReturnFalse) {
  EventSet positives = b_.events({"sunny, no, 1, yes"});
  EventSet negatives;
  EXPECT_FALSE(splitEventsForRun(EventSet(), positives, negatives, run_));
  EXPECT_EQ(positives.size(), 1u);  // untouched, not even emptied
  EXPECT_TRUE(run_.output_attributes_.empty());

  EXPECT_FALSE(b_.split({"sunny, no, 20, yes", "rain, gusty, 30, yes"}, run_, positives,
                        negatives));
  EXPECT_EQ(positives.size(), 2u);
  EXPECT_TRUE(negatives.empty());
}

TEST_F(SplitTest, RemovingAMiddleAttributeShiftsTheLaterBlocks) {
  ProblemBuilder b;
  b.nominal("a", {"a0", "a1"});
  Attribute* middle = b.nominal("m", {"m0", "m1", "m2"});
  Attribute* last = b.nominal("z", {"z0", "z1"});
  b.nominal("class", {"yes", "no"});
  KyRun run = b.run("[class=yes]");
  EventSet positives;
  EventSet negatives;
  ASSERT_TRUE(b.split({"a0, m1, z1, yes", "a1, m2, z0, no"}, run, positives, negatives));
  // Blocks of 3, 4 and 3 bits, value bits first, bit 0 leftmost.
  EXPECT_EQ(bits(positives[0]), "100" "0100" "010");

  KyRun untouched = run;
  untouched.output_attributes_.clear();
  EXPECT_FALSE(removeIgnoredAttributes(positives, negatives, untouched));
  EXPECT_EQ(positives[0].getBits().getSize(), 10u);

  run.ignore_attributes_.insert(middle);
  EXPECT_TRUE(removeIgnoredAttributes(positives, negatives, run));
  EXPECT_EQ(run.selector_positions_.size(), 2u);
  EXPECT_EQ(run.selector_positions_.at(last).firstBit, 3u);
  EXPECT_EQ(run.selector_positions_.at(last).lastBit, 5u);
  EXPECT_EQ(bits(positives[0]), "100" "010");
  EXPECT_EQ(bits(negatives[0]), "010" "100");
  EXPECT_EQ(positives[0].toString(false, false), "a0,z1");

  // Ignoring by name works the same way.
  run.ignore_attributes_.clear();
  run.ignore_names_.insert("a");
  EXPECT_TRUE(removeIgnoredAttributes(positives, negatives, run));
  EXPECT_EQ(positives[0].toString(false, false), "z1");
  EXPECT_EQ(bits(negatives[0]), "100");
}

TEST_F(SplitTest, WideningARuleBackRestoresItsCoverage) {
  // The rule was learnt on a layout without outlook and class.
  SelectorPositions narrow;
  narrow.add(windy_);
  narrow.add(temp_);
  Complex learnt(&narrow);
  learnt.clearSelector(windy_);
  learnt.addValue(windy_, std::string("no"));
  learnt.addValueRange(temp_, 10.0, 25.0);
  RuleSet rules;
  rules.push_back(Rule(learnt));
  run_.output_attributes_ = {class_};

  ASSERT_TRUE(restoreRuleSetAttributes(rules, run_, &narrow, b_.layout()));
  const Rule& widened = rules.front();
  EXPECT_EQ(widened.getComplex().getSelectorPositions(), b_.layout());
  for (const char* row : {"sunny, no, 20, yes", "rain, no, 10, no", "?, no, 25, *"}) {
    EXPECT_TRUE(b_.event(row).isCoveredByRule(widened, false, false)) << row;
  }
  for (const char* row : {"sunny, yes, 20, yes", "rain, no, 26, no"}) {
    EXPECT_FALSE(b_.event(row).isCoveredByRule(widened, false, false)) << row;
  }
  std::ostringstream out;
  out << widened.getComplex();
  EXPECT_EQ(out.str(), "[windy=no] [temp=10..25] ");
  // outlook joins the ignored attributes; the class attribute does not.
  EXPECT_EQ(run_.ignore_attributes_, AttributeSet{outlook_});
}

TEST_F(SplitTest, WideningCarriesTheExceptionPart) {
  SelectorPositions narrow;
  narrow.add(windy_);
  Rule rule{Complex(&narrow)};
  ComplexException exception;
  exception.setSelectorPositions(&narrow);
  exception.clearSelector(windy_);
  exception.addValue(windy_, std::string("gusty"));
  rule.getException() = exception;
  RuleSet rules;
  rules.push_back(rule);
  ASSERT_TRUE(restoreRuleSetAttributes(rules, run_, &narrow, b_.layout()));
  const Rule& widened = rules.front();
  EXPECT_EQ(widened.getException().getSelectorPositions(), b_.layout());
  EXPECT_TRUE(b_.event("rain, no, 3, yes").isCoveredByRule(widened, false, false));
  EXPECT_FALSE(b_.event("rain, gusty, 3, yes").isCoveredByRule(widened, false, false));
}

TEST_F(SplitTest, WideningRefusals) {
  RuleSet rules = b_.rules({"[windy=no]"});
  const RuleSet before = rules;
  EXPECT_FALSE(restoreRuleSetAttributes(rules, run_, nullptr, b_.layout()));
  EXPECT_FALSE(restoreRuleSetAttributes(rules, run_, b_.layout(), nullptr));
  RuleSet none;
  EXPECT_FALSE(restoreRuleSetAttributes(none, run_, b_.layout(), b_.layout()));

  // Equal layouts: nothing inserted, no attribute ignored, layout attached.
  EXPECT_TRUE(restoreRuleSetAttributes(rules, run_, b_.layout(), b_.layout()));
  EXPECT_TRUE(rules.front() == before.front());
  EXPECT_TRUE(run_.ignore_attributes_.empty());

  // A rule layout holding another attribute named like one of the full
  // layout's does not belong to it: refused, nothing changed.
  Domain other(DOMAIN_NOMINAL, "windy2");
  other.addValue("no");
  other.addValue("yes");
  Attribute impostor(&other, "windy", 1, 0.5);
  SelectorPositions foreign;
  foreign.add(&impostor);
  Complex c(&foreign);
  c.addValue(&impostor, std::string("no"));
  RuleSet foreignRules;
  foreignRules.push_back(Rule(c));
  const BitVector bits = foreignRules.front().getComplex().getBits();
  EXPECT_FALSE(restoreRuleSetAttributes(foreignRules, run_, &foreign, b_.layout()));
  EXPECT_EQ(foreignRules.front().getComplex().getSelectorPositions(), &foreign);
  EXPECT_EQ(foreignRules.front().getComplex().getBits(), bits);
  EXPECT_TRUE(run_.ignore_attributes_.empty());
}

// An attribute taken out of the events' layout without renumbering (as
// discretization takes out a continuous attribute) leaves storage that no
// attribute holds: the run's copies lose it, and rules widened back get an
// unconstrained place for it.
TEST_F(SplitTest, StorageThatNoAttributeHoldsIsLeftOutAndRestored) {
  ProblemBuilder b;
  Attribute* gone = b.continuous("gone");
  Attribute* kept = b.continuous("kept");
  b.nominal("m", {"m0", "m1"});
  b.nominal("class", {"yes", "no"});
  KyRun run = b.run("[class=yes]");
  EventSet events = b.events({"1, 10, m0, yes", "2, 20, m1, no", "3, 30, m0, no"});
  SelectorPositions gapped = *b.layout();
  gapped.erase(gone);
  for (Event& event : events) event.setSelectorPositions(&gapped);
  run.consequent_.setSelectorPositions(&gapped);

  EventSet positives;
  EventSet negatives;
  ASSERT_TRUE(splitEventsForRun(events, positives, negatives, run));
  EXPECT_EQ(run.selector_positions_.getRangeCount(), 1u);
  EXPECT_EQ(rows(positives), std::vector<std::string>{"  10.00000,m0"});
  EXPECT_EQ(rows(negatives), (std::vector<std::string>{"  20.00000,m1", "  30.00000,m0"}));
  EXPECT_EQ(positives[0].getRanges().size(), 1u);

  Complex learnt(&run.selector_positions_);
  learnt.addValueRange(kept, 5.0, 15.0);
  RuleSet rules;
  rules.push_back(Rule(learnt));
  ASSERT_TRUE(restoreRuleSetAttributes(rules, run, &run.selector_positions_, &gapped));
  const Complex& widened = rules.front().getComplex();
  ASSERT_EQ(widened.getRanges().size(), 2u);
  EXPECT_EQ(widened.getRanges()[1].getLower(), 5.0);
  EXPECT_EQ(widened.getRanges()[1].getUpper(), 15.0);
  EXPECT_TRUE(events[0].isCoveredByRule(rules.front(), false, true));
  EXPECT_FALSE(events[1].isCoveredByRule(rules.front(), false, true));

  // Rules already on a layout with the same unused storage get nothing
  // inserted.
  const RuleSet before = rules;
  ASSERT_TRUE(restoreRuleSetAttributes(rules, run, &gapped, &gapped));
  EXPECT_TRUE(rules.front() == before.front());
}

TEST_F(SplitTest, RestoreRunAttributesWidensEveryRuleSet) {
  SelectorPositions narrow;
  narrow.add(windy_);
  // Nothing learnt and no input hypotheses: refused even though the
  // ignore-events rules would need widening.
  run_.ignore_events_.push_back(Rule(Complex(&narrow)));
  EXPECT_FALSE(restoreRunAttributes(run_, &narrow, b_.layout()));
  EXPECT_EQ(run_.ignore_events_.front().getComplex().getSelectorPositions(), &narrow);

  run_.cover_.push_back(Rule(Complex(&narrow)));
  run_.alternative_covers_.push_back(run_.cover_);
  run_.removed_rules_.push_back(Rule(Complex(&narrow)));
  EXPECT_TRUE(restoreRunAttributes(run_, &narrow, b_.layout()));
  for (const RuleSet* set : {&run_.cover_, &run_.removed_rules_, &run_.ignore_events_,
                             &run_.alternative_covers_.front()}) {
    EXPECT_EQ(set->front().getComplex().getSelectorPositions(), b_.layout());
    EXPECT_EQ(set->front().getComplex().getBits().getSize(), b_.layout()->getBitCount());
  }
  EXPECT_EQ(run_.consequent_.getSelectorPositions(), b_.layout());
}

}  // namespace
