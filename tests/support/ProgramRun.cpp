/*
 * Runs the whole program inside the test process. Both entry points reset the input state and the
 * shuffle generator, so each run starts as a fresh process would, and capture std::cout for the
 * run's length. runKyrnOnText builds argv from the text's "#!" line and lets parseCommandLine set
 * the option globals. It then reads the text from memory with fmemopen and runs the parsed problem
 * or reports its input failure into the same captured output.
 */
#include "tests/support/ProgramRun.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "driver/Program.h"
#include "driver/fileopen.h"
#include "input/InputError.h"
#include "input/Parser.h"
#include "representation/Random.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/InputText.h"

namespace {

// The options of a text's "#!" first line that read and write no file.
std::vector<std::string> optionsOf(const std::string& text) {
  std::vector<std::string> options;
  if (text.compare(0, 2, "#!") != 0) return options;
  // Takes the first line without its "#!" and newline; with no newline, find gives npos and substr
  // takes the rest. Example: "#! -t -s 3\n..." gives -t, -s, 3.
  std::istringstream line(text.substr(2, text.find('\n') - 2));
  for (std::string word; line >> word;) {
    if (word == "-t" || word == "-nt" || word == "-events" || word == "-noevents") {
      options.push_back(word);
    } else if (word == "-s" && line >> word) {
      options.push_back("-s");
      options.push_back(word);
    }
  }
  return options;
}

}  // namespace

int runKyrn(const std::vector<std::string>& args, std::string& out) {
  resetInputState();
  resetShuffleGenerator();
  // argv holds pointers into args, which outlive the call.
  std::vector<const char*> argv{"kyrn"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  CapturedStream captured(std::cout);
  const int code = runProgram(static_cast<int>(argv.size()), argv.data());
  // Read before captured is destroyed, which puts std::cout back.
  out = captured.text();
  return code;
}

int runKyrnOnText(const std::string& text, std::string& out, bool (*accept)()) {
  resetInputState();
  resetShuffleGenerator();
  const std::vector<std::string> options = optionsOf(text);
  std::vector<const char*> argv{"kyrn"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  CapturedStream captured(std::cout);
  // Sets the option globals (with no option at all, their defaults).
  std::ostringstream ignored;
  // Its messages go to a discarded stream, so only the run's own output reaches out.
  parseCommandLine(static_cast<int>(argv.size()), argv.data(), ignored, ignored);
  int code = 1;
  // fmemopen takes no empty buffer; an empty file is a one-blank file.
  std::string input = text.empty() ? std::string(" ") : text;
  FILE* file = fmemopen(&input[0], input.size(), "r");
  if (file == nullptr) {
    out.clear();
    return 1;
  }
  try {
    parseInputFile(file);
    // A problem that accept refuses is not run, and 0 is returned.
    code = accept == nullptr || accept() ? runParsedProblem(std::string()) : 0;
  } catch (const InputFailure& failure) {
    // Reported to std::cout, which is captured, so the failure's message lands in out.
    code = reportInputFailure(failure, std::cout, std::cout);
  }
  // Closed after the try block, so both the success and the failure path close it; input outlives
  // the file that reads its buffer.
  std::fclose(file);
  out = captured.text();
  return code;
}
