// The value record that the scanner gives each token and that the grammar
// actions read and write.
#ifndef KYRN_INPUT_SEMANTICVALUE_H_
#define KYRN_INPUT_SEMANTICVALUE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// The value of one grammar symbol. Only the fields that the token or the
// action wrote are meaningful: a NAME's text, an INT's value or a DOUBLE's
// value. The record is trivially copyable, as the generated parser copies it
// with plain assignments; a NAME's characters live in the token-text pool and
// the record holds their index.
//
// An INT is a whole number as written ("8e1" is 80): doubleValue holds it,
// and intValue too when it lies within the 32-bit range. One beyond that
// range (wideInteger) also keeps its text, for the error that integer() gives
// where a 32-bit integer is needed. A number (INT or DOUBLE) whose value is
// the largest double keeps its text as well: an event row refuses it, as
// there that value marks "?". So does a DOUBLE that an integer attribute
// refuses, and a number whose text is longer than 64 characters, for the
// messages that echo them (numberKeepsText).
struct SemanticValue {
  uint32_t textIndex = 0;
  int32_t intValue = 0;
  double doubleValue = 0.0;
  // INT: the value lies outside the 32-bit signed range.
  bool wideInteger = false;
  // DOUBLE: written like an integer (digits and a negative exponent, such as
  // "25e-1"), so its value has a fractional part.
  bool integerForm = false;
  // DOUBLE: the text denotes a whole number ("10.0", "2.50e1"), decided
  // from the text: not so "1.0000000000000001" or "1e-400", whose doubles
  // (1 and 0) are whole.
  bool wholeText = false;
  // rule_conditions, and the rule_body that holds them: selectors were
  // written after the rule's "<--", whatever they state.
  bool conditionsWritten = false;
  // INT and DOUBLE: the serial number under which noteNumberText kept the
  // token's text (meaningful for numbers only).
  uint32_t numberSerial = 0;

  // The characters of the NAME (or wide INT, or number at the largest
  // double) this record was scanned (or copied) from. Valid until the
  // token-text pool is cleared.
  const std::string& text() const;

  // The value of an INT where a 32-bit integer is needed. A wide INT is an
  // input error: "<text> is out of the integer range" (through yyerror).
  int32_t integer() const;

  // The value of a DOUBLE where a 32-bit integer is needed: a whole number
  // however it is written ("10.0", "1.0e1", "-0.0"). Its text must denote a
  // whole number within the 32-bit range; otherwise an input error (through
  // yyerror) that names the number as numberText() gives it: "<number> is
  // not a whole number" ("10.5", "1.0000000000000001"), "<number> is out
  // of the integer range" ("3.0e9").
  int32_t wholeInteger() const;

  // A DOUBLE's number as a message names it: its text as written ("10.50",
  // "0.0000001"), from the token-text pool or from the last number texts
  // scanned (noteNumberText); where neither holds it any more, the shortest
  // text that reads back as its value ("10.5", "1e-07").
  std::string numberText() const;
};

static_assert(std::is_trivially_copyable<SemanticValue>::value,
              "the generated parser copies SemanticValue with plain assignments");

// Whether a number of value `value` (a fraction written like an integer
// when `integerForm`, as SemanticValue::integerForm) whose text is `length`
// characters long keeps its text in the pool, for an event row that refuses
// it: one at the largest double, or one that an integer attribute refuses
// (written like an integer, or beyond the 32-bit range, where its "%f" text
// runs long: 309 digits near the largest double). So does one whose text is
// too long for the last number texts (noteNumberText), for a message that
// names it as written ("1.0000000000000001 is not a whole number", with 60
// more zeros). Other numbers keep none, so the pool grows only with such
// rare ones.
bool numberKeepsText(double value, bool integerForm, std::size_t length);

// Keeps the characters [text, text + length) of a number token among the
// last few number texts scanned and returns the serial number that finds
// them (never 0). Every number token's text is kept so, briefly, in place
// of the pool, which keeps only rare ones: a message about a number that
// the parser has just reduced (the parser reads at most one token ahead)
// can still echo it as written ("10.5 is not a whole number"). A text
// longer than 64 characters is not kept here but in the pool
// (numberKeepsText).
uint32_t noteNumberText(const char* text, std::size_t length);

// Stores the characters [text, text + length) in the token-text pool and
// returns their index. Equal texts share one entry, so the pool grows with
// the number of distinct names, not with the number of tokens.
uint32_t internTokenText(const char* text, std::size_t length);

// The text stored under index; index must have come from internTokenText
// since the last clearTokenTexts.
const std::string& tokenText(uint32_t index);

// Empties the pool. Every index handed out before becomes invalid; index 0
// is then the empty text again.
void clearTokenTexts();

#endif  // KYRN_INPUT_SEMANTICVALUE_H_
