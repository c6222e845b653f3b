// Where the report of the single-run path goes: standard output, or the file
// named by -o. A report file is written whole or not at all, and is made
// only when the report is written; before that, check() finds out whether
// it can be made, leaving nothing behind.
#ifndef KYRN_DRIVER_REPORTFILE_H_
#define KYRN_DRIVER_REPORTFILE_H_

#include <iostream>
#include <memory>
#include <string>

class FileWriteBuffer;

class ReportFile {
 public:
  // Makes the report's destination ready. With an empty `fileName` the
  // report goes to `console`. Otherwise `fileName` designates, its symbolic
  // links followed, the target, which the report reaches in one of three
  // ways:
  // - a file that a descriptor of the program holds, reached through that
  //   descriptor (/dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N,
  //   /proc/self/fd/N, /proc/thread-self/fd/N), and the file standard
  //   output writes to, by any name: written through a copy of the
  //   descriptor, at its offset and appending when it appends; the file is
  //   neither replaced nor truncated;
  // - an existing file that is no regular file (a device, a pipe, a
  //   terminal): opened now by its name and written directly;
  // - any other: a regular file, or none yet. The report is written to a new
  //   temporary file, created now in the target's folder (".NAME.XXXXXX",
  //   NAME cut where the name would be too long for the folder), which
  //   commit() renames onto the target and which a signal or a quick exit
  //   that ends the program removes (once installSignalCleanup has run,
  //   driver/SignalCleanup.h).
  // When the target cannot be written (the name leads to no file: a loop of
  // links, more links than the system follows, a name too long; its folder
  // cannot take a new file; it exists and is write protected, a folder or a
  // socket, or another user's in a sticky folder; a device that cannot be
  // opened; a descriptor not open for writing), "Cannot create file <name>.
  // The disk may be full or write protect: <the system's reason>" goes to
  // standard error and the process terminates abnormally (SIGABRT), with
  // nothing created.
  explicit ReportFile(const std::string& fileName, std::ostream& console = std::cout);
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  // Removes the temporary file when commit() has not completed the report.
  ~ReportFile();

  // Finds out now whether the report file `fileName` (not empty) could be
  // made as the constructor makes it, and ends the process as the
  // constructor does when it could not. Leaves nothing beside the target:
  // the new file that it tries is anonymous (O_TMPFILE), which the system
  // removes, or, where the file system has no such files, a temporary file
  // removed at once. A pipe is not opened (it would wait for its reader);
  // a device is opened without waiting, and closed.
  static void check(const std::string& fileName);

  // The stream to write the report to. The temporary file gets what it
  // writes in blocks of 64 KiB (driver/FileWriteBuffer.h), whatever the
  // stream flushes; a target written directly or through a descriptor gets
  // it at every flush of the stream, as `console` does, and `console` is
  // flushed before each write to it (the two may share a file or a pipe).
  std::ostream& stream() { return *stream_; }

  // Completes the report; true when it was written whole. For a file, every
  // write, the flush to the disk and the close are checked, and only then
  // does the temporary file replace the target (which keeps its permission
  // bits; a new one gets those of a newly created file). On any failure the
  // temporary file is removed, an existing target stays as it was, "Cannot
  // write file <name>: <the system's reason>" goes to `err` and the result is
  // false. With no file it only flushes `console`; standard output is
  // checked by the program at its end (driver/StandardOutput.h).
  bool commit(std::ostream& err = std::cerr);

 private:
  // Removes the temporary file, if any.
  void discardTemporary();
  // Lets go of the temporary file, which was renamed or removed.
  void forgetTemporary();

  const std::string name_;
  std::unique_ptr<FileWriteBuffer> buffer_;
  std::unique_ptr<std::ostream> fileStream_;
  std::ostream* stream_;
  int fd_ = -1;            // the file written, while it is open
  std::string target_;     // the file to replace; empty when written
                           // directly or through a descriptor
  std::string temporary_;  // the temporary file while it exists
  unsigned mode_ = 0;      // permission bits the report file gets
};

#endif  // KYRN_DRIVER_REPORTFILE_H_
