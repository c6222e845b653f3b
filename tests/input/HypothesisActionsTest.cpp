#include "input/HypothesisActions.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

const char kDefinitions[] =
    "attributes { class nominal { a, b } size linear { s, m, l } x continuous }\n"
    "runs { r { consequent = [class = a] }  bare { lef { MaxQ } } }\n";

// The definitions followed by `sections` from line 3 on.
std::string withSections(const std::string& sections) {
  return std::string(kDefinitions) + sections + "\n";
}

const Attribute* attribute(const std::string& name) { return &attributes.at(name); }

std::vector<int32_t> countsOf(const KyRun& run) {
  return {static_cast<int32_t>(run.total_positive_weight_),
          static_cast<int32_t>(run.total_negative_weight_), run.num_positives_,
          run.num_negatives_};
}

class HypothesisActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(HypothesisActionsTest, InputHypothesesGiveTheRunItsRules) {
  ASSERT_EQ(parseResult({withSections(
                "input_hypotheses r {\n"
                "  P = 3 N = 2 positive_distinct_events = 4 negative_distinct_events = 5\n"
                "  [class = a]\n"
                "  <-- [size = s, m] |_ [x >= 2] : p = 2, n = 0, pe = 3, ep = 9, q = 1, s = 2\n"
                "      covered_positives { 1, a, 2.5  3, ?, N/A }\n"
                "  <-- [x <= 1] : s = 2.5, qe = 0.5, P = 7, cx = 4, u = 6, ne = 1\n"
                "  <-- [size = l] : p = 1, p = 4, qe = 2, s = 3e+09 covered_negatives { s }\n"
                "}")}),
            "accepted");
  const KyRun& r = runs.at("r");
  EXPECT_EQ(countsOf(r), (std::vector<int32_t>{3, 2, 4, 5}));
  EXPECT_EQ(r.selector_positions_.size(), 3u);
  EXPECT_TRUE(r.cover_.empty());
  ASSERT_EQ(r.input_hypotheses_.size(), 3u);
  auto rule = r.input_hypotheses_.begin();
  EXPECT_EQ(selectorText(rule->getComplex(), attribute("size")), "0,1|?");
  EXPECT_EQ(selectorText(rule->getComplex(), attribute("x")), "[-max,max]");
  EXPECT_TRUE(rule->hasException());
  EXPECT_EQ(selectorText(rule->getException(), attribute("x")), "[2,max]");
  EXPECT_EQ(rule->p, 2);
  EXPECT_EQ(rule->n, 0);
  EXPECT_EQ(rule->ep, 3);  // "ep" is no parameter name
  EXPECT_EQ(rule->q, 1.0);
  EXPECT_EQ(rule->s, 2.0);  // "s", a real, takes a whole number too
  ++rule;
  EXPECT_FALSE(rule->hasException());
  EXPECT_EQ(rule->s, 2.5);
  EXPECT_EQ(rule->eq, 0.5);
  EXPECT_EQ(rule->p, -1);  // "P" does not set p
  EXPECT_EQ(rule->cx, 4);
  EXPECT_EQ(rule->u, 6);
  EXPECT_EQ(rule->en, 1);
  EXPECT_EQ(rule->n, -1);
  ++rule;
  EXPECT_EQ(rule->p, 4);
  EXPECT_EQ(rule->eq, 2.0);
  EXPECT_EQ(rule->q, -1000.0);
  // A whole number beyond the 32-bit range, as a report prints a large
  // significance, is a real like any other; a count takes none.
  EXPECT_EQ(rule->s, 3e9);
  EXPECT_EQ(currentRule, nullptr);
  EXPECT_EQ(currentComplex, nullptr);
  EXPECT_EQ(parseResult({withSections("input_hypotheses r { [class = a] <-- : p = 3e+09 }")}),
            "Error at line 3 : 3e+09 is out of the integer range");
}

