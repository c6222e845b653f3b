/*
 * Tests Calculator, which evaluates a postfix program of numbers and operator codes held in
 * CalculatorElements. A binary operator combines the earlier value with the later one. Each table
 * case states whether evaluate succeeds and what result it writes. On a refusal, the result must
 * keep the kUntouched sentinel, which shows that a failed evaluation writes nothing. Further tests
 * cover signed zero, NaN, overflow, and how an element's kind field decides whether it is read as
 * a number or an operator.
 */
#include "construction/Calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// A sentinel that no case computes, so a result left unwritten is easy to see.
const double kUntouched = 1234.5;
// The smallest positive subnormal double. If each operand were halved before adding, half of it
// would be lost, so the avg cases catch that.
const double kSmallest = std::numeric_limits<double>::denorm_min();

// One program element as written in a table: a number, or an operator code.
struct Item {
  bool isOperator;
  double number;
  CIOperator op;
};

Item num(double value) { return {false, value, 0}; }
// Takes a CIOperator so that raw codes such as 0, 13 and 200 can be written into the table.
Item op(CIOperator code) { return {true, 0.0, code}; }

CalculatorElements program(const std::vector<Item>& items) {
  CalculatorElements elements;
  for (const Item& item : items) {
    if (item.isOperator) {
      elements.addOperator(item.op);
    } else {
      elements.addNumber(item.number);
    }
  }
  return elements;
}

struct Case {
  const char* label;
  std::vector<Item> items;
  bool ok;
  double value;  // the result when ok; kUntouched when refused
};

// In the avg cases, 1.5e308 plus 1.7e308 overflows, yet 1.6e308 is expected; avg of kSmallest and
// 5*kSmallest must give exactly 3*kSmallest. So the average must neither overflow nor drop the
// last bit.
TEST(CalculatorTest, Programs) {
  const Case cases[] = {
      {"a lone number", {num(3)}, true, 3},
      {"minus takes the earlier value first", {num(3), num(4), op(CI_MINUS)}, true, -1},
      {"division", {num(8), num(2), op(CI_DIVIDE)}, true, 4},
      {"power", {num(2), num(3), op(CI_POWER)}, true, 8},
      {"plus", {num(2), num(3), op(CI_PLUS)}, true, 5},
      {"times", {num(2), num(3), op(CI_MULTIPLY)}, true, 6},
      {"division by zero", {num(5), num(0), op(CI_DIVIDE)}, false, kUntouched},
      {"division by negative zero", {num(5), num(-0.0), op(CI_DIVIDE)}, false, kUntouched},
      {"division by NaN", {num(5), num(kNaN), op(CI_DIVIDE)}, false, kUntouched},
      {"unary minus", {num(3), op(CI_UNARY_MINUS)}, true, -3},
      {"abs of a negative", {num(-2), op(CI_ABS)}, true, 2},
      {"abs of a positive", {num(2.5), op(CI_ABS)}, true, 2.5},
      {"max", {num(2), num(5), op(CI_MAX)}, true, 5},
      {"max, left larger", {num(7), num(5), op(CI_MAX)}, true, 7},
      {"min", {num(2), num(5), op(CI_MIN)}, true, 2},
      {"min, right smaller", {num(7), num(5), op(CI_MIN)}, true, 5},
      {"avg", {num(2), num(5), op(CI_AVG)}, true, 3.5},
      {"avg of values whose sum overflows", {num(1.5e308), num(1.7e308), op(CI_AVG)}, true,
       1.6e308},
      {"avg of the largest negative values", {num(-1.7e308), num(-1.7e308), op(CI_AVG)}, true,
       -1.7e308},
      // The smallest doubles keep their last bit: the sum is halved.
      {"avg of the smallest subnormal twice", {num(kSmallest), num(kSmallest), op(CI_AVG)}, true,
       kSmallest},
      {"avg of subnormals", {num(kSmallest), num(5 * kSmallest), op(CI_AVG)}, true,
       3 * kSmallest},
      {"avg of the smallest subnormal and its negative",
       {num(-kSmallest), num(kSmallest), op(CI_AVG)}, true, 0},
      {"sin", {num(0), op(CI_SIN)}, true, 0},
      {"cos", {num(0), op(CI_COS)}, true, 1},
      {"tan", {num(0), op(CI_TAN)}, true, 0},
      {"two values, no operator: the bottom one", {num(1), num(2)}, true, 1},
      {"codes above 12 are skipped", {num(1), num(2), op(13), op(CI_PLUS)}, true, 3},
      {"nested: (x - y) - 1", {num(5), num(2), op(CI_MINUS), num(1), op(CI_MINUS)}, true, 2},
      {"an operator with an empty stack", {op(CI_PLUS)}, false, kUntouched},
      {"a lone code 0", {op(0)}, false, kUntouched},
      {"a binary operator with one value", {num(1), op(CI_PLUS)}, false, kUntouched},
      {"a unary operator with no value", {op(CI_ABS)}, false, kUntouched},
      {"an empty program", {}, false, kUntouched},
      {"only skipped codes", {op(13), op(200)}, false, kUntouched},
  };
  const Calculator calculator;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CalculatorElements elements = program(c.items);
    // Reset on every case, so a refused case can be told apart from one that writes a value.
    double result = kUntouched;
    EXPECT_EQ(calculator.evaluate(elements, result), c.ok);
    EXPECT_EQ(result, c.value);
    // evaluate takes the elements const; the size check shows it leaves the program unchanged.
    EXPECT_EQ(elements.size(), c.items.size());
  }
}

