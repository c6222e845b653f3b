/*
 * Checks the report target once, at the first event table read while the runs ask for no
 * cross-validation.
 */
#include "driver/ReportCheck.h"

#include "driver/CrossValidation.h"
#include "driver/ReportFile.h"
#include "input/ProblemStore.h"

void ReportCheck::eventTableBegins() {
  if (fileName_.empty() || checked_ || takesCrossValidationPath(runs)) return;
  ReportFile::check(fileName_);
  checked_ = true;
}
