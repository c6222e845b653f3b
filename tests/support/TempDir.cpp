/*
 * Gives tests a private directory. The constructor makes it with mkdtemp under the system
 * temporary directory, file and write build names inside it, and the destructor removes it with
 * all its contents. Free helpers list, read and count files.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kyrn-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated buffer
  // rather than the string's const data.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  path_ = name.data();
}

TempDir::~TempDir() {
  // The error_code overload keeps remove_all from throwing out of the destructor; a failed removal
  // is dropped.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  const std::string full = file(name);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << text;
  // The check comes after the write, so both a file that cannot be opened and a failed write
  // throw.
  if (!out) throw std::runtime_error("cannot write " + full);
  return full;
}

int openFileCount() {
  // Counts the entries of the Linux /proc/self/fd listing, one per open descriptor.
  const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<int>(std::distance(entries, std::filesystem::directory_iterator()));
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration order is unspecified; sorting makes the list comparable in tests.
  std::sort(names.begin(), names.end());
  return names;
}

std::string contentsOf(const std::string& name) {
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
