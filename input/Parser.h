// The parser driver: runs the generated LALR(1) parser (Grammar.y) over one
// input file, whose grammar actions fill the problem store.
#ifndef KYRN_INPUT_PARSER_H_
#define KYRN_INPUT_PARSER_H_

#include <cstddef>
#include <cstdio>

class EventTableListener;

// Parses the whole of file, a problem description or a bare event table,
// into the problem store. The scanner keeps its start state and the store
// keeps everything earlier files added; the line counter goes back to 1 once
// the file has been accepted. Every syntax error ("parse error"), a full
// parser stack ("parser stack overflow"), every error of a grammar action and
// every scanner failure throws InputFailure. The caller keeps and closes the
// file. `listener`, when not null, is told at the start of every event
// table.
void parseInputFile(FILE* file, EventTableListener* listener = nullptr);

// The generated parser: reads tokens from the scanner until the end of the
// current input and returns 0 once the input is accepted, telling
// `listener` (when not null) of every event table. Errors throw.
// parseInputFile is the entry point to use; it also resets the line counter.
int yyparse(EventTableListener* listener);

// The grammar's name of a token code as yylex returns it ("NAME", "INT",
// "'{'", ...); "end of input" for 0.
const char* tokenName(int tokenCode);

// The generated parser's own messages in this program's words: "syntax
// error" becomes "parse error" and "memory exhausted" (stack full) becomes
// "parser stack overflow"; any other text is returned unchanged.
const char* parserMessage(const char* message);

// Memory of the parser's grown stacks. The generated parser allocates and
// frees through these, so that stacks still held when a parse ends by an
// exception are released by parseInputFile.
void* parserStackAllocate(std::size_t size);
void parserStackRelease(void* block);

#endif  // KYRN_INPUT_PARSER_H_
