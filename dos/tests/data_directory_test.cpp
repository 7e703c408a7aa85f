/*
 * Checks how FindDataDirectory looks for the program file, first in the current directory and then
 * along PATH, under the DOS and the POSIX path rules. Each case carries its own set of existing
 * files and of folders that cannot keep records, and two small functions answer from these sets,
 * so DOS paths can be tried on any system. Two further tests cover InSystemProgramTree and
 * DirectoryPart on plain strings.
 */
#include "dos/data_directory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kpx::terminal {
namespace {

struct SearchCase {
  const char* what;
  const PathConventions* conventions;
  const char* program;
  const char* current;
  const char* path;  // nullptr: "PATH" not set
  // Paths are matched as exact text, so an entry also fixes how the search joins a directory and
  // the file name: "D:" must be tried as "D:tune-kpx.exe", and "D:\CNC/" without a second
  // separator.
  std::set<std::string> files;
  // A directory found ends in its separator or drive colon, ready for a file name to be appended.
  // An empty string leaves file names relative to the current directory.
  const char* expected;
  std::set<std::string> keepNoRecords = {};  // directories that cannot keep records
};

TEST(FindDataDirectory, FollowsTheSearchRulesOnDosAndPosix) {
  // Several cases list a file that must not win. In "C:\DOS;;;D:\CNC" the file "\tune-kpx.exe"
  // would be found if the empty entries between the semicolons were joined with a separator and
  // tried; the expected "D:\CNC\" shows they are skipped. With ";D:\CNC" the file does exist in
  // D:\CNC, yet the result is empty, because an empty first entry stops the search.
  const std::vector<SearchCase> cases = {
      {"DOS: in the current directory",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\CNC",
       "D:\\CNC",
       {"tune-kpx.exe", "D:\\CNC\\tune-kpx.exe"},
       "C:\\CNC\\"},
      {"DOS: current directory is a root",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\",
       nullptr,
       {"tune-kpx.exe"},
       "C:\\"},
      {"DOS: second PATH entry",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\",
       "C:\\DOS;D:\\CNC",
       {"D:\\CNC\\tune-kpx.exe"},
       "D:\\CNC\\"},
      {"DOS: bare drive entry",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\",
       "C:\\DOS;D:",
       {"D:tune-kpx.exe"},
       "D:"},
      {"DOS: entries ending in a separator",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\",
       "C:\\DOS\\;D:\\CNC/",
       {"D:\\CNC/tune-kpx.exe"},
       "D:\\CNC/"},
      {"DOS: a run of separators is one",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\",
       "C:\\DOS;;;D:\\CNC",
       {"\\tune-kpx.exe", "D:\\CNC\\tune-kpx.exe"},
       "D:\\CNC\\"},
      {"DOS: empty first entry ends the search",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\",
       ";D:\\CNC",
       {"D:\\CNC\\tune-kpx.exe"},
       ""},
      {"DOS: relative entry stays relative",
       &kDosPaths,
       "tune-kpx.exe",
       "C:\\WORK",
       "CNC",
       {"CNC\\tune-kpx.exe"},
       "CNC\\"},
      {"DOS: PATH not set", &kDosPaths, "tune-kpx.exe", "C:\\", nullptr, {}, ""},
      {"DOS: found nowhere", &kDosPaths, "tune-kpx.exe", "C:\\", "C:\\DOS;D:\\CNC", {}, ""},
      {"POSIX: in the current directory",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "/usr/bin",
       {"tune-kpx", "/usr/bin/tune-kpx"},
       "/home/op/"},
      {"POSIX: current directory is the root",
       &kPosixPaths,
       "tune-kpx",
       "/",
       nullptr,
       {"tune-kpx"},
       "/"},
      {"POSIX: later entry, trailing slash kept single",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "/usr/bin::/opt/kpx/",
       {"/tune-kpx", "/opt/kpx/tune-kpx"},
       "/opt/kpx/"},
      {"POSIX: empty first entry ends the search",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       ":/opt/kpx",
       {"/opt/kpx/tune-kpx"},
       ""},
      {"POSIX: relative entry",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "bin",
       {"bin/tune-kpx"},
       "bin/"},
      {"POSIX: a backslash is an ordinary character",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "/opt/a\\",
       {"/opt/a\\/tune-kpx"},
       "/opt/a\\/"},
      {"POSIX: the DOS file name is not the program",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "/opt/kpx",
       {"/opt/kpx/tune-kpx.exe"},
       ""},
      {"POSIX: unknown current directory stays relative",
       &kPosixPaths,
       "tune-kpx",
       "",
       nullptr,
       {"tune-kpx"},
       ""},
      {"POSIX: a folder that cannot keep records gives the current directory",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "/usr/bin:/opt/kpx",
       {"/usr/bin/tune-kpx", "/opt/kpx/tune-kpx"},
       "",
       {"/usr/bin/"}},
      {"POSIX: only the folder found is asked",
       &kPosixPaths,
       "tune-kpx",
       "/home/op",
       "/usr/bin:/opt/kpx",
       {"/opt/kpx/tune-kpx"},
       "/opt/kpx/",
       {"/usr/bin/"}},
  };
  for (const SearchCase& c : cases) {
    auto exists = [&](const std::string& path) { return c.files.count(path) != 0; };
    // The folder is looked up with its trailing separator, as in "/usr/bin/". When that folder
    // holds the program but cannot keep records, the result is empty, even though /opt/kpx further
    // along PATH holds the program too.
    auto keepsRecords = [&](const std::string& directory) {
      return c.keepNoRecords.count(directory) == 0;
    };
    // The optional keeps an unset PATH apart from an empty one, and the test before the assignment
    // is needed because a string_view must not be built from a null pointer.
    std::optional<std::string_view> path;
    if (c.path) path = c.path;
    EXPECT_EQ(FindDataDirectory(*c.conventions, c.program, c.current, path, exists, keepsRecords),
              c.expected)
        << c.what;
  }
}

TEST(FindDataDirectory, TheSystemProgramTreesAreUsrBinAndSbin) {
  struct Case {
    const char* directory;
    bool inTree;
  };
  // The match is on whole path components from the root: "/usrlocal/bin/" and "/binaries/" only
  // share their first letters with a tree, and the "bin" of "/home/op/bin/" is not at the start.
  // "/usr" and "/sbin" count without a trailing slash.
  const Case cases[] = {
      {"/usr/bin/", true},
      {"/usr/local/bin/", true},
      {"/bin/", true},
      {"/sbin", true},
      {"/usr", true},
      {"/usrlocal/bin/", false},
      {"/binaries/", false},
      {"/opt/kpx/", false},
      {"/home/op/bin/", false},
      {"/work/build/dos/", false},
      {"/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(InSystemProgramTree(c.directory), c.inTree) << c.directory;
}

// The separator or drive colon stays with the directory. "D:" must not gain a backslash, since on
// DOS "D:\" is the root of the drive while "D:" is its current directory. A bare file name gives
// an empty part.
TEST(FindDataDirectory, DirectoryPartDropsOnlyTheFileName) {
  EXPECT_EQ(DirectoryPart(kDosPaths, "D:\\CNC\\tune-kpx.exe"), "D:\\CNC\\");
  EXPECT_EQ(DirectoryPart(kDosPaths, "D:tune-kpx.exe"), "D:");
  EXPECT_EQ(DirectoryPart(kDosPaths, ""), "");
  EXPECT_EQ(DirectoryPart(kPosixPaths, "/opt/kpx.d/tune-kpx"), "/opt/kpx.d/");
  EXPECT_EQ(DirectoryPart(kPosixPaths, "tune-kpx"), "");
}

}  // namespace
}  // namespace kpx::terminal