TEST(CalculatorTest, SignedZeroAndNaN) {
  const Calculator calculator;
  double result = kUntouched;
  ASSERT_TRUE(calculator.evaluate(program({num(0), op(CI_UNARY_MINUS)}), result));
  EXPECT_EQ(result, 0.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so only signbit shows that unary minus kept the
  // negative sign.
  EXPECT_TRUE(std::signbit(result));

  // NaN travels: max keeps a, min takes b, abs negates.
  ASSERT_TRUE(calculator.evaluate(program({num(kNaN), num(5), op(CI_MAX)}), result));
  EXPECT_TRUE(std::isnan(result));
  ASSERT_TRUE(calculator.evaluate(program({num(5), num(kNaN), op(CI_MAX)}), result));
  EXPECT_EQ(result, 5);
  ASSERT_TRUE(calculator.evaluate(program({num(5), num(kNaN), op(CI_MIN)}), result));
  EXPECT_TRUE(std::isnan(result));
  ASSERT_TRUE(calculator.evaluate(program({num(kNaN), num(5), op(CI_MIN)}), result));
  EXPECT_EQ(result, 5);
  ASSERT_TRUE(calculator.evaluate(program({num(kNaN), op(CI_ABS)}), result));
  EXPECT_TRUE(std::isnan(result));
  // A negative base with a fractional exponent is not detected.
  ASSERT_TRUE(calculator.evaluate(program({num(-4), num(0.5), op(CI_POWER)}), result));
  EXPECT_TRUE(std::isnan(result));
  // An overflow neither.
  ASSERT_TRUE(calculator.evaluate(program({num(1e308), num(10), op(CI_MULTIPLY)}), result));
  EXPECT_TRUE(std::isinf(result));
}

TEST(CalculatorTest, ElementsKeepKindAndPayload) {
  CalculatorElements elements;
  EXPECT_TRUE(elements.addNumber(2.5));
  EXPECT_TRUE(elements.addOperator(CI_AVG));
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].first, ELEMENT_NUMBER);
  EXPECT_EQ(elements[0].second.number, 2.5);
  EXPECT_EQ(elements[1].first, ELEMENT_OPERATOR);
  EXPECT_EQ(elements[1].second.op, CI_AVG);
  // Any non-zero kind is an operator.
  CalculatorElement plus;
  plus.op = CI_PLUS;
  elements.clear();
  elements.addNumber(1);
  elements.addNumber(2);
  // Kind 7 with the payload op set to CI_PLUS. Had it been read as a number, the rule of two
  // values with no operator would give the bottom value, 1. The result 3 shows it was applied as
  // plus.
  elements.emplace_back(7, plus);
  double result = 0.0;
  ASSERT_TRUE(Calculator().evaluate(elements, result));
  EXPECT_EQ(result, 3);
}

}  // namespace
