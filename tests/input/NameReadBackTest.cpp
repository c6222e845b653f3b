#include "input/NameReadBack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/ProblemStore.h"
#include "tests/support/InputText.h"

namespace {

// What a problem needs after its domains section: attributes and runs.
const std::string kAttributes =
    "attributes { a nominal { x, y } }\nruns { r { consequent = [a = x] } }\n";

// Whether the parser reads `text`, written as a report writes a domain's
// name, back as that very name.
bool parserReadsAsName(const std::string& text) {
  const std::string problem = "domains {\n\t" + text + " nominal { p, q }\n}\n" + kAttributes;
  const bool accepted = parseResult({problem}) == "accepted";
  return accepted && domains.size() == 2 && domains.count(text) == 1;
}

// Whether the parser reads `text`, written as a report writes a value of a
// value list, back as that very value.
bool parserReadsAsValue(const std::string& text) {
  const std::string problem =
      "domains {\n\td nominal { " + text + ", q_other }\n}\n" + kAttributes;
  const bool accepted = parseResult({problem}) == "accepted";
  return accepted && domains.at("d").getValueNames() == std::vector<std::string>{text, "q_other"};
}

// A name reads back as itself when it is one NAME token that is no word of
// the language; a value also when it is a number that the value list names
// with its own text. Each verdict is checked against what the parser makes
// of the text.
TEST(NameReadBackTest, NamesAndValuesReadBackAsThemselves) {
  struct Case {
    const char* text;
    bool name;   // readsAsName
    bool value;  // readsAsValue
  } cases[] = {
      {"x", true, true},
      {"a-b&c'd~e_1", true, true},
      {"eventsx", true, true},
      {"lef_", true, true},
      {"Na", true, true},
      // Words of the language, in any letter case.
      {"events", false, false},
      {"Cost", false, false},
      {"CONTINUOUS", false, false},
      {"lef-partial_star", false, false},
      {"is_a", false, false},
      {"NA", false, false},
      {"Description", false, false},
      // Several tokens, or a character that begins none.
      {"", false, false},
      {"Sepal.Length", false, false},
      {"1st", false, false},
      {"a/b", false, false},
      {"(x)", false, false},
      {"char_freq_;", false, false},
      {"temp\xC3\xA9rature", false, false},
      {"new car", false, false},
      {"<=50K", false, false},
      {"10-19", false, false},
      {"+", false, false},
      {"n/a", false, false},
      {"#x", false, false},
      // A period that stands alone is skipped: "x." reads as "x".
      {"x.", false, false},
      {".x", false, false},
      // Numbers, as the value list names them ("%i", "%f").
      {"1", false, true},
      {"-3", false, true},
      {"2.500000", false, true},
      {"-0.000000", false, true},
      {"01", false, false},
      {"-0", false, false},
      {"0.5", false, false},
      {"1e3", false, false},
      {"25e-1", false, false},
      {"3000000000", false, false},
      {"1.798e308", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readsAsName(c.text), c.name) << c.text;
    EXPECT_EQ(readsAsValue(c.text), c.value) << c.text;
    EXPECT_EQ(parserReadsAsName(c.text), c.name) << c.text;
    EXPECT_EQ(parserReadsAsValue(c.text), c.value) << c.text;
  }
  resetInputState();
}

}  // namespace