// A count takes one whole number however it is written; any other number
// ends the input at the line that holds it.
TEST_F(HypothesisActionsTest, CountsTakeWholeNumbersHoweverWritten) {
  const struct {
    const char* value;
    const char* result;
    int32_t p;
  } cases[] = {
      {"10", "accepted", 10},
      {"1e1", "accepted", 10},
      {"10.0", "accepted", 10},
      {"1.0e1", "accepted", 10},
      {"2147483647.0", "accepted", 2147483647},
      {"10.5", "Error at line 5 : 10.5 is not a whole number", 0},
      {"10.50", "Error at line 5 : 10.50 is not a whole number", 0},
      {"1.0000000000000001", "Error at line 5 : 1.0000000000000001 is not a whole number", 0},
      {"3e9", "Error at line 5 : 3e9 is out of the integer range", 0},
      {"3.0e9", "Error at line 5 : 3.0e9 is out of the integer range", 0},
      {"3000000000", "Error at line 5 : 3000000000 is out of the integer range", 0},
      // Events are counted: none is negative; minus zero is zero.
      {"-5", "Error at line 5 : -5 is a negative count", 0},
      {"-1", "Error at line 5 : -1 is a negative count", 0},
      {"-1.0e1", "Error at line 5 : -1.0e1 is a negative count", 0},
      {"-0", "accepted", 0},
      {"-0.0", "accepted", 0},
      // Echoed as written however long, whether or not its double is whole.
      {"1.00000000000000000000000000000000000000000000000000000000000000000000001",
       "Error at line 5 : 1.00000000000000000000000000000000000000000000000000000000000000000000001"
       " is not a whole number",
       0},
      {"10.5000000000000000000000000000000000000000000000000000000000000000000001",
       "Error at line 5 : 10.5000000000000000000000000000000000000000000000000000000000000000000001"
       " is not a whole number",
       0},
  };
  for (const auto& c : cases) {
    const std::string value = c.value;
    EXPECT_EQ(parseResult({withSections("input_hypotheses r { [class = a]\n"
                                        "  <-- [size = s]\n"
                                        "      : n = 1, p = " + value + ", u = 3\n"
                                        "}")}),
              c.result)
        << value;
    if (std::string(c.result) == "accepted") {
      EXPECT_EQ(runs.at("r").input_hypotheses_.front().p, c.p) << value;
    }
    resetInputState();
    // A hypotheses block's header reads its counts alike, each at its own
    // line.
    EXPECT_EQ(parseResult({withSections("input_hypotheses r {\n"
                                        "  P = 1\n"
                                        "  N = " + value + "\n"
                                        "  positive_distinct_events = 3\n"
                                        "  negative_distinct_events = 4\n"
                                        "  [class = a] <-- [size = s] }")}),
              c.result)
        << "header: " << value;
    if (std::string(c.result) == "accepted") {
      EXPECT_EQ(countsOf(runs.at("r")), (std::vector<int32_t>{1, c.p, 3, 4})) << value;
    }
    resetInputState();
  }
  // A number text is echoed as written at every length: the last number
  // texts scanned keep up to 64 characters, the token-text pool the longer
  // ones.
  for (const std::size_t length : {63u, 64u, 65u}) {
    const std::string value = "10.5" + std::string(length - 5, '0') + "1";
    ASSERT_EQ(value.size(), length);
    EXPECT_EQ(parseResult({withSections("input_hypotheses r { [class = a]\n"
                                        "  <-- [size = s]\n"
                                        "      : n = 1, p = " + value + "\n"
                                        "}")}),
              "Error at line 5 : " + value + " is not a whole number")
        << length;
    resetInputState();
  }
  // Every count alike.
  ASSERT_EQ(parseResult({withSections("input_hypotheses r { [class = a] <-- [size = s]\n"
                                      "  : p = 1.0, n = 2.0, u = 3.0, pe = 4.0, ne = 5.0,\n"
                                      "    cx = 6.0 }")}),
            "accepted");
  const Rule& rule = runs.at("r").input_hypotheses_.front();
  EXPECT_EQ((std::vector<int32_t>{rule.p, rule.n, rule.u, rule.ep, rule.en, rule.cx}),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  resetInputState();
  for (const char* count : {"n", "u", "pe", "ne", "cx"}) {
    EXPECT_EQ(parseResult({withSections("input_hypotheses r { [class = a] <-- [size = s]\n"
                                        "  : p = 1, " + std::string(count) + " = -2 }")}),
              "Error at line 4 : -2 is a negative count")
        << count;
    resetInputState();
  }
  // Every header count alike, in either form of header.
  const struct {
    const char* header;
    const char* number;
  } headers[] = {{"P = -2 N = 1", "-2"},
                 {"P = 1 N = -2.0", "-2.0"},
                 {"P = 1 N = 2 a = -2 b = 4", "-2"},
                 {"P = 1 N = 2 a = 3 b = -2", "-2"}};
  for (const auto& h : headers) {
    EXPECT_EQ(parseResult({withSections(std::string("output_hypotheses r {\n") + h.header +
                                        " [class = a] <-- [size = s] }")}),
              std::string("Error at line 4 : ") + h.number + " is a negative count")
        << h.header;
    resetInputState();
  }
}

TEST_F(HypothesisActionsTest, RulesWithoutConditionAsAReportWritesThem) {
  // A rule without condition is "<--" with its figures alone; the covered
  // lists of a report may hold "*".
  ASSERT_EQ(parseResult({withSections(
                "output_hypotheses r {\n"
                "  positive_events = 3\n"
                "  negative_events = 3\n"
                "[class=a] \n"
                "   <--  : p=3,n=3,q=0,cx=0,s=3 # 26\n"
                "         covered_positives { 1, *, 2.5  *, s, N/A }\n"
                "         covered_negatives { *, l, ? }\n"
                "   <--\n"
                "   <-- |_ [size = s]\n"
                "   <-- [size = m]\n"
                "}")}),
            "accepted");
  const KyRun& r = runs.at("r");
  ASSERT_EQ(r.cover_.size(), 4u);
  auto rule = r.cover_.begin();
  for (int k = 0; k < 3; ++k, ++rule) {
    EXPECT_EQ(rule->getComplex().getNumSelectors(), 0u) << "rule " << k;
    EXPECT_EQ(selectorText(rule->getComplex(), attribute("size")), "0,1,2|?") << "rule " << k;
    EXPECT_EQ(selectorText(rule->getComplex(), attribute("x")), "[-max,max]") << "rule " << k;
  }
  EXPECT_EQ(r.cover_.front().p, 3);
  EXPECT_EQ(r.cover_.front().n, 3);
  EXPECT_EQ(r.cover_.front().q, 0.0);
  EXPECT_FALSE(r.cover_.front().hasException());
  EXPECT_TRUE(std::next(r.cover_.begin(), 2)->hasException());
  EXPECT_EQ(selectorText(rule->getComplex(), attribute("size")), "1|?");
}

// In an ignore_events option, of a test or of a run, a rule is refused at
// the line of its "<--" when a part of it states no condition (the report
// would print it without selectors) or a condition admits no value (the
// report would print none): each refusal says what the rule admits. A
// numeric condition that is none (`*`, the bare name, an inverted
// interval, the largest double as a point or lower bound) is no condition
// here as elsewhere; beside a condition that is one it is taken, and the
// report restates the rule without it.
TEST_F(HypothesisActionsTest, IgnoreEventsRefuseARuleThatStatesNoCondition) {
  const std::string none = "a rule without condition in ignore_events would ignore every event";
  const std::string every =
      "a rule that admits every event in ignore_events would ignore every event";
  const std::string exception =
      "a rule whose exception admits every event in ignore_events would ignore no event";
  const std::string noSize = "the condition on size in ignore_events admits no value";
  const std::string noClass = "the condition on class in ignore_events admits no value";
  struct Case {
    std::string rules;
    std::string result;
  } cases[] = {
      // Nothing written after "<--".
      {"<-- [x >= 9] <--", "Error at line 3 : " + none},
      {"<-- [x >= 9]\n <--\n", "Error at line 4 : " + none},
      {"<-- : p = 1\n <-- [x >= 9]", "Error at line 3 : " + none},
      // Conditions written that admit every value.
      {"<-- [class = a, b]", "Error at line 3 : " + every},
      {"<-- [size = s..l] [x >= -1.798e308]", "Error at line 3 : " + every},
      {"<-- [x <= 1.798e308]", "Error at line 3 : " + every},
      {"<-- [x = *]", "Error at line 3 : " + every},
      {"<-- [x]", "Error at line 3 : " + every},
      {"<-- [x = 9..3]", "Error at line 3 : " + every},
      {"<-- [x = 5..1] : p = 2", "Error at line 3 : " + every},
      {"<-- [x = 1.798e308]", "Error at line 3 : " + every},
      {"<-- [x >= 1.798e308]", "Error at line 3 : " + every},
      // A condition that admits no value, of the rule or of its exception.
      {"<-- [size = l..s]", "Error at line 3 : " + noSize},
      {"<-- [size = l..s] [x >= 2]", "Error at line 3 : " + noSize},
      {"<-- [class = *]", "Error at line 3 : " + noClass},
      {"<-- [class]", "Error at line 3 : " + noClass},
      {"<-- [class <> a, b]", "Error at line 3 : " + noClass},
      {"<-- [x >= 2]\n <-- [x >= 2] |_ [size = l..s]", "Error at line 4 : " + noSize},
      // An exception that admits every event leaves nothing to ignore.
      {"<-- [x >= 2] |_ [x]", "Error at line 3 : " + exception},
      {"<-- |_ [class = a, b]", "Error at line 3 : " + exception},
      // Taken.
      {"<-- |_ [x >= 9]", "accepted"},
      {"<-- [x = 9..3] [class = a]", "accepted"},
      {"<-- [x = 9..3] |_ [x >= 9]", "accepted"},
      {"<-- [size = s, m] [x = 2..4]", "accepted"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withSections("tests { t1 { ignore_events " + c.rules + " } }")}),
              c.result)
        << c.rules;
  }
  // In a run's ignore_events too; its other rule lists keep taking rules
  // that state no condition.
  const std::string run =
      "attributes { class nominal { a, b } x continuous }\n"
      "runs { r { consequent = [class = a]\n"
      "  input_hypotheses { [class = a] <-- <-- [x] }\n";
  EXPECT_EQ(parseResult({run + "  ignore_events <--\n} }\n"}), "Error at line 4 : " + none);
  EXPECT_EQ(parseResult({run + "  ignore_events <-- [class = *]\n} }\n"}),
            "Error at line 4 : " + noClass);
  EXPECT_EQ(parseResult({run + "  ignore_events <-- [x <= 2]\n} }\n"}), "accepted");
  EXPECT_EQ(runs.at("r").input_hypotheses_.size(), 2u);
}

