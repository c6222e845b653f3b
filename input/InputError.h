// The one way in which reading the input fails: input errors ("Error at line
// N : message", exit code 1) and scanner failures (a message on standard
// error, exit code 2).
//
// The failure travels as an InputFailure exception up to the program's entry
// point, which prints it with reportInputFailure and exits with its code.
// Tests catch it instead of losing the test process.
#ifndef KYRN_INPUT_INPUTERROR_H_
#define KYRN_INPUT_INPUTERROR_H_

#include <ostream>
#include <stdexcept>
#include <string>

// Where the text of a failure is printed.
enum InputFailureChannel {
  FAILURE_SILENT = 0,  // nothing is printed
  FAILURE_STDOUT = 1,
  FAILURE_STDERR = 2
};

// An input failure that ends the program. what() is the exact text to print
// (without a line end).
class InputFailure : public std::runtime_error {
 public:
  InputFailure(int exitCode, InputFailureChannel channel, const std::string& text);

  int exitCode() const { return exitCode_; }
  InputFailureChannel channel() const { return channel_; }

 private:
  int exitCode_;
  InputFailureChannel channel_;
};

// Reports an input error at the scanner's current line: throws an
// InputFailure with exit code 1 whose text is "Error at line ", the line
// number, " : " and the message, for standard output. Never returns.
[[noreturn]] void yyerror(const char* message);
[[noreturn]] void yyerror(const std::string& message);

// The same input error at the given line of the input.
[[noreturn]] void inputErrorAt(int line, const std::string& message);

// The input error of a number that no value can hold: "<text> is out of the
// number range" at the scanner's current line, `text` as written (a long one
// shortened as echoedText shortens it).
[[noreturn]] void numberOutOfRange(const std::string& text);

// Reports a scanner failure: the message for standard error, exit code 2.
[[noreturn]] void scannerFailure(const char* message);

// Prints the failure's text and a line end on its channel (out for standard
// output, err for standard error; nothing for a silent one), flushes that
// stream and returns the exit code the program must end with.
int reportInputFailure(const InputFailure& failure, std::ostream& out, std::ostream& err);

#endif  // KYRN_INPUT_INPUTERROR_H_
