#include "driver/ReportFile.h"

#include <fcntl.h>
#include <limits.h>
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
enum class Way {
  Replaced,  // a regular file, or none yet: a temporary file renamed onto it
  Opened,    // an existing file that is no regular file (a device, a pipe,
             // a terminal, a socket, a folder): opened by its name
  Held,      // a file that a descriptor of the program holds: written
             // through that descriptor
};

struct Target {
  Way way;
  std::string path;  // Replaced: the file to replace, once symbolic links
                     // are followed; Opened: the name to open
  mode_t type;       // Opened: the file's type (S_IFMT bits)
  int descriptor;    // Held: the descriptor
  unsigned mode;     // Replaced: the permission bits of the report
};

// Whether `status` is that of the file standard output writes to.
bool isStandardOutput(const struct stat& status) {
  struct stat output;
  return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev &&
         output.st_ino == status.st_ino;
}

// 0 when the report can be written through the descriptor `fd`; else
// EBADF, as a write would fail: it is not open, or open for reading only.
int heldDescriptorError(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY ? 0 : EBADF;
}

// The target of the report file `fileName`; ends the process when the name
// can lead to no file (a loop of symbolic links or a chain of more than the
// system follows, a name too long, a path through a file) or when it is an
// existing regular file that the report cannot replace (write protected,
// or another user's in a sticky folder, where the rename would be refused).
// A name that reaches a file through a descriptor of the program
// (/dev/stdout, /dev/stderr, /dev/fd/N) is written through the descriptor,
// at its offset and as it appends: replacing or reopening the file would
// lose what the descriptor wrote to it before, such as the earlier lines of
// `2>>log`. Whether any other name designates a regular file is asked of
// the system (stat), which follows every link as opening would.
Target targetOf(const std::string& fileName) {
  Target target{Way::Replaced, fileName, 0, -1, 0};
  target.descriptor = heldDescriptorOf(fileName);
  if (target.descriptor >= 0) {
    target.way = Way::Held;
    return target;
  }
  struct stat status;
  const bool exists = ::stat(fileName.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) cannotCreate(fileName, errno);
  if (exists && !S_ISREG(status.st_mode)) {
    target.way = Way::Opened;
    target.type = status.st_mode & S_IFMT;
    return target;
  }
  // The file standard output already writes to (-o out > out): replacing it
  // would lose what was written to it before the report.
  if (exists && isStandardOutput(status)) {
    target.way = Way::Held;
    target.descriptor = STDOUT_FILENO;
    return target;
  }
  target.path = followLinks(fileName);
  if (!exists) {
    target.mode = newFileMode();
    return target;
  }
  // A write-protected report is not replaced.
  const int probe = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (probe < 0) cannotCreate(fileName, errno);
  ::close(probe);
  struct stat folder;
  if (::stat(folderOf(target.path).c_str(), &folder) == 0 &&
      !mayReplace(folder, status, ::geteuid())) {
    cannotCreate(fileName, EPERM);
  }
  target.mode = status.st_mode & 07777;
  return target;
}

// The name pattern of the temporary file beside `path`: its name, hidden
// and with six characters to make unique, cut where it would be longer than
// a name of the folder may be.
std::string temporaryPatternFor(const std::string& path) {
  const std::string folder = folderOf(path);
  std::string name = baseNameOf(path);
  long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  const std::size_t added = std::strlen("..XXXXXX");
  const std::size_t room =
      static_cast<std::size_t>(longest) > added ? static_cast<std::size_t>(longest) - added : 0;
  if (name.size() > room) name.resize(room);
  return folder + "/." + name + ".XXXXXX";
}

// 0 when a new file can be made in the folder of the temporary file
// `pattern`, else the system's error number. Nothing is left there: the file
// made is anonymous, gone with its descriptor, or, on a file system that
// makes no anonymous files, a temporary file removed at once.
int probeFolderOf(const std::string& pattern) {
  // The anonymous file has no name: that of the temporary file must fit a
  // path.
  if (pattern.size() >= PATH_MAX) return ENAMETOOLONG;
  const int fd = ::open(folderOf(pattern).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
  return probeTemporaryFile(pattern);
}

// 0 when the report can be opened on the existing file `target` that is no
// regular file, else the error number opening it would give. A pipe is not
// opened (it would wait for its reader, and then see the report end): it is
// asked whether it may be written. A device is opened without waiting and
// closed again; a socket is refused by open() itself (ENXIO).
int openedTargetError(const Target& target) {
  if (target.type == S_IFDIR) return EISDIR;
  if (target.type == S_IFIFO) {
    return ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  }
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

}  // namespace

ReportFile::ReportFile(const std::string& fileName, std::ostream& console)
    : name_(fileName), stream_(&console) {
  if (fileName.empty()) return;
  const Target target = targetOf(fileName);
  switch (target.way) {
    case Way::Held:
      if (heldDescriptorError(target.descriptor) != 0) cannotCreate(name_, EBADF);
      fd_ = ::fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0);
      break;
    case Way::Opened:
      fd_ = ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
      break;
    case Way::Replaced: {
      mode_ = target.mode;
      std::string pattern = temporaryPatternFor(target.path);
      fd_ = createTemporaryFile(pattern);
      if (fd_ >= 0) temporary_ = std::move(pattern);  // allocates nothing
      break;
    }
  }
  if (fd_ < 0) cannotCreate(name_, errno);
  const bool direct = target.way != Way::Replaced;
  try {
    if (!direct) target_ = target.path;
    // The report file takes the report in blocks; a device, a pipe or a
    // descriptor's file gets each line as the stream flushes it, as a
    // terminal shows it among the progress lines.
    using StreamFlush = FileWriteBuffer::StreamFlush;
    buffer_ =
        std::make_unique<FileWriteBuffer>(fd_, direct ? StreamFlush::Written : StreamFlush::Kept);
    fileStream_ = std::make_unique<std::ostream>(buffer_.get());
    // Written directly, the report may share its file, pipe or terminal
    // with `console` (-o /dev/stdout): the progress lines that `console`
    // holds go out first, so that both come in the order they were written.
    if (direct) fileStream_->tie(&console);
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
  switch (target.way) {
    case Way::Held:
      error = heldDescriptorError(target.descriptor);
      break;
    case Way::Opened:
      error = openedTargetError(target);
      break;
    case Way::Replaced:
      error = probeFolderOf(temporaryPatternFor(target.path));
      break;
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
