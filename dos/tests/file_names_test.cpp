/*
 * Runs ListFileNames on real files, links and directories in a scratch folder, and IsListableName
 * on a table of names. The listing tests check which names are offered, how they lie in memory and
 * what an empty result looks like.
 */
#include "dos/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"
#include "tests/support/scratch_folder.h"

namespace kpx::terminal {
namespace {

namespace fs = std::filesystem;

class TempDirectory {
 public:
  // Ends in a slash because the directory and the file name are simply joined as text.
  std::string prefix() const { return path().string() + "/"; }
  // The temporary stream closes at the end of the statement, so the one-byte file is on disk
  // before anything lists it.
  void Touch(const std::string& name) const { std::ofstream(path() / name) << "x"; }
  const fs::path& path() const { return folder_.path(); }

 private:
  const test_support::ScratchFolder folder_{"tunekpx-names"};
};

// Sorted because a directory is read in no fixed order. A negative count is treated as zero, which
// keeps the pointer range valid.
std::vector<std::string> Names(const FileNameList& list) {
  std::vector<std::string> names(list.names(), list.names() + std::max(list.count(), 0));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ListFileNames, OffersOnlyNamesThatOpenAgainAndNeverCutsOne) {
  TempDirectory dir;
  for (const char* name : {"SHOP.KPX", "lower.kpx", "Mixed.Kpx", "A.B.KPX", ".HIDDEN.KPX", "NOEXT",
                           "X.KPX.BAK", "NINETEEN_CHARACTERS.KPX", "TWENTY_CHARACTERS_XX.KPX"}) {
    dir.Touch(name);
  }
  fs::create_directory(dir.path() / "DIR.KPX");
  fs::create_symlink(dir.path() / "SHOP.KPX", dir.path() / "LINK.KPX");
  fs::create_symlink(dir.path() / "missing", dir.path() / "DANGLING.KPX");

  // With 0 the last extension is dropped, so "A.B.KPX" gives "A.B", and the limit of 19 applies to
  // what remains. The name of 20 characters is left out whole, as a shortened one would not open
  // again. With 1 and a limit of 30, further down, extensions stay and that name fits.
  FileNameList list = ListFileNames(dir.prefix(), "*.KPX", 0, 19);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A.B", "LINK", "NINETEEN_CHARACTERS", "SHOP"}));
  // Each offered name opens through the program's own path rule.
  for (const std::string& name : Names(list)) {
    kpx::ControllerRecord record;
    // The files hold a single byte, so short reads are allowed; the check is only that the file
    // opens.
    EXPECT_NE(kpx::ReadRecordFile(dir.prefix() + name + ".KPX", record, kpx::ReadLength::AllowShort,
                                  kpx::OpenAccess::ReadOnly)
                  .status,
              kpx::RecordFileStatus::CannotOpen)
        << name;
  }

  FileNameList whole = ListFileNames(dir.prefix(), "*.KPX", 1, 30);
  EXPECT_EQ(Names(whole),
            (std::vector<std::string>{"A.B.KPX", "LINK.KPX", "NINETEEN_CHARACTERS.KPX", "SHOP.KPX",
                                      "TWENTY_CHARACTERS_XX.KPX"}));
}

TEST(ListFileNames, NamesSitInOneBlockBehindTheirPointers) {
  TempDirectory dir;
  dir.Touch("ONE.KPX");
  dir.Touch("TWO.KPX");
  FileNameList list = ListFileNames(dir.prefix(), "*.KPX", 0, 19);
  ASSERT_EQ(list.count(), 2);
  // The texts start right behind the two pointers, with no null pointer between. Each name takes
  // three letters and a NUL, so the second begins 4 bytes after the first, whichever of them was
  // listed first.
  const char* textStart = reinterpret_cast<const char*>(list.names() + 2);
  const char* first = std::min(list.names()[0], list.names()[1]);
  const char* second = std::max(list.names()[0], list.names()[1]);
  EXPECT_EQ(first, textStart);
  EXPECT_EQ(second, first + 4);
}

TEST(ListFileNames, NothingMatchingGivesNoList) {
  TempDirectory dir;
  // The pattern is case-sensitive, so this file does not match.
  dir.Touch("shop.kpx");
  FileNameList list = ListFileNames(dir.prefix(), "*.KPX", 0, 19);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.names(), nullptr);
  EXPECT_EQ(ListFileNames(dir.prefix() + "absent/", "*.KPX", 0, 19).count(), 0);
}

TEST(ListFileNames, EmptyDirectoryMeansTheCurrentOne) {
  TempDirectory dir;
  dir.Touch("HERE.KPX");
  // The current directory belongs to the whole process, so it is put back before the result is
  // checked.
  fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  FileNameList list = ListFileNames("", "*.KPX", 0, 19);
  fs::current_path(previous);
  EXPECT_EQ(Names(list), std::vector<std::string>{"HERE"});
}

// Save writes only names that Read lists again from the data directory.
TEST(IsListableName, RefusesEmptyHiddenAndElsewhere) {
  struct Case {
    const char* name;
    bool listable;
  };
  // A dot is refused only at the start, a slash anywhere, even at the end.
  const Case cases[] = {{"SHOP", true},   {"A.B", true},      {"with space", true}, {"x.", true},
                        {"", false},      {".hidden", false}, {".", false},         {"..", false},
                        {"../UP", false}, {"dir/X", false},   {"/abs", false},      {"X/", false}};
  for (const Case& c : cases) EXPECT_EQ(IsListableName(c.name), c.listable) << c.name;
}

}  // namespace
}  // namespace kpx::terminal
