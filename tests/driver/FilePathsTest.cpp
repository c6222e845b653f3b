/*
 * Checks the driver's path helpers: splitting a path into folder and base name, following symbolic
 * links, deciding whether a user may replace a file in a folder, and deciding whether writing an
 * output would replace an input. The link and replace tests build real files, links and folders
 * inside a TempDir. The sticky-folder test passes hand-filled stat records instead, so it needs no
 * real owners or permissions.
 */
#include "driver/FilePaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempDir.h"

namespace {

// A path without a slash has folder "." and a lone leading slash gives folder "/". A trailing
// slash leaves an empty base name, with the folder before it.
TEST(FilePathsTest, FolderAndBaseName) {
  struct Case {
    const char* path;
    const char* folder;
    const char* base;
  } cases[] = {
      {"a.kyrn", ".", "a.kyrn"},
      {"d/a.kyrn", "d", "a.kyrn"},
      {"/a.kyrn", "/", "a.kyrn"},
      {"/x/y/a", "/x/y", "a"},
      {"d/", "d", ""},
  };
  for (const Case& c : cases) {
    // Streaming the path into the failure message names the failing case, since every case runs
    // inside one test.
    EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(baseNameOf(c.path), c.base) << c.path;
  }
}

TEST(FilePathsTest, LinksAreFollowedAlsoToAFileStillToBeMade) {
  TempDir dir;
  dir.write("real", "x");
  // "one" points at "real" by a relative name, and "two" points at "one" by a full path, so
  // reaching the file from "two" takes two hops.
  ASSERT_EQ(::symlink("real", dir.file("one").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("one").c_str(), dir.file("two").c_str()), 0);
  // The target "later" does not exist, yet following the link still yields the path the file would
  // have, in the link's folder.
  ASSERT_EQ(::symlink("later", dir.file("dangling").c_str()), 0);
  EXPECT_EQ(followLinks(dir.file("two")), dir.path() + "/real");
  EXPECT_EQ(followLinks(dir.file("dangling")), dir.path() + "/later");
  EXPECT_EQ(followLinks(dir.file("real")), dir.file("real"));
  // A path that names nothing and is no link comes back as given.
  EXPECT_EQ(followLinks(dir.file("none")), dir.file("none"));
}

TEST(FilePathsTest, StickyFolderLetsTheOwnersReplace) {
  const uid_t folderOwner = 10;
  const uid_t fileOwner = 20;
  const uid_t other = 30;
  // Mode 01777 sets the sticky bit. Under it only the file's owner (20), the folder's owner (10)
  // or user 0 may replace the file. Mode 0777, without the bit, lets the other user (30) replace
  // it too.
  struct Case {
    mode_t folderMode;
    uid_t user;
    bool replaces;
  } cases[] = {
      {S_IFDIR | 01777, other, false},
      {S_IFDIR | 01777, fileOwner, true},
      {S_IFDIR | 01777, folderOwner, true},
      {S_IFDIR | 01777, 0, true},
      {S_IFDIR | 0777, other, true},
  };
  for (const Case& c : cases) {
    // Only st_mode and st_uid are filled in; the empty braces leave every other field zero.
    struct stat folder {};
    folder.st_mode = c.folderMode;
    folder.st_uid = folderOwner;
    struct stat file {};
    file.st_mode = S_IFREG | 0666;
    file.st_uid = fileOwner;
    EXPECT_EQ(mayReplace(folder, file, c.user), c.replaces) << c.folderMode << " " << c.user;
  }
}

TEST(FilePathsTest, WouldReplace) {
  TempDir dir;
  const std::string input = dir.write("in.kyrn", "x");
  dir.write("other.kyrn", "y");
  ASSERT_EQ(::symlink("in.kyrn", dir.file("soft").c_str()), 0);
  // The hard link shares the input's inode under another name, so writing to it counts as
  // replacing the input.
  ASSERT_EQ(::link(input.c_str(), dir.file("hard").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
  // The output and input of each case are spelt differently but name the same file, or name
  // different or not-yet-made files. "sub/../" checks that the folder part is resolved before
  // comparing.
  struct Case {
    std::string output;
    std::string input;
    bool replaces;
  } cases[] = {
      {input, input, true},
      {dir.path() + "/sub/../in.kyrn", input, true},
      {dir.file("soft"), input, true},
      {input, dir.file("soft"), true},
      {dir.file("hard"), input, true},
      {dir.file("other.kyrn"), input, false},
      // Neither exists yet: the same path is the same file to be.
      {dir.file("t.test"), dir.path() + "/sub/../t.test", true},
      {dir.file("t.test"), dir.file("u.test"), false},
      {dir.file("new"), input, false},
      {input, dir.file("new"), false},
      // Devices are not replaced.
      {"/dev/null", "/dev/null", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wouldReplace(c.output, c.input), c.replaces) << c.output << " / " << c.input;
  }
}

}  // namespace
