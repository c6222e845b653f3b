// Helpers for tests that feed text to the scanner and the parser.
#ifndef KYRN_TESTS_SUPPORT_INPUTTEXT_H_
#define KYRN_TESTS_SUPPORT_INPUTTEXT_H_

#include <cstdio>
#include <string>
#include <vector>

class EventTableListener;

// A temporary file that holds the given text, open for reading from its
// start. The file is closed (and removed) on destruction.
class InputText {
 public:
  explicit InputText(const std::string& text);
  ~InputText();
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;

  FILE* file() const { return file_; }

 private:
  FILE* file_;
};

// Puts the scanner and the problem store back into their start-up state.
void resetInputState();

// How a sequence of input files ended.
struct ParseOutcome {
  bool accepted = false;  // every file was accepted
  int exitCode = 0;       // the failure's exit code, 0 when accepted
  std::string message;    // the failure's text, empty when accepted
  int filesAccepted = 0;  // files accepted before the failure
};

// Resets the input state, then parses each text in turn as one input file
// (as the program does with its definition, events and testing-events files)
// and stops at the first failure. `listener`, when given, is told of every
// event table.
ParseOutcome parseTexts(const std::vector<std::string>& texts,
                        EventTableListener* listener = nullptr);

// The message of parseTexts, or "accepted".
std::string parseResult(const std::vector<std::string>& texts,
                        EventTableListener* listener = nullptr);

#endif  // KYRN_TESTS_SUPPORT_INPUTTEXT_H_
