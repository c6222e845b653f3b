/*
 * Makes the single-run report file as an event table begins: the constructor installs a static
 * hook that reaches this instance through a file-local pointer, and the destructor clears both.
 */
#include "driver/ReportAhead.h"

#include "driver/CrossValidation.h"
#include "input/EventActions.h"
#include "input/ProblemStore.h"
#include "representation/Assert.h"

namespace {

// The ReportAhead that the event-table hook serves.
ReportAhead* living = nullptr;

}  // namespace

ReportAhead::ReportAhead(const std::string& fileName) : fileName_(fileName) {
  KY_ASSERT(living == nullptr);
  living = this;
  eventTableHook = &ReportAhead::makeFile;
}

ReportAhead::~ReportAhead() {
  eventTableHook = nullptr;
  living = nullptr;
}

void ReportAhead::makeFile() {
  ReportAhead& ahead = *living;
  // Every event table calls this, but the file is made only once.
  if (ahead.fileName_.empty() || ahead.file_ || takesCrossValidationPath(runs)) return;
  ahead.file_ = std::make_unique<ReportFile>(ahead.fileName_);
}
