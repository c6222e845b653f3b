/*
 * Writes test text to a temporary file and feeds such files to the parser in order, turning the
 * first InputFailure into a ParseOutcome. Input state is reset once before the sequence, not
 * between files, so each file is parsed on the state the earlier ones left.
 */
#include "tests/support/InputText.h"

#include <stdexcept>

#include "input/InputError.h"
#include "input/Parser.h"
#include "input/ProblemStore.h"
#include "input/Scanner.h"

InputText::InputText(const std::string& text) : file_(std::tmpfile()) {
  if (file_ == nullptr) throw std::runtime_error("cannot create a temporary file");
  // An empty text needs no write; after a short write the file is closed here, because the
  // destructor does not run when the constructor throws.
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    std::fclose(file_);
    throw std::runtime_error("cannot write a temporary file");
  }
  // Rewinding makes the parser read from the start, not from where the write ended.
  std::rewind(file_);
}

InputText::~InputText() { std::fclose(file_); }

void resetInputState() {
  resetScanner();
  resetProblemStore();
}

ParseOutcome parseTexts(const std::vector<std::string>& texts, EventTableListener* listener) {
  resetInputState();
  ParseOutcome outcome;
  for (const std::string& text : texts) {
    InputText input(text);
    try {
      parseInputFile(input.file(), listener);
    } catch (const InputFailure& failure) {
      outcome.exitCode = failure.exitCode();
      outcome.message = failure.what();
      return outcome;
    }
    // Counted only after a file parses, so filesAccepted is the number before the failing one.
    ++outcome.filesAccepted;
  }
  outcome.accepted = true;
  return outcome;
}

std::string parseResult(const std::vector<std::string>& texts, EventTableListener* listener) {
  ParseOutcome outcome = parseTexts(texts, listener);
  return outcome.accepted ? "accepted" : outcome.message;
}