// Every list of rules places its first rule on line 3 of this problem.
enum class Place {
  RUN_IGNORE_EVENTS,
  RUN_INPUT_HYPOTHESES,
  RUN_OUTPUT_HYPOTHESES,
  TEST_IGNORE_EVENTS,
  INPUT_HYPOTHESES_BLOCK,
  OUTPUT_HYPOTHESES_BLOCK,
  PBM_INPUT,
};

std::string problemWithRules(Place place, const std::string& rules) {
  const std::string attributes =
      "attributes { class nominal { a, b } size linear { s, m, l } x continuous "
      "n integer 0, 20 h structured { rose, tulip, oak, flower, tree } "
      "{ flower has_a rose, tulip  oak is_a tree } }\n";
  const std::string run = "runs { r { consequent = [class = a] } }\n";
  switch (place) {
    case Place::RUN_IGNORE_EVENTS:
      return attributes + "runs { r { consequent = [class = a]\n ignore_events " + rules +
             " } }\n";
    case Place::RUN_INPUT_HYPOTHESES:
      return attributes + "runs { r { consequent = [class = a] input_hypotheses {\n [class = a] " +
             rules + " } } }\n";
    case Place::RUN_OUTPUT_HYPOTHESES:
      return attributes + "runs { r { consequent = [class = a] output_hypotheses {\n [class = a] " +
             rules + " } } }\n";
    case Place::TEST_IGNORE_EVENTS:
      return attributes + run + "tests { t1 { ignore_events " + rules + " } }\n";
    case Place::INPUT_HYPOTHESES_BLOCK:
      return attributes + run + "input_hypotheses r { [class = a] " + rules + " }\n";
    case Place::OUTPUT_HYPOTHESES_BLOCK:
      return attributes + run + "output_hypotheses r { P = 1 N = 2 [class = a] " + rules + " }\n";
    case Place::PBM_INPUT:
      return attributes + "runs { r { model = [size = s] } }\n" +
             "pbm_input { [size = s] { consequent = [class = a] " + rules + " } }\n";
  }
  return "";
}

