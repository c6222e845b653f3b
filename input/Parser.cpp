/*
 * Drives the generated parser over one file and owns the memory of its grown stacks. The parser
 * allocates through parserStackAllocate and frees through parserStackRelease, which track each
 * live block in one list. When a grammar action or the scanner throws during a parse,
 * parseInputFile frees every block still listed before passing the exception on.
 */
#include "input/Parser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "input/Scanner.h"
#include "input/SemanticValue.h"
#include "representation/Assert.h"

namespace {

// Stack blocks the generated parser holds now (at most two at a time: the
// old and the new one while it grows).
std::vector<void*>& liveStackBlocks() {
  static std::vector<void*> blocks;
  return blocks;
}

void releaseAllStackBlocks() {
  for (void* block : liveStackBlocks()) std::free(block);
  liveStackBlocks().clear();
}

}  // namespace

void* parserStackAllocate(std::size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  liveStackBlocks().push_back(block);
  return block;
}

void parserStackRelease(void* block) {
  auto& blocks = liveStackBlocks();
  auto found = std::find(blocks.begin(), blocks.end(), block);
  KY_ASSERT(found != blocks.end());
  blocks.erase(found);
  std::free(block);
}

const char* parserMessage(const char* message) {
  if (std::strcmp(message, "syntax error") == 0) return "parse error";
  if (std::strcmp(message, "memory exhausted") == 0) return "parser stack overflow";
  return message;
}

void parseInputFile(FILE* file, EventTableListener* listener) {
  KY_ASSERT(file != nullptr);
  clearTokenTexts();
  restartScanner(file);
  try {
    const int status = yyparse(listener);
    KY_ASSERT(status == 0);
  } catch (...) {
    releaseAllStackBlocks();
    throw;
  }
  // The counter goes back to 1 only once the file is accepted; after a throw it still holds the
  // line of the failure.
  lineNumber = 1;
}
