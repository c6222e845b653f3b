// Where the report of the single-run path goes: standard output, or the file
// named by -o.
#ifndef KYRN_DRIVER_REPORTFILE_H_
#define KYRN_DRIVER_REPORTFILE_H_

#include <fstream>
#include <iostream>
#include <string>

class ReportFile {
 public:
  // Writes "# Creating file " and `fileName` on `progress`. With an empty
  // name the report goes to `console`; otherwise the file is created (or
  // truncated) for writing. When it cannot be, "Cannot create file <name>.
  // The disk may be full or write protect" goes to standard error and the
  // process terminates abnormally: no report is written anywhere.
  ReportFile(const std::string& fileName, std::ostream& progress = std::cout,
             std::ostream& console = std::cout);
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  // Closes the file, if any.
  ~ReportFile() = default;

  // The stream to write the report to.
  std::ostream& stream() { return toFile_ ? file_ : console_; }

 private:
  std::ostream& console_;
  std::ofstream file_;
  bool toFile_;
};

#endif  // KYRN_DRIVER_REPORTFILE_H_
