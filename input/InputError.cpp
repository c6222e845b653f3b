/*
 * Turns input errors into thrown InputFailure exceptions that carry an exit code and an output
 * channel; reportInputFailure later prints the message there and returns the code. Errors in the
 * text exit with 1 on stdout, prefixed by their line, while scanner failures exit with 2 on
 * stderr.
 */
#include "input/InputError.h"

#include "input/Scanner.h"
#include "representation/EchoedText.h"

InputFailure::InputFailure(int exitCode, InputFailureChannel channel, const std::string& text)
    : std::runtime_error(text), exitCode_(exitCode), channel_(channel) {}

void yyerror(const char* message) { yyerror(std::string(message)); }

// Takes the scanner's current line.
void yyerror(const std::string& message) { inputErrorAt(lineNumber, message); }

void inputErrorAt(int line, const std::string& message) {
  throw InputFailure(1, FAILURE_STDOUT, "Error at line " + std::to_string(line) + " : " + message);
}

void numberOutOfRange(const std::string& text) {
  yyerror(echoedText(text) + " is out of the number range");
}

void scannerFailure(const char* message) { throw InputFailure(2, FAILURE_STDERR, message); }

int reportInputFailure(const InputFailure& failure, std::ostream& out, std::ostream& err) {
  switch (failure.channel()) {
    case FAILURE_STDOUT:
      out << failure.what() << '\n';
      out.flush();
      break;
    case FAILURE_STDERR:
      err << failure.what() << '\n';
      err.flush();
      break;
    // Prints nothing, yet the exit code is still returned.
    case FAILURE_SILENT:
      break;
  }
  return failure.exitCode();
}
