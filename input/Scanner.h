// The scanner of the problem-description language: turns the characters of
// one input file into the tokens of the grammar (generated from Scanner.l).
#ifndef KYRN_INPUT_SCANNER_H_
#define KYRN_INPUT_SCANNER_H_

#include <cstdio>
#include <string>

#include "input/SemanticValue.h"

// The file being scanned. The parser driver points it at each input file.
extern FILE* yyin;
// The scanner's output stream (standard output). Nothing is written to it:
// a character that begins no token is an input error.
extern FILE* yyout;
// The value of the last NAME, INT or DOUBLE token (defined by the parser).
extern SemanticValue yylval;

// Current line of the input: one more for every newline read. The parser
// driver sets it back to 1 after each file it has accepted.
extern int lineNumber;
// Depth of nested "(#" comments, and of braces inside a description block.
extern int nestingDepth;
// The text of every description block read so far, braces left out.
extern std::string descriptionText;

// Returns the code of the next token, or 0 at the end of the input. Fills
// yylval for NAME, INT and DOUBLE: numbers have the value they are written
// with ("8e1" is INT 80), and an integer-form number with a fractional part
// ("25e-1") is a DOUBLE. Throws InputFailure on an unterminated block
// comment, a number too large for a double ("... is out of the number
// range"), a character that begins no token ("unexpected character ..."), a
// token longer than kMaxTokenBuffer (input/ScannerInput.h) and a read error.
int yylex();

// Points the scanner at file and discards whatever it had buffered from the
// previous one; a UTF-8 byte-order mark at the start of file is skipped. The
// start state, the line counter and the description text are kept.
void restartScanner(FILE* file);

// Returns the scanner to its start-up state: start state INITIAL, line 1,
// nesting depth 0, empty description text, nothing buffered, output to
// standard output. For tests and tools that read many unrelated inputs in one
// process; the program itself never calls it.
void resetScanner();

// Whether `text`, read alone, is a word of the language and not a NAME: a
// keyword in any letter case ("events", "Continuous", "lef-star"), or "NA",
// which is not applicable. The words are those of the scanner's own rules,
// read from them when the program is built.
bool isLanguageWord(const std::string& text);

#endif  // KYRN_INPUT_SCANNER_H_
