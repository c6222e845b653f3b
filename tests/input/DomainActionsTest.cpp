/*
 * Tests the domain-parsing actions by running problem text through parseResult and checking either
 * the returned error message or the Domain objects left in the global domains store. withDomains
 * wraps definitions in a fixed problem so that error lines can be predicted, and storedDomain
 * reads a parsed domain back by name. The round-trip tests print a stored domain and parse that
 * printed text again, expecting the same bounds or hierarchy. IntegerBoundsWhateverTheirSpelling
 * calls resetInputState between its parses.
 */
#include "input/DomainActions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// A problem whose domains section holds `definitions` from its second line
// on, followed by one attribute and one run.
std::string withDomains(const std::string& definitions) {
  return "domains {\n" + definitions +
         "\n}\n"
         "attributes { a nominal { x, y } }\n"
         "runs { r { consequent = [a = x] } }\n";
}

// Looks the name up with at, so a test fails at once if the parse stored no domain under that
// name.
const Domain& storedDomain(const std::string& name) { return domains.at(name); }

// Each case must be refused, and its message names the line of the token at which the fault is
// seen. For a structured domain without links, that token is the one after it, so the error is one
// line later.
TEST(DomainActionsTest, RefusedDefinitions) {
  const std::string tooFew = "A Discrete Domain must have at least two values";
  struct Case {
    std::string definitions;
    std::string message;
  } cases[] = {
      {"sizes linear { s, l }\ncolour nominal { red }", "Error at line 3 : " + tooFew},
      {"c nominal 1", "Error at line 2 : " + tooFew},
      {"c linear -3", "Error at line 2 : " + tooFew},
      // Whether a hierarchy follows is seen at the next token, on the next line.
      {"s structured { a }", "Error at line 3 : " + tooFew},
      {"x disc continuous 1, 0, 10", "Error at line 2 : " + tooFew},
      {"x discretized continuous ranges [ 5 ]", "Error at line 2 : " + tooFew},
      {"x discretized continuous ranges [ 0, 10 ]", "Error at line 2 : " + tooFew},
      {"x discretized continuous [ 3 ]", "Error at line 2 : " + tooFew},
      {"s structured { a, b } { a is_a z }", "Error at line 2 : a cannot be child of z"},
      {"s structured { a, b } { z <-- a }", "Error at line 2 : z cannot be parent for a"},
      {"s structured { a, b } { a has_a b, z }", "Error at line 2 : a cannot be parent for z"},
      {"s structured { a, b, c } { a is_a b  b is_a c\n c is_a a }",
       "Error at line 3 : c cannot be child of a: the link would close a cycle"},
      {"s structured { a, b } { a is_a a }",
       "Error at line 2 : a cannot be child of a: the link would close a cycle"},
      {"c nominal { p, q }\nc linear 3", "Error at line 3 : c domain was already defined"},
      // Beyond 32 bits a whole number is out of range where an integer is kept.
      {"i integer 0, 3000000000", "Error at line 2 : 3000000000 is out of the integer range"},
      // So is it however it is written; a bound with a fractional part is
      // no integer.
      {"i integer 0, 3e9", "Error at line 2 : 3e9 is out of the integer range"},
      {"i integer 0, 3.0e9", "Error at line 2 : 3.0e9 is out of the integer range"},
      {"i integer -3000000000.0, 0",
       "Error at line 2 : -3000000000.0 is out of the integer range"},
      {"i integer 0, 2147483648.0", "Error at line 2 : 2147483648.0 is out of the integer range"},
      {"i integer 0, 2.5", "Error at line 2 : 2.5 is not a whole number"},
      // Echoed as written, not as the shortest text of the double.
      {"i integer 0, 10.50", "Error at line 2 : 10.50 is not a whole number"},
      {"i integer 0.0000001, 5", "Error at line 2 : 0.0000001 is not a whole number"},
      {"i integer 0, 10.0000000001", "Error at line 2 : 10.0000000001 is not a whole number"},
      {"i integer 0, 25e-1", "Error at line 2 : 25e-1 is not a whole number"},
      {"i integer 0, 3000000000.5", "Error at line 2 : 3000000000.5 is not a whole number"},
      // Judged by the number written, not by the double it rounds to.
      {"i integer 1e-400, 5", "Error at line 2 : 1e-400 is not a whole number"},
      {"i integer 0.1e-400, 5", "Error at line 2 : 0.1e-400 is not a whole number"},
      {"i integer 1.0000000000000001, 5",
       "Error at line 2 : 1.0000000000000001 is not a whole number"},
      {"c nominal 3e9", "Error at line 2 : 3e9 is out of the integer range"},
      {"x disc continuous 3e9, 0, 1", "Error at line 2 : 3e9 is out of the integer range"},
      {"c nominal 5e-1", "Error at line 2 : parse error"},
      // A lower bound above the upper one; equal bounds are one point.
      {"t continuous 120, 0", "Error at line 2 : t domain has lower bound 120 above upper bound 0"},
      {"t continuous -0.5, -1.25e3",
       "Error at line 2 : t domain has lower bound -0.5 above upper bound -1250"},
      {"t continuous 0.30000000000000004, 0.3",
       "Error at line 2 : t domain has lower bound 0.30000000000000004 above upper bound 0.3"},
      {"i integer 5, -5", "Error at line 2 : i domain has lower bound 5 above upper bound -5"},
      // A value list names each value once; numbers count by the names
      // they are given ("%i", "%f"), at the line of the value named again.
      {"c nominal { a, a, b }", "Error at line 2 : value a is listed twice in domain c"},
      {"v nominal { 01, 1, 2 }", "Error at line 2 : value 1 is listed twice in domain v"},
      {"v linear { 0.5, 1,\n .50 }",
       "Error at line 3 : value 0.500000 is listed twice in domain v"},
      {"s structured { a, b, a } { a is_a b }",
       "Error at line 2 : value a is listed twice in domain s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withDomains(c.definitions)}), c.message) << c.definitions;
    // A refusal must also clear the domain under construction, so no half-built domain is left for
    // the next parse.
    EXPECT_EQ(currentDomain, nullptr) << c.definitions;
  }
}

// Values are named in listed order, case kept. Numbers take the name of their printed form: 1
// stays "1", while 2.5 and 1.0 become "2.500000" and "1.000000". So 1 and 1.0 do not clash here.
TEST(DomainActionsTest, ValueListsAndSizes) {
  ASSERT_EQ(parseResult({withDomains("c nominal { a, A }  l linear 2\n"
                                     "codes nominal { 1, 2.5, 1.0 }  k nominal 3")}),
            "accepted");
  EXPECT_EQ(storedDomain("c").getValueNames(), (std::vector<std::string>{"a", "A"}));
  EXPECT_EQ(storedDomain("c").getType(), DOMAIN_NOMINAL);
  EXPECT_EQ(storedDomain("l").getType(), DOMAIN_LINEAR);
  EXPECT_EQ(storedDomain("l").getSize(), 2u);
  // A domain given only by a size, as "linear 2", has a size but no value names.
  EXPECT_TRUE(storedDomain("l").getValueNames().empty());
  EXPECT_EQ(storedDomain("codes").getValueNames(),
            (std::vector<std::string>{"1", "2.500000", "1.000000"}));
  EXPECT_EQ(storedDomain("k").getSize(), 3u);
  EXPECT_EQ(storedDomain("c").getName(), "c");
  // An attribute's own domain lists each value once as well.
  EXPECT_EQ(parseResult({"attributes { v nominal { a, b, a } }"}),
            "Error at line 1 : value a is listed twice in domain v");
}

// "disc continuous n, lo, hi" cuts the range into n equal parts. For 4, 0, 10 the step is 2.5,
// giving cut points 0, 2.5, 5, 7.5, 10. The bounds may come in either order, as e shows. Listed
// points are sorted, so [ 3, 1, 2 ] becomes 1, 2, 3.
TEST(DomainActionsTest, DiscretizedDomains) {
  ASSERT_EQ(parseResult({withDomains("d disc continuous 4, 0, 10\n"
                                     "e disc continuous 2, 10, 0\n"
                                     "p discretized continuous [ 3, 1, 2 ]\n"
                                     "q discretized continuous ranges [ 20, 0, 10.5 ]")}),
            "accepted");
  const Domain& d = storedDomain("d");
  EXPECT_EQ(d.getType(), DOMAIN_DISCRETIZED_CONTINUOUS);
  EXPECT_EQ(d.getCutPoints(), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  EXPECT_EQ(d.getPointsMode(), 1);
  // In points mode 1 the size equals the number of cut points (5). With "ranges" (mode 0), q has
  // three points but size 2, the number of intervals between them.
  EXPECT_EQ(d.getSize(), 5u);
  EXPECT_EQ(storedDomain("e").getCutPoints(), (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(storedDomain("p").getCutPoints(), (std::vector<double>{1, 2, 3}));
  const Domain& q = storedDomain("q");
  EXPECT_EQ(q.getCutPoints(), (std::vector<double>{0, 10.5, 20}));
  EXPECT_EQ(q.getPointsMode(), 0);
  EXPECT_EQ(q.getSize(), 2u);
  EXPECT_EQ(q.getMin(), 0.0);
  EXPECT_EQ(q.getMax(), 20.0);
}

// Equal bounds are one point and are accepted. Where a bound is omitted, as for u and j, the
// domain spans -DBL_MAX to DBL_MAX.
TEST(DomainActionsTest, NumericBounds) {
  ASSERT_EQ(parseResult({withDomains("t continuous 5, 5  u continuous  h continuous 0, 2.5\n"
                                     "i integer -3, 100  j integer")}),
            "accepted");
  EXPECT_EQ(storedDomain("t").getMin(), 5.0);
  EXPECT_EQ(storedDomain("t").getMax(), 5.0);
  EXPECT_EQ(storedDomain("u").getMin(), -DBL_MAX);
  EXPECT_EQ(storedDomain("u").getMax(), DBL_MAX);
  EXPECT_EQ(storedDomain("h").getMax(), 2.5);
  EXPECT_EQ(storedDomain("i").getType(), DOMAIN_INTEGER);
  EXPECT_EQ(storedDomain("i").getMin(), -3.0);
  EXPECT_EQ(storedDomain("i").getMax(), 100.0);
  EXPECT_EQ(storedDomain("j").getMax(), DBL_MAX);
}

// An integer domain's bound is the same whole number however it is written:
// as the report restates a domain and as a user may write one.
TEST(DomainActionsTest, IntegerBoundsWhateverTheirSpelling) {
  // Each case gives a way of spelling the bounds and the whole numbers they must store.
  const struct {
    const char* bounds;
    double low;
    double high;
  } cases[] = {
      {"0, 1200000", 0, 1200000},
      {"0, 1.2e+06", 0, 1200000},
      {"0, 1200000.0", 0, 1200000},
      {"0, 12e5", 0, 1200000},
      {"-9.710697e+07, 5", -97106970, 5},
      {"-2147483648.0, 2147483647.0", -2147483648.0, 2147483647},
      {"-0.0, 0", 0, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(parseResult({withDomains(std::string("i integer ") + c.bounds)}), "accepted")
        << c.bounds;
    EXPECT_EQ(storedDomain("i").getMin(), c.low) << c.bounds;
    EXPECT_EQ(storedDomain("i").getMax(), c.high) << c.bounds;
    // The domain is printed as a report restates it, then the state is reset so the printed text
    // can be parsed into an empty store.
    std::ostringstream printed;
    storedDomain("i").print(printed);
    resetInputState();
    // Restated, it reads back as itself.
    ASSERT_EQ(parseResult({withDomains(printed.str())}), "accepted") << printed.str();
    EXPECT_EQ(storedDomain("i").getMin(), c.low) << c.bounds;
    EXPECT_EQ(storedDomain("i").getMax(), c.high) << c.bounds;
    resetInputState();
  }
}

// Exponent notation is read wherever a number is expected. 3e9 is accepted for a continuous bound,
// because only values kept as integers are range-checked. Cut points are sorted as numbers, so
// 25e-1 comes before 3e9.
TEST(DomainActionsTest, NumbersAreReadAsWritten) {
  ASSERT_EQ(parseResult({withDomains("t continuous -3e9, 3000000000  i integer -1e1, 1e3\n"
                                     "c nominal 3e0  d disc continuous 2e0, 0, 1e1\n"
                                     "p discretized continuous [ 3e9, 25e-1 ]")}),
            "accepted");
  EXPECT_EQ(storedDomain("t").getMin(), -3e9);
  EXPECT_EQ(storedDomain("t").getMax(), 3e9);
  EXPECT_EQ(storedDomain("i").getMin(), -10.0);
  EXPECT_EQ(storedDomain("i").getMax(), 1000.0);
  EXPECT_EQ(storedDomain("c").getSize(), 3u);
  EXPECT_EQ(storedDomain("d").getCutPoints(), (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(storedDomain("p").getCutPoints(), (std::vector<double>{2.5, 3e9}));
}

TEST(DomainActionsTest, HierarchyLinks) {
  // For "a is_a b, c" the left node is the child, and for "b has_a c" it is the parent. Nodes are
  // indexed in listed order (a=0, b=1, c=2). So a's parents are {1, 2}, b's children are {0, 2}
  // and c's parent is {1}.
  ASSERT_EQ(parseResult({withDomains("s structured { a, b, c } { a is_a b, c  b has_a c }\n"
                                     "t str { top, x, y } { top <-- x, y  y --> top }")}),
            "accepted");
  const std::vector<Node>& s = storedDomain("s").getNodes();
  EXPECT_EQ(s[0].getParents(), (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(s[1].getChildren(), (std::vector<unsigned>{0, 2}));
  EXPECT_EQ(s[2].getParents(), (std::vector<unsigned>{1}));
  const std::vector<Node>& t = storedDomain("t").getNodes();
  EXPECT_EQ(t[0].getChildren(), (std::vector<unsigned>{1, 2, 2}));  // repeats are kept
  EXPECT_EQ(t[2].getParents(), (std::vector<unsigned>{0, 0}));
  // x has no children, so it is a leaf.
  EXPECT_TRUE(storedDomain("t").isLeaf(1));
}

// A hierarchy as a report writes it reads back as the same hierarchy: the
// same parents and children, so the same leaves. A domain without links is
// written with an empty hierarchy, "{}".
TEST(DomainActionsTest, PrintedHierarchyReadsBack) {
  // The first definition has links of both kinds; the second has none and is printed with an empty
  // hierarchy.
  for (const char* definition :
       {"s structured { rose, tulip, oak, flower, tree } "
        "{ flower has_a rose, tulip  oak is_a tree }",
        "s structured { rose, tulip, oak }"}) {
    ASSERT_EQ(parseResult({withDomains(definition)}), "accepted") << definition;
    // A copy, not a reference, so the domain being compared keeps its nodes when the second parse
    // stores s again.
    const Domain written = storedDomain("s");
    std::ostringstream text;
    written.print(text);
    ASSERT_EQ(parseResult({withDomains(text.str())}), "accepted") << text.str();
    const Domain& read = storedDomain("s");
    ASSERT_EQ(read.getNodes().size(), written.getNodes().size()) << text.str();
    // Nodes are compared index by index, which holds only if printing keeps the listed value
    // order.
    for (std::size_t i = 0; i < read.getNodes().size(); ++i) {
      EXPECT_EQ(read.getNodes()[i].getParents(), written.getNodes()[i].getParents()) << i;
      EXPECT_EQ(read.getNodes()[i].getChildren(), written.getNodes()[i].getChildren()) << i;
      EXPECT_EQ(read.isLeaf(static_cast<unsigned>(i)), written.isLeaf(static_cast<unsigned>(i)));
    }
  }
}

}  // namespace
