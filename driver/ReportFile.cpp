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

// Ends the process as a report file that cannot be created does; `error` is
// the system's error number.
[[noreturn]] void cannotCreate(const std::string& name, int error) {
  // Everything written so far stays visible; the abnormal ending runs no
  // clean-up of its own.
  std::cout.flush();
  std::fflush(nullptr);
  std::cerr << "Cannot create file " << name << ". The disk may be full or write protect: "
            << std::strerror(error) << std::endl;
  std::abort();
}

// How the report reaches the file that its name designates.
struct Target {
  std::string path;  // the name to open when written directly; else the
                     // file to replace, once symbolic links are followed
  bool direct;       // it exists and is no regular file (a device, a pipe, a
                     // terminal, a folder): written in place, not replaced
  bool folder;       // it is a folder, which takes no report
  bool output;       // it is the file standard output writes to: written
                     // through that descriptor, at its offset
  unsigned mode;     // the permission bits of a replacing report
};

// Whether `status` is that of the file standard output writes to.
bool isStandardOutput(const struct stat& status) {
  struct stat output;
  return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev &&
         output.st_ino == status.st_ino;
}

// The target of the report file `fileName`; ends the process when it is a
// write-protected report. Whether the name designates a regular file is
// asked of the system (stat), which follows every link as opening would: the
// text of a link such as /dev/stdout or /dev/fd/N leads to "pipe:[N]" or
// the like, which names no file, so such a name is kept and opened itself.
Target targetOf(const std::string& fileName) {
  Target target{fileName, false, false, false, 0};
  struct stat status;
  const bool exists = ::stat(fileName.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    target.direct = true;
    target.folder = S_ISDIR(status.st_mode);
    return target;
  }
  // The file standard output already writes to (-o /dev/stdout > file):
  // replacing it would lose what was written to it before the report.
  if (exists && isStandardOutput(status)) {
    target.direct = true;
    target.output = true;
    return target;
  }
  target.path = followLinks(fileName);
  if (exists) {
    // A write-protected report is not replaced.
    const int probe = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) cannotCreate(fileName, errno);
    ::close(probe);
    target.mode = status.st_mode & 07777;
  } else {
    target.mode = newFileMode();
  }
  return target;
}

// The name pattern of the temporary file beside `path`.
std::string temporaryPatternFor(const std::string& path) {
  return folderOf(path) + "/." + baseNameOf(path) + ".XXXXXX";
}

// 0 when a new file can be made in the folder of the temporary file
// `pattern`, else the system's error number. Nothing is left there: the file
// made is anonymous, gone with its descriptor, or, on a file system that
// makes no anonymous files, a temporary file removed at once.
int probeFolderOf(const std::string& pattern) {
  const int fd = ::open(folderOf(pattern).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
  return probeTemporaryFile(pattern);
}

}  // namespace

ReportFile::ReportFile(const std::string& fileName, std::ostream& console)
    : name_(fileName), stream_(&console) {
  if (fileName.empty()) return;
  const Target target = targetOf(fileName);
  if (target.direct) {
    // A device, a pipe or a terminal takes the report as it comes; a folder
    // cannot.
    fd_ = target.output
              ? ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)
              : ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) cannotCreate(name_, errno);
  } else {
    mode_ = target.mode;
    std::string pattern = temporaryPatternFor(target.path);
    fd_ = createTemporaryFile(pattern);
    if (fd_ < 0) cannotCreate(name_, errno);
    temporary_ = std::move(pattern);  // allocates nothing
  }
  try {
    if (!temporary_.empty()) target_ = target.path;
    // The report file takes the report in blocks; a device or a pipe gets
    // each line as the stream flushes it, as a terminal shows it among the
    // progress lines.
    using StreamFlush = FileWriteBuffer::StreamFlush;
    buffer_ = std::make_unique<FileWriteBuffer>(
        fd_, target.direct ? StreamFlush::Written : StreamFlush::Kept);
    fileStream_ = std::make_unique<std::ostream>(buffer_.get());
    // Written directly, the report may share its pipe or terminal with
    // `console` (-o /dev/stdout): the progress lines that `console` holds
    // go out first, so that both come in the order they were written.
    if (target.direct) fileStream_->tie(&console);
  } catch (...) {
    // Memory ran out: the destructor does not run for an object left
    // unmade, so the temporary file goes here.
    ::close(fd_);
    discardTemporary();
    throw;
  }
  stream_ = fileStream_.get();
}

void ReportFile::check(const std::string& fileName) {
  const Target target = targetOf(fileName);
  int error = 0;
  if (!target.direct) {
    error = probeFolderOf(temporaryPatternFor(target.path));
  } else if (target.folder) {
    error = EISDIR;
  } else if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    // A device or a pipe is not opened: a pipe would wait for its reader,
    // and then see the report end.
    error = errno;
  }
  if (error != 0) cannotCreate(fileName, error);
}

ReportFile::~ReportFile() {
  if (fd_ >= 0) ::close(fd_);
  discardTemporary();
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
