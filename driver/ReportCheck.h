// The early check of the report file of the single-run path: a report
// target that cannot be created ends the program before the events are read
// and anything is learnt, not after the learning.
#ifndef KYRN_DRIVER_REPORTCHECK_H_
#define KYRN_DRIVER_REPORTCHECK_H_

#include <string>
#include <utility>

#include "input/EventTableListener.h"

class ReportCheck : public EventTableListener {
 public:
  // Checks the report file `fileName`; an empty name (the report goes to
  // standard output) needs no check.
  explicit ReportCheck(std::string fileName) : fileName_(std::move(fileName)) {}

  // Given to the readers of the input, which call it at the start of every
  // event table: the first time the runs read so far do not ask for
  // cross-validation (which writes no report file), checks that the report
  // file can be made (ReportFile::check), which ends the process when it
  // cannot. Leaves nothing beside the target.
  void eventTableBegins() override;

  // Whether the report file has been checked.
  bool checked() const { return checked_; }

 private:
  const std::string fileName_;
  bool checked_ = false;
};

#endif  // KYRN_DRIVER_REPORTCHECK_H_
