// The scanner's side of the raw input: reading a file into the scanner's
// buffer, and naming a character that begins no token.
#ifndef KYRN_INPUT_SCANNERINPUT_H_
#define KYRN_INPUT_SCANNERINPUT_H_

#include <cstddef>
#include <cstdio>
#include <string>

// The largest buffer the scanner may grow to while one token fills it: a
// token (a name, a number, a comment line, a line of description text) may
// be up to 64 MiB long.
constexpr int kMaxTokenBuffer = 64 * 1024 * 1024;

// Marks the start of a new input file: the next read skips a UTF-8
// byte-order mark at its very start (the scanner's first read of a file asks
// for far more than the mark's three bytes).
void startScannerInput();

// Reads up to maxSize bytes of file into buffer and returns how many it read
// (0 at the end of the file). bufferSize is the size the scanner's buffer
// has now; beyond kMaxTokenBuffer (a token that fills the whole buffer made
// it grow past that) it is the input error "a single token is longer than 64
// MiB". A read error is the scanner failure "input in flex scanner failed".
int readScannerInput(FILE* file, char* buffer, int maxSize, int bufferSize);

// The message for a character that begins no token, whose bytes are
// [text, text + length): "unexpected character '@'" for a printable ASCII
// character, "unexpected character '−' (U+2212)" for a UTF-8 sequence,
// "unexpected character U+0001" for a control character, and "unexpected
// character 0xFF (not UTF-8)" for a byte that begins no UTF-8 character.
std::string unexpectedCharacterMessage(const char* text, std::size_t length);

#endif  // KYRN_INPUT_SCANNERINPUT_H_
