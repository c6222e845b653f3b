#include "input/ComplexActions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "representation/Event.h"
#include "tests/support/InputText.h"
#include "tests/support/SelectorText.h"

namespace {

// One attribute of every kind. The selectors under test stand in a run's
// model on line 11, which no check of the run looks at.
const char kAttributes[] =
    "attributes {\n"
    "  a nominal { x, y }  colour nominal { red, green, blue }\n"
    "  size linear { small, medium, large }\n"
    "  animal structured { animal, mammal, dog, cat, bird }\n"
    "    { mammal is_a animal  dog is_a mammal  cat is_a mammal  bird is_a animal }\n"
    "  x continuous  w continuous 0, 10  n integer 0, 10  m integer\n"
    "  count nominal 5  c nominal { 1, 2.5, 3 }\n"
    "  d discretized continuous ranges [ 0, 0.5, 1 ]  p discretized continuous [ 0, 0.5, 1 ] }\n";

std::string withModel(const std::string& selectors) {
  return std::string(kAttributes) + "runs { r {\n consequent = [a = x]\n model = " + selectors +
         "\n} }\n";
}

// The selector of `attribute` in the model of run r after parsing
// `selectors`, or the failure's message.
std::string modelSelector(const std::string& selectors, const std::string& attribute) {
  const std::string result = parseResult({withModel(selectors)});
  if (result != "accepted") return result;
  return selectorText(runs.at("r").model_, &attributes.at(attribute));
}

class ComplexActionsTest : public ::testing::Test {
 protected:
  void TearDown() override { resetInputState(); }
};

TEST_F(ComplexActionsTest, SelectorForms) {
  struct Case {
    std::string selectors;
    std::string attribute;
    std::string selector;
  } cases[] = {
      {"[colour = red]", "x", "[-max,max]"},  // others stay unconstrained
      {"[colour = red]", "size", "0,1,2|?"},
      {"[colour]", "colour", "|?"},
      {"[x]", "x", "empty"},
      {"[colour = red] [colour = blue]", "colour", "2|?"},
      {"[colour = red, blue]", "colour", "0,2|?"},
      {"[colour <> red]", "colour", "1,2|?"},
      {"[x = 1, 5]", "x", "[5,5]"},
      {"[x = 1..3, 7]", "x", "[7,7]"},
      {"[x = -3..-1]", "x", "[-3,-1]"},
      {"[x = 5..1]", "x", "[5,1]"},
      {"[x = 1.5..2]", "x", "[1.5,2]"},
      {"[x = 1..2.5]", "x", "[1,2.5]"},
      {"[x >= 20]", "x", "[20,max]"},
      {"[x > = 3]", "x", "[3,max]"},
      {"[x <= 2.5]", "x", "[-max,2.5]"},
      {"[size = small..large]", "size", "0,1,2|?"},
      {"[size = large..small]", "size", "|?"},
      {"[animal = mammal]", "animal", "1,2,3|?"},
      {"[animal <> mammal]", "animal", "0,4|?"},
      // The open side reaches the largest double, whatever bounds the
      // domain declares and wherever v lies.
      {"[n >= 3]", "n", "[3,max]"},
      {"[m >= 3]", "m", "[3,max]"},
      {"[n <= 2.5]", "n", "[-max,2.5]"},
      {"[w >= 20]", "w", "[20,max]"},
      {"[w <= -5]", "w", "[-max,-5]"},
      {"[w >= 10]", "w", "[10,max]"},
      {"[w <= 0]", "w", "[-max,0]"},
      {"[n >= 11]", "n", "[11,max]"},
      {"[n <= -1]", "n", "[-max,-1]"},
      {"[d >= 9]", "d", "1|?"},
      {"[d <= -5]", "d", "0|?"},
      {"[p >= 9]", "p", "2|?"},
      {"[count = 3]", "count", "3|?"},
      {"[c = 3]", "c", "2|?"},
      {"[c = 2.5]", "c", "1|?"},
      {"[d = 0.3]", "d", "0|?"},
      {"[d >= 0.6]", "d", "1|?"},
      {"[d = 1]", "d", "1|?"},
      {"[d <= 0.3]", "d", "0|?"},
      {"[d = 0..1]", "d", "0,1|?"},
      {"[p = 0.3]", "p", "1|?"},
      {"[p = 0.25]", "p", "1|?"},
      {"[colour = red : 12, 3]", "colour", "0|?"},
      {"[colour = red : 12, 3, 80.0%]", "colour", "0|?"},
      // The coverage annotations the report writes for learnt rules.
      {"[colour = red : 12,3,80%]", "colour", "0|?"},
      {"[x <= 10 : 20,5,80%,12,1,92%]", "x", "[-max,10]"},
      {"[colour = red : 0,0]", "colour", "0|?"},
      {"[colour = red : 4,0,100%,0,0]", "colour", "0|?"},
      {"[colour = *]", "colour", "|?"},
      // Numbers are read as written: the report writes "1e+04" for 10000.
      {"[x >= 1e+04]", "x", "[10000,max]"},
      {"[n <= 5e0]", "n", "[-max,5]"},
      {"[x = 25e-1]", "x", "[2.5,2.5]"},
      // Beyond 32 bits a whole number is a double for a continuous attribute.
      {"[x >= 3e+09]", "x", "[3e+09,max]"},
      {"[x <= 3000000000]", "x", "[-max,3e+09]"},
      {"[x = 3000000000]", "x", "[3e+09,3e+09]"},
      {"[x = 1..3e+09]", "x", "[1,3e+09]"},
      {"[x = 1.5..3e+09]", "x", "[1.5,3e+09]"},
      {"[x = -3e+09..1.5]", "x", "[-3e+09,1.5]"},
      // So it is for an integer or a discretized attribute, as the same
      // number written with a decimal point is.
      {"[n >= 3000000000]", "n", "[3e+09,max]"},
      {"[n = 1..3e9]", "n", "[1,3e+09]"},
      {"[m = -3e9..2.5]", "m", "[-3e+09,2.5]"},
      {"[m = 3e9]", "m", "[3e+09,3e+09]"},
      {"[d >= 3e9]", "d", "1|?"},
      {"[d = -3e9..0.3]", "d", "0|?"},
      // A bound as a report writes the largest double is the largest double
      // (an event refuses that value, which there marks "?").
      {"[x <= 1.798e+308]", "x", "[-max,max]"},
      {"[x >= -1.798e+308]", "x", "[-max,max]"},
      {"[x = 1..1.798e308]", "x", "[1,max]"},
      {"[x = -1.7976931348623157e308..2]", "x", "[-max,2]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modelSelector(c.selectors, c.attribute), c.selector) << c.selectors;
  }
}

// The numeric selector of `attribute` in the model of run r after parsing
// `selectors`, as the report prints it, and which of `values` (and "?") it
// selects: "1" or "0" per value, "?" last.
struct PrintedCondition {
  std::string printed;
  std::string selected;
};

PrintedCondition printedCondition(const std::string& selectors, const std::string& attribute,
                                  const std::vector<double>& values) {
  PrintedCondition result;
  const std::string parsed = parseResult({withModel(selectors)});
  if (parsed != "accepted") return {parsed, ""};
  const Complex& model = runs.at("r").model_;
  const Attribute* attr = &attributes.at(attribute);
  std::ostringstream out;
  model.printSelector(out, attr, false, false);
  result.printed = out.str();
  Event event(&selectorPositions);
  for (double v : values) {
    event.setValue(attr, v);
    result.selected += event.isCoveredOnAttribute(model, attr, false, true) ? "1" : "0";
  }
  event.setUnknown(attr);
  result.selected += event.isCoveredOnAttribute(model, attr, false, true) ? "1" : "0";
  resetInputState();
  return result;
}

// What the report prints for a numeric condition reads back to a condition
// that selects the same values, those beyond the domain's bounds included,
// and prints the same again.
TEST_F(ComplexActionsTest, PrintedNumericConditionsReadBack) {
  const std::vector<double> values = {-1e300, -40, -30, -20, -5, -1, 0,  2.5, 3,  5,
                                      6,      10,  11,  15,  20, 25, 30, 40,  1e300};
  const struct {
    const char* selectors;
    const char* attribute;
    const char* printed;
  } cases[] = {
      // From or up to a declared bound: every value beyond it too.
      {"[w >= 0]", "w", "[w>=0]"},
      {"[n >= 0]", "n", "[n>=0]"},
      {"[n <= 10]", "n", "[n<=10]"},
      // Exactly the domain's bounds: a condition still, which refuses "?"
      // and the values beyond the bounds.
      {"[w = 0..10]", "w", "[w=0..10]"},
      {"[n = 0..10]", "n", "[n=0..10]"},
      // Beyond the domain's bounds.
      {"[w >= 20]", "w", "[w>=20]"},
      {"[w <= -5]", "w", "[w<=-5]"},
      {"[w = 20..30]", "w", "[w=20..30]"},
      {"[w = -30..-20]", "w", "[w=-30..-20]"},
      {"[w = -5..5]", "w", "[w=-5..5]"},
      {"[w = 5..30]", "w", "[w=5..30]"},
      {"[w = -5..30]", "w", "[w=-5..30]"},
      {"[n >= 11]", "n", "[n>=11]"},
      {"[n = -5..20]", "n", "[n=-5..20]"},
      // Within them.
      {"[w >= 5]", "w", "[w>=5]"},
      {"[w <= 5]", "w", "[w<=5]"},
      {"[w >= 10]", "w", "[w>=10]"},
      {"[w <= 0]", "w", "[w<=0]"},
      {"[w = 2.5..6]", "w", "[w=2.5..6]"},
      {"[w = 3]", "w", "[w=3]"},
      {"[n = 2.5..6]", "n", "[n=3..6]"},
      // Without declared bounds.
      {"[x >= 2.5]", "x", "[x>=2.5]"},
      {"[x <= -1]", "x", "[x<=-1]"},
      {"[x = -5..30]", "x", "[x=-5..30]"},
      {"[m >= -4]", "m", "[m>=-4]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selectors);
    const PrintedCondition first = printedCondition(c.selectors, c.attribute, values);
    EXPECT_EQ(first.printed, c.printed);
    EXPECT_NE(first.selected.find('1'), std::string::npos);
    EXPECT_EQ(first.selected.back(), '0');  // "?" is refused
    const PrintedCondition again = printedCondition(first.printed, c.attribute, values);
    EXPECT_EQ(again.printed, first.printed);
    EXPECT_EQ(again.selected, first.selected);
  }
}

// A bound on an integer attribute is taken the same way however it is
// written, beyond the 32-bit range too (the attribute's values are held as
// doubles), and is printed in whole digits, which read back as itself.
TEST_F(ComplexActionsTest, IntegerBoundsWhateverTheirSpelling) {
  const std::vector<double> values = {-3e9, -97106970, 0, 1200000, 2147483647, 2147483648, 3e9};
  const struct {
    const char* selectors;
    const char* printed;
  } cases[] = {
      {"[m >= 2147483648.0]", "[m>=2147483648]"},
      {"[m >= 2147483648]", "[m>=2147483648]"},
      {"[m >= 3e9]", "[m>=3000000000]"},
      {"[m >= 3.0e9]", "[m>=3000000000]"},
      {"[m >= 3000000000]", "[m>=3000000000]"},
      {"[m >= 3E+09]", "[m>=3000000000]"},
      {"[m <= -3e9]", "[m<=-3000000000]"},
      {"[m >= 1.2e6]", "[m>=1200000]"},
      {"[m >= 1.2345679e+08]", "[m>=123456790]"},
      {"[m = -97106970..1.2e+06]", "[m=-97106970..1200000]"},
      {"[m = -9.710697e+07..1200000.0]", "[m=-97106970..1200000]"},
      {"[m = 2e9..3e9]", "[m=2000000000..3000000000]"},
      {"[m = 3e9]", "[m=3000000000]"},
      {"[n = 0..2.5e9]", "[n=0..2500000000]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selectors);
    const char* attribute = c.selectors[1] == 'm' ? "m" : "n";
    const PrintedCondition first = printedCondition(c.selectors, attribute, values);
    EXPECT_EQ(first.printed, c.printed);
    const PrintedCondition again = printedCondition(first.printed, attribute, values);
    EXPECT_EQ(again.printed, first.printed);
    EXPECT_EQ(again.selected, first.selected);
  }
}

// A learnt condition as the report prints it reads back to the very range
// it was learnt as: an open side (the largest double) to the largest double,
// whatever bounds the domain declares (w is 0, 10), and a side at a
// declared bound to that bound.
TEST_F(ComplexActionsTest, LearntConditionsReadBackUnchanged) {
  const double M = Range::kMax;
  const struct {
    Range learnt;
    const char* printed;
  } cases[] = {
      {Range(5, M), "[w>=5]"},      {Range(-M, 5), "[w<=5]"},
      {Range(20, M), "[w>=20]"},    {Range(-M, -5), "[w<=-5]"},
      {Range(0, M), "[w>=0]"},      {Range(-M, 10), "[w<=10]"},
      {Range(10, M), "[w>=10]"},    {Range(-M, 0), "[w<=0]"},
      {Range(5, 10), "[w=5..10]"},  {Range(0, 5), "[w=0..5]"},
      {Range(0, 10), "[w=0..10]"},  {Range(15, 35), "[w=15..35]"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(parseResult({withModel("[a = x]")}), "accepted");
    const Attribute* w = &attributes.at("w");
    Complex learnt(&selectorPositions);
    learnt.getRanges()[selectorPositions.find(w)->second.rangeIndex] = c.learnt;
    const std::string learntText = selectorText(learnt, w);
    std::ostringstream printed;
    learnt.printSelector(printed, w, false, false);
    EXPECT_EQ(printed.str(), c.printed);
    resetInputState();
    EXPECT_EQ(modelSelector(printed.str(), "w"), learntText) << c.printed;
    resetInputState();
  }
}

TEST_F(ComplexActionsTest, RefusedSelectors) {
  struct Case {
    std::string selectors;
    std::string message;
  } cases[] = {
      {"[colour = purple]", "Cannot add value ' purple ' to selector colour"},
      {"[hue = red]", "hue Attribute, does not exist"},
      {"[hue < > 3]", "hue Attribute, does not exist"},
      {"[Colour = red]", "Colour Attribute, does not exist"},
      {"[x <> 3]", "Could not negate the selector"},
      {"[n <> 3]", "Could not negate the selector"},
      {"[x = big]", "Cannot add value ' big ' to selector x"},
      {"[size >= 2]", "Cannot add value ' 2 ' to selector size"},
      {"[size <= 1.5]", "Cannot add value ' 1.500000 ' to selector size"},
      {"[colour >= 1]", "Cannot add value ' 1 ' to selector colour"},
      {"[colour = 1..2]", "(INT)Cannot add range ' 1..2 ' to selector colour"},
      {"[c = 1..3]", "(INT)Cannot add range ' 1..3 ' to selector c"},
      {"[colour = 1..2.5]", "(INT)Cannot add range ' 1..2.500000 ' to selector colour"},
      {"[colour = 1.5..2.5]", "(DOUBLE)Cannot add range ' 1.500000..2.500000 ' to selector colour"},
      {"[colour = 1.5..2]", "(DOUBLE)Cannot add range ' 1.500000..2 ' to selector colour"},
      {"[colour = red..blue]", "(STRING)Cannot add range ' red..blue ' to selector colour"},
      {"[size = small..huge]", "(STRING)Cannot add range ' small..huge ' to selector size"},
      {"[animal = dog..cat]", "(STRING)Cannot add range ' dog..cat ' to selector animal"},
      {"[count = 5]", "Cannot add value ' 5 ' to selector count"},
      {"[count = 2.0]", "Cannot add value ' 2.000000 ' to selector count"},
      {"[count = 1..3]", "(INT)Cannot add range ' 1..3 ' to selector count"},
      {"[size = 0..1]", "(INT)Cannot add range ' 0..1 ' to selector size"},
      {"[c = 2]", "Cannot add value ' 2 ' to selector c"},
      {"[d = low]", "Cannot add value ' low ' to selector d"},
      {"[d = low..high]", "(STRING)Cannot add range ' low..high ' to selector d"},
      {"[count = 3e9]", "3e9 is out of the integer range"},
      {"[colour = red : 12, 3, 80]", "parse error"},
      {"[colour = red : 12, 3, 80%, 1]", "parse error"},
      {"[colour = *, red]", "parse error"},
      {"[colour = index]", "parse error"},
      {"[colour < > red]", "parse error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withModel(c.selectors)}), "Error at line 11 : " + c.message)
        << c.selectors;
  }
}

TEST_F(ComplexActionsTest, RefusedTextIsShownUpToEightyCharacters) {
  const std::string eighty(80, 'k');
  const std::string longer = eighty + "long";
  const std::string digits(100, '7');
  struct Case {
    std::string selectors;
    std::string message;
  } cases[] = {
      {"[colour = " + eighty + "]", "Cannot add value ' " + eighty + " ' to selector colour"},
      {"[colour = " + longer + "]", "Cannot add value ' " + eighty + "... ' to selector colour"},
      {"[" + longer + " = red]", eighty + "... Attribute, does not exist"},
      {"[colour = " + longer + ".." + longer + "]",
       "(STRING)Cannot add range ' " + eighty + "..." + ".." + eighty + "... ' to selector colour"},
      {"[count = " + digits + "]", std::string(80, '7') + "... is out of the integer range"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseResult({withModel(c.selectors)}), "Error at line 11 : " + c.message)
        << c.selectors;
  }
}

TEST_F(ComplexActionsTest, UnknownAttributeIsReportedOnItsOwnLine) {
  // The attribute is looked up before the next token is read.
  EXPECT_EQ(parseResult({std::string(kAttributes) +
                         "runs { r {\n consequent = [a = x]\n model = [hue\n <> 3]\n} }\n"}),
            "Error at line 11 : hue Attribute, does not exist");
}

}  // namespace
