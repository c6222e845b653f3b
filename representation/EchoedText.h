// Input text as error messages show it.
#ifndef KYRN_REPRESENTATION_ECHOEDTEXT_H_
#define KYRN_REPRESENTATION_ECHOEDTEXT_H_

#include <cstddef>
#include <string>

// The most characters of one piece of input that a message shows.
constexpr std::size_t kEchoedCharacters = 80;

// `text` as a message shows it: its first kEchoedCharacters characters,
// followed by "..." when there are more, with every control byte (0x00 to
// 0x1F and 0x7F, NUL included) written as "\x" and two upper-case hex
// digits. A character is one byte below 0x80 or one UTF-8 sequence; the
// bytes from 0x80 up are shown as they are. A text of at most that many
// printable characters comes back unchanged.
std::string echoedText(const std::string& text);

#endif  // KYRN_REPRESENTATION_ECHOEDTEXT_H_
