#include "tests/support/ProgramRun.h"

#include <iostream>
#include <sstream>

#include "driver/Program.h"
#include "representation/Random.h"
#include "tests/support/InputText.h"

int runKyrn(const std::vector<std::string>& args, std::string& out) {
  resetInputState();
  resetShuffleGenerator();
  std::vector<const char*> argv{"kyrn"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream captured;
  std::streambuf* console = std::cout.rdbuf(captured.rdbuf());
  const int code = runProgram(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(console);
  out = captured.str();
  return code;
}
