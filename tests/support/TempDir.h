// A scratch directory for tests that hand file names to the program.
#ifndef KYRN_TESTS_SUPPORT_TEMPDIR_H_
#define KYRN_TESTS_SUPPORT_TEMPDIR_H_

#include <string>
#include <vector>

// A fresh directory under the system's temporary directory; it is removed
// with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The full name of `name` in the directory (whether or not it exists).
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes `text` to the file `name` in the directory, replacing it, and
  // returns its full name.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// The names of the files in `folder`, sorted.
std::vector<std::string> filesIn(const std::string& folder);

// The whole text of the file `name` (empty when it cannot be read).
std::string contentsOf(const std::string& name);

// The number of file descriptors the process has open now.
int openFileCount();

#endif  // KYRN_TESTS_SUPPORT_TEMPDIR_H_
