// File names as the system resolves them.
#ifndef KYRN_DRIVER_FILEPATHS_H_
#define KYRN_DRIVER_FILEPATHS_H_

#include <string>

// The folder part of path: "." when it has none, "/" for a file at the root.
std::string folderOf(const std::string& path);

// The part of path after its last "/".
std::string baseNameOf(const std::string& path);

// The file that path designates once its symbolic links are followed, as
// opening it would (a link to a file still to be made included). Other names
// are returned unchanged.
std::string followLinks(std::string path);

// True when writing a report to `output` would replace the file `input`:
// both are the same existing regular file (same device and inode), or
// neither exists and both resolve to the same path. A device or a pipe is
// never replaced.
bool wouldReplace(const std::string& output, const std::string& input);

#endif  // KYRN_DRIVER_FILEPATHS_H_
