// What the parser makes of a name that a report writes: whether the name,
// read back, is that same name again. The input language has no quoting, so
// a name it cannot write as one token of its own reads back as other tokens
// (a parse error, mostly) or as another name.
#ifndef KYRN_INPUT_NAMEREADBACK_H_
#define KYRN_INPUT_NAMEREADBACK_H_

#include <string>

// Whether `text`, read alone, is one NAME token: a letter, then letters,
// digits and "_-&'~", and no word of the language ("age.x" is two names and
// a dot, "events" a keyword, "1st" a number and a name).
bool readsAsName(const std::string& text);

// Whether a value list that holds `text` reads it back as the value `text`:
// `text` reads as a name, or it is one number whose value the list names
// with this very text ("1" and "2.500000", as Domain::addValue(int) and
// addValue(double) name an INT and a DOUBLE). "01", "0.5" and "1e3" read
// back as the values "1", "0.500000" and "1000"; "<0" and "new car" as
// several tokens.
bool readsAsValue(const std::string& text);

#endif  // KYRN_INPUT_NAMEREADBACK_H_