// In every list of rules, a condition that admits no value is refused at
// the line of its rule's "<--", named with the list's keyword: a discrete
// one without admitted value, a structured one without admitted leaf (the
// report would write the inner values left, which read back as every leaf
// below them), or one on an integer attribute that holds no
// integer (its bounds, rounded inward as the report writes them, pass each
// other: [n = 5.5] would be written [n=6..5], which reads back as no
// condition). The exception is held to the same rule. Outside
// ignore_events, an exception that states no condition admits every event
// (the report would write a bare "|_"): "the exception in <list> admits
// every event".
TEST_F(HypothesisActionsTest, EveryListRefusesAConditionThatAdmitsNoValue) {
  const auto noValue = [](const std::string& attribute, const std::string& list, int line) {
    return "Error at line " + std::to_string(line) + " : the condition on " + attribute + " in " +
           list + " admits no value";
  };
  const std::string every =
      "Error at line 3 : a rule that admits every event in ignore_events would ignore every event";
  const auto exception = [](const std::string& list, int line) {
    return "Error at line " + std::to_string(line) + " : the exception in " + list +
           " admits every event";
  };
  struct Case {
    Place place;
    std::string rules;
    std::string result;
  } cases[] = {
      // A linear range written from its higher end, in each list.
      {Place::RUN_IGNORE_EVENTS, "<-- [size = l..s]", noValue("size", "ignore_events", 3)},
      {Place::TEST_IGNORE_EVENTS, "<-- [size = l..s]", noValue("size", "ignore_events", 3)},
      {Place::RUN_INPUT_HYPOTHESES, "<-- [size = l..s]", noValue("size", "input_hypotheses", 3)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [size = l..s]",
       noValue("size", "input_hypotheses", 3)},
      {Place::RUN_OUTPUT_HYPOTHESES, "<-- [size = l..s]",
       noValue("size", "output_hypotheses", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [size = l..s]",
       noValue("size", "output_hypotheses", 3)},
      {Place::PBM_INPUT, "<-- [size = l..s]", noValue("size", "pbm_input", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [class = *]", noValue("class", "output_hypotheses", 3)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [class]", noValue("class", "input_hypotheses", 3)},
      // An integer condition that holds no integer, in each list.
      {Place::RUN_IGNORE_EVENTS, "<-- [n = 5.5] [size = s]", noValue("n", "ignore_events", 3)},
      {Place::TEST_IGNORE_EVENTS, "<-- [n = 5.2..5.8]", noValue("n", "ignore_events", 3)},
      {Place::RUN_INPUT_HYPOTHESES, "<-- [n = 5.0001..5.9999]",
       noValue("n", "input_hypotheses", 3)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [n = 5.5]", noValue("n", "input_hypotheses", 3)},
      {Place::RUN_OUTPUT_HYPOTHESES, "<-- [n = -0.5]", noValue("n", "output_hypotheses", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [n = -0.7..-0.2]",
       noValue("n", "output_hypotheses", 3)},
      {Place::PBM_INPUT, "<-- [n = 5.5]", noValue("n", "pbm_input", 3)},
      // At the line of its own "<--"; the first such attribute in layout
      // order, the complex before the exception.
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [n >= 2]\n <-- [n = 5.5]",
       noValue("n", "input_hypotheses", 4)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [n = 5.5] [size = l..s]",
       noValue("size", "input_hypotheses", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [size = l..s] |_ [n = 5.5]",
       noValue("size", "output_hypotheses", 3)},
      // In the exception.
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [x >= 2] |_ [n = 5.5]",
       noValue("n", "output_hypotheses", 3)},
      {Place::RUN_INPUT_HYPOTHESES, "<-- |_ [size = l..s]", noValue("size", "input_hypotheses", 3)},
      {Place::TEST_IGNORE_EVENTS, "<-- [x >= 2] |_ [n = 5.2..5.8]",
       noValue("n", "ignore_events", 3)},
      {Place::PBM_INPUT, "<-- [x >= 2] |_ [n = 5.5]", noValue("n", "pbm_input", 3)},
      // Integer conditions that hold an integer, or are none.
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [n >= 5.5] <-- [n <= 5.5] <-- [n = 5.5..6]",
       "accepted"},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [n = 4.5..5.5] <-- [n = 5] |_ [n = -0.5..0]",
       "accepted"},
      {Place::TEST_IGNORE_EVENTS, "<-- [n >= 5.5] <-- [n = 5.5..6]", "accepted"},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [n = 6..5] <-- [n <= 1.798e308] <-- [n]", "accepted"},
      {Place::TEST_IGNORE_EVENTS, "<-- [n = 6..5]", every},
      {Place::RUN_IGNORE_EVENTS, "<-- [n <= 1.798e308]", every},
      // Beyond the 32-bit range a bound is taken however it is written, and
      // held to the same rule.
      {Place::INPUT_HYPOTHESES_BLOCK,
       "<-- [n >= 3e9] <-- [n >= 3.0e9] <-- [n >= 3000000000] <-- [n <= -2147483649.0]",
       "accepted"},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [n = 2147483648] <-- [n = 2e9..3e9]", "accepted"},
      {Place::TEST_IGNORE_EVENTS, "<-- [n = 3000000000.2..3000000000.7]",
       noValue("n", "ignore_events", 3)},
      // A structured condition that admits no leaf, only inner values.
      {Place::RUN_IGNORE_EVENTS, "<-- [h <> rose, tulip, oak]", noValue("h", "ignore_events", 3)},
      {Place::TEST_IGNORE_EVENTS, "<-- [h = flower, tree] [h <> rose, tulip, oak]",
       noValue("h", "ignore_events", 3)},
      {Place::RUN_INPUT_HYPOTHESES, "<-- [h <> rose, tulip, oak]",
       noValue("h", "input_hypotheses", 3)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [x >= 2] |_ [h <> rose, tulip, oak]",
       noValue("h", "input_hypotheses", 3)},
      {Place::RUN_OUTPUT_HYPOTHESES, "<-- [h <> rose, tulip, oak]",
       noValue("h", "output_hypotheses", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [h <> rose, tulip, oak]",
       noValue("h", "output_hypotheses", 3)},
      {Place::PBM_INPUT, "<-- [h <> rose, tulip, oak]", noValue("h", "pbm_input", 3)},
      // Structured conditions that admit a leaf.
      {Place::TEST_IGNORE_EVENTS, "<-- [h <> rose, tulip] <-- [h = flower] <-- [h <> oak]",
       "accepted"},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [h <> tulip, oak] |_ [h = rose]", "accepted"},
      // Outside ignore_events a rule that states no condition is taken.
      {Place::PBM_INPUT, "<-- <-- [x] <-- [n = 5.5..5.4]", "accepted"},
      // An exception that states no condition admits every event: the rule
      // would cover none, in each list.
      {Place::PBM_INPUT, "<-- <-- [x] <-- [n = 5.5..5.4] |_ [x]", exception("pbm_input", 3)},
      {Place::RUN_INPUT_HYPOTHESES, "<-- [x >= 1] |_ [x = 9..3]",
       exception("input_hypotheses", 3)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [x]", exception("input_hypotheses", 3)},
      {Place::RUN_OUTPUT_HYPOTHESES, "<-- [x >= 1] |_ [x = *]",
       exception("output_hypotheses", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [x <= 1.798e308]",
       exception("output_hypotheses", 3)},
      {Place::PBM_INPUT, "<-- [x >= 1] |_ [class = a, b]", exception("pbm_input", 3)},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [size = s..l]",
       exception("input_hypotheses", 3)},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [n = 6..5] [x = 1.798e308]",
       exception("output_hypotheses", 3)},
      {Place::RUN_OUTPUT_HYPOTHESES, "<-- |_ [h = flower, tree]",
       exception("output_hypotheses", 3)},
      {Place::PBM_INPUT, "<-- [x >= 1]\n <-- [size = s] |_ [class = a, b] [x]",
       exception("pbm_input", 4)},
      // A structured condition that lists every leaf, alone or below the
      // inner values listed, leaves its inner values unset: it states a
      // condition, which events of unknown or not applicable value fail,
      // and is taken in every list. One that lists every root sets every
      // value and states none.
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [h = rose, tulip, oak]", "accepted"},
      {Place::RUN_INPUT_HYPOTHESES, "<-- [x >= 1] |_ [h = flower, oak]", "accepted"},
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [h = oak, tulip, rose]", "accepted"},
      {Place::PBM_INPUT, "<-- [x >= 1] |_ [h = rose, tulip, tree]", "accepted"},
      {Place::RUN_OUTPUT_HYPOTHESES, "<-- |_ [h = rose, tulip, oak]", "accepted"},
      {Place::RUN_IGNORE_EVENTS, "<-- [h = rose, tulip, oak]", "accepted"},
      {Place::TEST_IGNORE_EVENTS, "<-- [h = flower, oak] [x = *]", "accepted"},
      {Place::TEST_IGNORE_EVENTS, "<-- [x >= 1] |_ [h = flower, oak]", "accepted"},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [h = rose, tulip, oak] <-- [h = flower, oak]",
       "accepted"},
      {Place::TEST_IGNORE_EVENTS, "<-- [h = rose, tulip, oak] [n >= 3] <-- [h = flower]",
       "accepted"},
      {Place::RUN_IGNORE_EVENTS, "<-- [h = flower, tree]", every},
      {Place::TEST_IGNORE_EVENTS, "<-- [h = tree, flower, oak] [x = *]", every},
      {Place::TEST_IGNORE_EVENTS, "<-- [x >= 1] |_ [h = flower, tree]",
       "Error at line 3 : a rule whose exception admits every event in ignore_events would "
       "ignore no event"},
      {Place::INPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [h = flower, tree]",
       exception("input_hypotheses", 3)},
      {Place::PBM_INPUT, "<-- [x >= 1] |_ [h = tree, rose, tulip, flower]",
       exception("pbm_input", 3)},
      // Beside a condition that is one, a condition that is none is taken.
      {Place::OUTPUT_HYPOTHESES_BLOCK, "<-- [x >= 1] |_ [x = 9..3] [size = s]", "accepted"},
      {Place::RUN_INPUT_HYPOTHESES, "<-- |_ [class = a, b] [n >= 3]", "accepted"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({problemWithRules(c.place, c.rules)}), c.result)
        << static_cast<int>(c.place) << ": " << c.rules;
  }
}

// An ignore_events rule that lists every leaf of a structured attribute
// ignores the events of a known value and keeps those whose value is
// unknown or not applicable, alone as beside a condition that every event
// meets.
TEST_F(HypothesisActionsTest, EveryLeafListedKeepsTheEventsOfNoKnownValue) {
  const std::string definitions =
      "attributes { x continuous 0, 10\n"
      "  kind structured { rose, tulip, oak, pine, flower, tree }\n"
      "    { flower has_a rose, tulip  tree has_a oak, pine }\n"
      "  c nominal { p, q } }\n";
  const std::string rows =
      "events { 1, rose, p  2, tulip, q  6, oak, q  7, pine, p  3, N/A, p  4, ?, q }\n";
  for (const char* condition :
       {"[kind = rose, tulip, oak, pine]", "[kind = rose, tulip, oak, pine] [x >= 0]",
        "[kind = flower, oak, pine]"}) {
    ASSERT_EQ(parseResult({definitions + "runs { output = c  r { consequent = [c = p]\n" +
                           "  ignore_events <-- " + condition + " } }\n" + rows}),
              "accepted")
        << condition;
    std::vector<bool> ignored;
    for (const Event& event : events) {
      ignored.push_back(event.isCoveredByAnyRule(runs.at("r").ignore_events_, false, true));
    }
    EXPECT_EQ(ignored, (std::vector<bool>{true, true, true, true, false, false})) << condition;
  }
}

// A structured condition admits a leaf wherever the leaf stands in the
// value list: here the leaves come after the inner values, and oak, listed
// last, decides.
TEST_F(HypothesisActionsTest, TheLeafListedLastDecides) {
  const std::string definitions =
      "attributes { class nominal { a, b } g structured { flower, tree, rose, tulip, oak }\n"
      "  { flower has_a rose, tulip  oak is_a tree } } runs { r { consequent = [class = a] } }\n";
  const std::string refused =
      "Error at line 3 : the condition on g in input_hypotheses admits no value";
  const struct {
    const char* rules;
    std::string result;
  } cases[] = {
      {"<-- [g <> rose, tulip]", "accepted"},  // tree and oak
      {"<-- [g = oak]", "accepted"},
      {"<-- [g <> rose, tulip, oak]", refused},  // flower and tree: no leaf
      {"<-- [g <> tulip, oak] |_ [g <> rose, tulip, oak]", refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        parseResult({definitions + "input_hypotheses r { [class = a] " + c.rules + " }\n"}),
        c.result)
        << c.rules;
  }
}

TEST_F(HypothesisActionsTest, HeadersAndOutputBlocks) {
  ASSERT_EQ(parseResult({withSections(
                "input_hypotheses r { a = 1 b = 2 c = 3 d = 4 [class = a] <-- [size = s] }\n"
                "input_hypotheses r { x = 5 y = 6 [class = a] <-- [size = m] <-- [size = l] }\n"
                "output_hypotheses r { P = 7 N = 8 [class = a] <-- [x >= 1] }\n"
                "output_hypotheses r { P = 9 N = 9 }\n"
                "output_hypotheses r { }")}),
            "accepted");
  const KyRun& r = runs.at("r");
  // The second input block replaced the first; a two-pair header resets
  // the event counts.
  ASSERT_EQ(r.input_hypotheses_.size(), 2u);
  ASSERT_EQ(r.cover_.size(), 1u);
  EXPECT_EQ(selectorText(r.cover_.front().getComplex(), attribute("x")), "[1,max]");
  // Blocks without rules leave the run alone.
  EXPECT_EQ(countsOf(r), (std::vector<int32_t>{7, 8, 0, 0}));

  ASSERT_EQ(parseResult({withSections("input_hypotheses r { P = 1 N = 2 a = 3 b = 4\n"
                                      "  [class = a] <-- [size = s] }\n"
                                      "input_hypotheses r { [class = a] <-- [size = s] }")}),
            "accepted");
  EXPECT_EQ(countsOf(runs.at("r")), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(HypothesisActionsTest, RuleSetHeadAndTheRunsConsequent) {
  // A run without a consequent takes the head of its first rule set.
  ASSERT_EQ(parseResult({withSections("input_hypotheses bare { [class = b] <-- [size = s] }\n"
                                      "output_hypotheses bare { [class = b] <-- [size = m] }")}),
            "accepted");
  EXPECT_EQ(selectorText(runs.at("bare").consequent_, attribute("class")), "1|?");

  testing::internal::CaptureStderr();
  const std::string result =
      parseResult({withSections("input_hypotheses r { [class = b] [x >= 2] <-- [size = s] }")});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[class=b] [x>=2] \n[class=a] \n");
  EXPECT_EQ(result,
            "Error at line 3 : The consequent of the ruleset does not match the consequent in "
            "the run definition");
}

TEST_F(HypothesisActionsTest, UnknownRun) {
  EXPECT_EQ(parseResult({withSections("input_hypotheses R { [class = a] <-- [size = s] }")}),
            "Error at line 3 : run name ' R ' does not exist ");
  EXPECT_EQ(parseResult({withSections("output_hypotheses q { }")}),
            "Error at line 3 : run name ' q ' does not exist ");
}

TEST_F(HypothesisActionsTest, RuleListsInsideARun) {
  ASSERT_EQ(parseResult({"attributes { class nominal { a, b } size linear { s, m, l } }\n"
                         "runs {\n"
                         " r { ignore_events <-- [size = s] <-- [size = m]\n"
                         "     ignore_events <-- [size = l]\n"
                         "     output_hypotheses { [class = a] <-- [size = m] }\n"
                         "     input_hypotheses { [class = a] <-- [size = s] <-- [size = l] }\n"
                         "     input_hypotheses { [class = a] <-- [size = s] }\n"
                         "     consequent = [class = a] }\n"
                         " q { output_hypotheses { [class = b] <-- [size = m] } }\n"
                         "}\n"}),
            "accepted");
  const KyRun& r = runs.at("r");
  ASSERT_EQ(r.ignore_events_.size(), 1u);  // the second option replaced the first
  EXPECT_EQ(selectorText(r.ignore_events_.front().getComplex(), attribute("size")), "2|?");
  ASSERT_EQ(r.input_hypotheses_.size(), 1u);
  EXPECT_EQ(r.selector_positions_.size(), 2u);
  EXPECT_EQ(selectorText(r.consequent_, attribute("class")), "0|?");
  // An output block inside a run gives input hypotheses, and its head the
  // consequent.
  const KyRun& q = runs.at("q");
  EXPECT_EQ(q.input_hypotheses_.size(), 1u);
  EXPECT_TRUE(q.cover_.empty());
  EXPECT_EQ(selectorText(q.consequent_, attribute("class")), "1|?");
}

}  // namespace
