#include "driver/FilePaths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// As many symbolic links as the system follows in a name before it gives
// up (ELOOP).
const int kLinksFollowed = 40;

// When `path` is a symbolic link, its target as opening `path` would reach
// it (a relative one taken from the link's folder) in `next`, and true.
bool linkTarget(const std::string& path, std::string& next) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return false;
  std::vector<char> link(static_cast<std::size_t>(status.st_size) + 256);
  const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return false;
  const std::string target(link.data(), static_cast<std::size_t>(length));
  next = (target[0] == '/') ? target : folderOf(path) + "/" + target;
  return true;
}

// Where a walk of a chain of symbolic links ended: the name reached last,
// and whether the walk's stop test held there (otherwise the name is no
// link, or as many links were followed as the system follows).
struct LinkWalk {
  std::string reached;
  bool stopped;
};

// Walks the chain of symbolic links that starts at `path`: asks stop(name)
// of `path` and of each file its links lead to in turn, until stop holds, a
// name is no link, or kLinksFollowed links have been followed. The walk
// alone says where it ended and why; stop only answers for the name it is
// given.
template <typename Stop>
LinkWalk walkLinks(std::string path, Stop stop) {
  for (int links = 0;; ++links) {
    if (stop(path)) return {std::move(path), true};
    if (links == kLinksFollowed || !linkTarget(path, path)) return {std::move(path), false};
  }
}

// The number that `name` writes in decimal as the system names descriptors
// (no sign, no leading zero), or -1.
int descriptorNumber(const std::string& name) {
  if (name.empty() || name.size() > 9 || (name[0] == '0' && name.size() > 1)) return -1;
  int number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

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
  return walkLinks(std::move(path), [](const std::string&) { return false; }).reached;
}

int heldDescriptorOf(const std::string& path) {
  // The folders of descriptors: the process's, as /dev/fd and /proc/self/fd
  // reach it, and the calling thread's (/proc/thread-self/fd), which lists
  // the same descriptors, as the threads share them.
  struct stat folders[2];
  if (::stat("/proc/self/fd", &folders[0]) != 0) return -1;
  const int folderCount = ::stat("/proc/thread-self/fd", &folders[1]) == 0 ? 2 : 1;
  // Whether `name` is an entry of such a folder: a descriptor's number in
  // a folder that exists and is one of them.
  const auto isDescriptorEntry = [&](const std::string& name) {
    struct stat folder;
    if (descriptorNumber(baseNameOf(name)) < 0 || ::stat(folderOf(name).c_str(), &folder) != 0) {
      return false;
    }
    for (int i = 0; i < folderCount; ++i) {
      if (folder.st_dev == folders[i].st_dev && folder.st_ino == folders[i].st_ino) return true;
    }
    return false;
  };
  // The entries of such a folder are links too, to the files the
  // descriptors hold: the walk stops at them.
  const LinkWalk walk = walkLinks(path, isDescriptorEntry);
  return walk.stopped ? descriptorNumber(baseNameOf(walk.reached)) : -1;
}

bool mayReplace(const struct stat& folder, const struct stat& file, uid_t user) {
  return (folder.st_mode & S_ISVTX) == 0 || user == 0 || user == folder.st_uid ||
         user == file.st_uid;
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
