#include "driver/FilePaths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// The path of a file that may not exist: its folder made absolute, links
// followed, then its own name; empty when the folder does not exist.
std::string resolvedPath(const std::string& path) {
  const std::string file = followLinks(path);
  char folder[PATH_MAX];
  if (::realpath(folderOf(file).c_str(), folder) == nullptr) return std::string();
  return std::string(folder) + "/" + baseNameOf(file);
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string followLinks(std::string path) {
  // As many links as the system follows before it gives up (ELOOP).
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> link(static_cast<std::size_t>(status.st_size) + 256);
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return path;
    const std::string target(link.data(), static_cast<std::size_t>(length));
    path = (target[0] == '/') ? target : folderOf(path) + "/" + target;
  }
  return path;
}

bool wouldReplace(const std::string& output, const std::string& input) {
  struct stat outputStatus;
  struct stat inputStatus;
  const bool outputExists = ::stat(output.c_str(), &outputStatus) == 0;
  const bool inputExists = ::stat(input.c_str(), &inputStatus) == 0;
  if (outputExists && inputExists) {
    return S_ISREG(outputStatus.st_mode) && outputStatus.st_dev == inputStatus.st_dev &&
           outputStatus.st_ino == inputStatus.st_ino;
  }
  if (outputExists || inputExists) return false;
  const std::string resolved = resolvedPath(output);
  return !resolved.empty() && resolved == resolvedPath(input);
}
