// File names as the system resolves them.
#ifndef KYRN_DRIVER_FILEPATHS_H_
#define KYRN_DRIVER_FILEPATHS_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// The folder part of path: "." when it has none, "/" for a file at the root.
std::string folderOf(const std::string& path);

// The part of path after its last "/".
std::string baseNameOf(const std::string& path);

// The file that path designates once its symbolic links are followed, as
// opening it would (a link to a file still to be made included). Other names
// are returned unchanged.
std::string followLinks(std::string path);

// The descriptor of this process that `path` reaches: a name in the
// process's own folder of descriptors (/proc/self/fd/N, /dev/fd/N,
// /proc/thread-self/fd/N), or a chain of symbolic links that leads to one
// (/dev/stdin, /dev/stdout, /dev/stderr). Whether the descriptor is open is
// not asked. -1 for any other name.
int heldDescriptorOf(const std::string& path);

// Whether the system lets the user `user` rename another file onto the
// existing file `file` of the folder `folder`, as far as the folder's
// sticky bit (/tmp) decides: in such a folder only the owner of the file or
// of the folder, or the superuser, may replace the file. The right to write
// in the folder is not looked at.
bool mayReplace(const struct stat& folder, const struct stat& file, uid_t user);

// True when writing a report to `output` would replace the file `input`:
// both are the same existing regular file (same device and inode), or
// neither exists and both resolve to the same path. A device or a pipe is
// never replaced.
bool wouldReplace(const std::string& output, const std::string& input);

#endif  // KYRN_DRIVER_FILEPATHS_H_
