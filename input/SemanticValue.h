// The value record that the scanner gives each token and that the grammar
// actions read and write.
#ifndef KYRN_INPUT_SEMANTICVALUE_H_
#define KYRN_INPUT_SEMANTICVALUE_H_

#include <cstddef>
#include <cstdint>
#include <string>

// The value of one grammar symbol. Only the field that the token or the
// action wrote is meaningful: a NAME's text, an INT's value or a DOUBLE's
// value. The record is trivially copyable, as the generated parser copies it
// with plain assignments; a NAME's characters live in the token-text pool and
// the record holds their index.
struct SemanticValue {
  uint32_t textIndex = 0;
  int32_t intValue = 0;
  double doubleValue = 0.0;

  // The characters of the NAME this record was scanned from (or copied
  // from). Valid until the token-text pool is cleared.
  const std::string& text() const;
};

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
