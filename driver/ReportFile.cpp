#include "driver/ReportFile.h"

#include <cstdio>
#include <cstdlib>

ReportFile::ReportFile(const std::string& fileName, std::ostream& progress,
                       std::ostream& console)
    : console_(console), toFile_(!fileName.empty()) {
  progress << "# Creating file " << fileName << '\n';
  if (!toFile_) return;
  file_.open(fileName, std::ios::out | std::ios::trunc);
  if (file_) return;
  // Everything written so far stays visible; the abnormal ending runs no
  // clean-up of its own.
  progress.flush();
  std::fflush(nullptr);
  std::cerr << "Cannot create file " << fileName << ". The disk may be full or write protect"
            << std::endl;
  std::abort();
}
