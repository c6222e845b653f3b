#include "representation/EchoedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EchoedTextTest, ControlBytesAreEscapedAndLongTextsCut) {
  const std::string eighty(80, 'a');
  // "é" is two bytes, "−" three, "𝄞" four: one character each.
  std::string eightyWide;
  std::string eightyNewLines;
  for (int i = 0; i < 20; ++i) {
    eightyWide += "é−𝄞b";
    eightyNewLines += "\\x0A\\x0A\\x0A\\x0A";
  }
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"", ""},
      {" yes ", " yes "},
      {"0<=X<200", "0<=X<200"},
      {std::string("y\0es", 4), "y\\x00es"},
      {"a\tb\nc\rd\x1B[31m\x7F", "a\\x09b\\x0Ac\\x0Dd\\x1B[31m\\x7F"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      // Bytes from 0x80 up are shown as they are, well-formed or not.
      {"\xFF\x80\xC3", "\xFF\x80\xC3"},
      {eighty, eighty},
      {eighty + "b", eighty + "..."},
      {eightyWide, eightyWide},
      {eightyWide + "é", eightyWide + "..."},
      // An escaped byte counts as one character.
      {std::string(79, 'a') + "\x01", std::string(79, 'a') + "\\x01"},
      {std::string(80, '\n') + "x", eightyNewLines + "..."},
      // Stray continuation bytes count one each; a cut never splits a sequence.
      {std::string(81, '\x80'), std::string(80, '\x80') + "..."},
      {std::string(79, 'a') + "\xF0\x9D\x84\x9Ez", std::string(79, 'a') + "\xF0\x9D\x84\x9E..."},
  };
  for (const Case& c : cases) EXPECT_EQ(echoedText(c.text), c.shown) << c.text;
  // An 8 MB text is cut to its first characters.
  EXPECT_EQ(echoedText(std::string(8 << 20, '9')), std::string(80, '9') + "...");
}

}  // namespace
