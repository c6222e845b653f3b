#include "driver/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "driver/FilePaths.h"
#include "driver/FileWriteBuffer.h"
#include "driver/SignalCleanup.h"

namespace {

// The permission bits of a newly created file under the process's umask.
unsigned newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

}  // namespace

ReportFile::ReportFile(const std::string& fileName, std::ostream& console)
    : name_(fileName), stream_(&console) {
  if (fileName.empty()) return;
  const std::string path = followLinks(fileName);
  struct stat status;
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    // A device or a pipe takes the report as it comes; a folder cannot.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) cannotCreate(errno);
  } else {
    if (exists) {
      // A write-protected report is not replaced.
      const int probe = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (probe < 0) cannotCreate(errno);
      ::close(probe);
      mode_ = status.st_mode & 07777;
    } else {
      mode_ = newFileMode();
    }
    std::string pattern = folderOf(path) + "/." + baseNameOf(path) + ".XXXXXX";
    fd_ = createTemporaryFile(pattern);
    if (fd_ < 0) cannotCreate(errno);
    temporary_ = std::move(pattern);  // allocates nothing
  }
  try {
    if (!temporary_.empty()) target_ = path;
    buffer_ = std::make_unique<FileWriteBuffer>(fd_);
    fileStream_ = std::make_unique<std::ostream>(buffer_.get());
  } catch (...) {
    // Memory ran out: the destructor does not run for an object left
    // unmade, so the temporary file goes here.
    ::close(fd_);
    discardTemporary();
    throw;
  }
  stream_ = fileStream_.get();
}

ReportFile::~ReportFile() {
  if (fd_ >= 0) ::close(fd_);
  discardTemporary();
}

void ReportFile::cannotCreate(int error) const {
  // Everything written so far stays visible; the abnormal ending runs no
  // clean-up of its own.
  std::cout.flush();
  stream_->flush();
  std::fflush(nullptr);
  std::cerr << "Cannot create file " << name_ << ". The disk may be full or write protect: "
            << std::strerror(error) << std::endl;
  std::abort();
}

std::ostream& ReportFile::start(std::ostream& progress) {
  progress << "# Creating file " << name_ << '\n';
  return *stream_;
}

void ReportFile::discardTemporary() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  forgetTemporary();
}

void ReportFile::forgetTemporary() {
  forgetTemporaryFile();
  temporary_.clear();
}

bool ReportFile::commit(std::ostream& err) {
  if (!buffer_) {
    stream_->flush();
    return true;
  }
  bool written = buffer_->flush() && static_cast<bool>(*fileStream_);
  int error = buffer_->error() != 0 ? buffer_->error() : EIO;
  if (written && !target_.empty()) {
    // Best effort: a report that cannot take the permission bits is whole.
    ::fchmod(fd_, static_cast<mode_t>(mode_));
    if (::fsync(fd_) != 0) {
      error = errno;
      written = false;
    }
  }
  if (::close(fd_) != 0 && written && errno != EINTR) {
    error = errno;
    written = false;
  }
  fd_ = -1;
  if (written && !target_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = errno;
    written = false;
  }
  if (written) {
    if (!temporary_.empty()) forgetTemporary();
    return true;
  }
  discardTemporary();
  err << "Cannot write file " << name_ << ": " << std::strerror(error) << std::endl;
  return false;
}
