// The report file of the single-run path, made as the events are about to
// be read: a report target that cannot be created ends the program before
// the events are read and anything is learnt, not after the learning.
#ifndef KYRN_DRIVER_REPORTAHEAD_H_
#define KYRN_DRIVER_REPORTAHEAD_H_

#include <memory>
#include <string>

#include "driver/ReportFile.h"

class ReportAhead {
 public:
  // While it lives, the start of an event table (eventTableHook,
  // input/EventActions.h) makes the report file `fileName` (a ReportFile,
  // which ends the process when the file cannot be created), unless the
  // name is empty, the file is made already, or the run group read so far
  // asks for cross-validation, which writes no report file. At most one
  // lives at a time.
  explicit ReportAhead(const std::string& fileName);
  // Stops making the file; a file made and not completed goes, with its
  // temporary file.
  ~ReportAhead();
  ReportAhead(const ReportAhead&) = delete;
  ReportAhead& operator=(const ReportAhead&) = delete;

  // The report file made; null while none is.
  ReportFile* file() const { return file_.get(); }

 private:
  // The event-table hook: makes the file of the living ReportAhead.
  static void makeFile();

  const std::string fileName_;
  std::unique_ptr<ReportFile> file_;
};

#endif  // KYRN_DRIVER_REPORTAHEAD_H_
