// Whole-record reading and writing, with real files and real faults.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
// Short names for the two read lengths, so that the rows of the case table in
// ShortEmptyAndLongFiles stay readable.
constexpr auto kWhole = kpx::ReadLength::RequireWhole;
constexpr auto kShort = kpx::ReadLength::AllowShort;
using kpx::ControllerRecord;
using kpx::OpenAccess;
using kpx::ReadLength;
using kpx::RecordFileStatus;
using kpx::WriteMode;

// Makes repeatable test bytes. i * 31 alone would repeat every 256 bytes; the XOR with i >> 5
// makes byte i differ from byte i + 256, so a block written at the wrong place shows. With seed 7,
// byte 0 is 7, byte 1 is 38 and byte 32 is 999 ^ 1 = 998, cut to 230. Only the seed modulo 256
// counts, and two seeds that differ there give different bytes at every position, which is what
// lets the tests tell old contents from new.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> v(size);
  for (std::size_t i = 0; i < size; ++i)
    v[i] = static_cast<std::uint8_t>((i * 31 + seed) ^ (i >> 5));
  return v;
}

// Takes the first kRecordSize bytes and ignores what follows. The vector must hold at least that
// many, since copy_n does not check its length.
ControllerRecord RecordOf(const std::vector<std::uint8_t>& bytes) {
  ControllerRecord r;
  std::copy_n(bytes.begin(), kpx::kRecordSize, r.bytes.begin());
  return r;
}

// Gives each test a scratch folder of its own, as gtest builds a new fixture object for every
// test. Because nothing else puts files there, Entries() can be compared with an exact list to
// catch leftovers.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Open to everyone, so checks that drop root privileges can use it too.
    fs::permissions(dir_, fs::perms::all);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // the next call sees all its bytes. An existing file is cut to nothing first, but keeps its
    // permissions.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Reads raw bytes through the stream buffer, without skipping whitespace. A file that cannot be
  // opened comes back as an empty vector, so a missing file shows up as a size or content
  // mismatch.
  static std::vector<std::uint8_t> Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // The order in which a directory is listed is unspecified; sorting makes the comparison with a
    // fixed list reliable.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Checks that drop root privileges need every folder above to be open to them.
  const kpx::test_support::ScratchFolder scratch_{
      "kpxrec", ::geteuid() == 0 ? fs::path("/tmp") : fs::temp_directory_path()};
  // Must stay declared after scratch_, because members are initialised in the order of their
  // declaration and this one reads scratch_.
  const fs::path dir_ = scratch_.path();
};

// In a child: writes past `bytes` fail with EFBIG instead of killing it.
void LimitFileSize(rlim_t bytes) {
  // Both the soft and the hard limit are set. They hold for the whole process, so this belongs in
  // a body run by InChild; called in the test process, it would limit every later test too.
  struct rlimit limit {
    bytes, bytes
  };
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, SIG_IGN);
}

// No new file may be made in the directory (except by root).
void MakeReadOnly(const std::string& dir) {
  // The execute bits keep paths through the folder usable, and files already in it can still be
  // opened for writing if their own bits allow it. Files a test needs there must therefore be made
  // before this call.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// Runs body in a child process (as an unprivileged user when asked and we are
// root, since root ignores permission bits) and returns its exit status.
int InChild(const std::function<int()>& body, bool unprivileged) {
  // The bodies report by number because a failed EXPECT in the child would be recorded only in the
  // child's copy of the test state. 0 means success, and other values name the failing case; they
  // must stay small, as an exit status keeps only 8 bits.
  pid_t pid = ::fork();
  if (pid == 0) {
    if (unprivileged && ::geteuid() == 0) {
      // The group goes first: once the user id is no longer root's, the process may not change its
      // group. Status 100 means that dropping the privileges failed, so the body never ran.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    }
    ::_exit(body());
  }
  // The child left through _exit, which runs no destructors or exit handlers, so the fixture and
  // its folder are cleaned up by the parent alone.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives 200 plus the signal number, apart from the small numbers the
  // bodies return: SIGALRM, 14, gives 214.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST_F(RecordFileTest, WholeFileRoundTripsByteForByteBothWays) {
  auto bytes = Pattern(kpx::kRecordSize, 7);
  Put(Path("A.KPX"), bytes);
  // The file is exactly one record long, so both write modes must give the same bytes. The second
  // round reads the file that the first round's Replace left.
  for (OpenAccess access : {OpenAccess::ReadOnly, OpenAccess::ReadWrite}) {
    ControllerRecord r;
    auto result = kpx::ReadRecordFile(Path("A.KPX"), r, ReadLength::RequireWhole, access);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.bytesRead, kpx::kRecordSize);
    EXPECT_EQ(r, RecordOf(bytes));
    for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
      ASSERT_TRUE(kpx::WriteRecordFile(Path("A.KPX"), r, mode).ok());
      EXPECT_EQ(Get(Path("A.KPX")), bytes);
    }
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"A.KPX"}) << "no temporary file is left";
}

TEST_F(RecordFileTest, ShortEmptyAndLongFiles) {
  // Sizes run from empty through one byte less than a record, 3227, to 500 bytes more. Only a file
  // shorter than the record depends on the read length asked for.
  struct Case {
    std::size_t size;
    ReadLength length;
    RecordFileStatus status;
  } cases[] = {
      {0, kWhole, RecordFileStatus::ShortFile},    {0, kShort, RecordFileStatus::Ok},
      {100, kWhole, RecordFileStatus::ShortFile},  {100, kShort, RecordFileStatus::Ok},
      {3227, kWhole, RecordFileStatus::ShortFile}, {3227, kShort, RecordFileStatus::Ok},
      {3228 + 500, kWhole, RecordFileStatus::Ok},  {3228 + 500, kShort, RecordFileStatus::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.size << " bytes, whole required " << (c.length == ReadLength::RequireWhole));
    auto file = Pattern(c.size, 3);
    Put(Path("S.KPX"), file);
    // A different seed from the file's, so every byte of the record shows whether it came from the
    // file or was there before.
    auto previous = Pattern(kpx::kRecordSize, 99);
    ControllerRecord r = RecordOf(previous);
    auto result = kpx::ReadRecordFile(Path("S.KPX"), r, c.length, OpenAccess::ReadOnly);
    EXPECT_EQ(result.status, c.status);
    // For the file of 3728 bytes, bytesRead is 3228 while fileSize still gives 3728; for 100 bytes
    // both are 100.
    std::size_t got = std::min(c.size, kpx::kRecordSize);
    EXPECT_EQ(result.bytesRead, got);
    EXPECT_EQ(result.fileSize, c.size);
    // The bytes read sit in front of the record's earlier contents.
    std::vector<std::uint8_t> expected(file.begin(), file.begin() + static_cast<long>(got));
    // Fills up to a whole record: all of it from the earlier contents for an empty file, none for
    // a long one. The check also covers ShortFile, where the bytes that could be read are in the
    // record although the status is not Ok.
    expected.insert(expected.end(), previous.begin() + static_cast<long>(got), previous.end());
    EXPECT_EQ(std::vector<std::uint8_t>(r.bytes.begin(), r.bytes.end()), expected);
  }
}

TEST_F(RecordFileTest, InPlaceKeepsALongerFilesTailAndReplaceLeavesExactlyTheRecord) {
  // 4005 bytes: InPlace must leave the last 777 alone, Replace must leave 3228 in all.
  auto file = Pattern(kpx::kRecordSize + 777, 5);
  ControllerRecord r = RecordOf(Pattern(kpx::kRecordSize, 11));

  Put(Path("L.KPX"), file);
  ASSERT_TRUE(kpx::WriteRecordFile(Path("L.KPX"), r, WriteMode::InPlace).ok());
  auto inPlace = Get(Path("L.KPX"));
  ASSERT_EQ(inPlace.size(), file.size());
  EXPECT_TRUE(std::equal(r.bytes.begin(), r.bytes.end(), inPlace.begin()));
  EXPECT_TRUE(
      std::equal(file.begin() + kpx::kRecordSize, file.end(), inPlace.begin() + kpx::kRecordSize));

  // Puts the long file back, so that Replace has a tail to drop whatever the step before did.
  Put(Path("L.KPX"), file);
  ASSERT_TRUE(kpx::WriteRecordFile(Path("L.KPX"), r, WriteMode::Replace).ok());
  EXPECT_EQ(Get(Path("L.KPX")), std::vector<std::uint8_t>(r.bytes.begin(), r.bytes.end()));

  // Replace creates a file that does not exist; InPlace refuses one, as the next test checks.
  ASSERT_TRUE(kpx::WriteRecordFile(Path("NEW.KPX"), r, WriteMode::Replace).ok());
  EXPECT_EQ(Get(Path("NEW.KPX")).size(), kpx::kRecordSize);
}

TEST_F(RecordFileTest, WhatCannotBeOpenedLeavesTheRecordAlone) {
  fs::create_directory(Path("DIR.KPX"));
  Put(Path("RO.KPX"), Pattern(kpx::kRecordSize, 1));
  fs::permissions(Path("RO.KPX"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Put(Path("NONE.KPX"), Pattern(kpx::kRecordSize, 2));
  fs::permissions(Path("NONE.KPX"), fs::perms::none);
  const std::string missing = Path("MISSING.KPX"), directory = Path("DIR.KPX");
  const std::string readOnly = Path("RO.KPX"), unreadable = Path("NONE.KPX");

  // Runs without root privileges, because root could open the files whose permission bits forbid
  // it. A status of 1 to 5 is a read that opened or failed against its row, 11 to 15 a failed open
  // that changed the record or gave no error number, 21 to 23 a write that was not refused.
  int status = InChild(
      [&] {
        const ControllerRecord before = RecordOf(Pattern(kpx::kRecordSize, 42));
        struct Case {
          std::string path;
          OpenAccess access;
          bool openable;
        } reads[] = {
            {missing, OpenAccess::ReadOnly, false},    {directory, OpenAccess::ReadOnly, false},
            {unreadable, OpenAccess::ReadOnly, false}, {readOnly, OpenAccess::ReadWrite, false},
            {readOnly, OpenAccess::ReadOnly, true},
        };
        int n = 0;
        for (const Case& c : reads) {
          ++n;
          ControllerRecord r = before;
          auto result = kpx::ReadRecordFile(c.path, r, ReadLength::RequireWhole, c.access);
          if (c.openable != (result.status != RecordFileStatus::CannotOpen)) return n;
          if (!c.openable && (r != before || result.error == 0)) return 10 + n;
        }
        if (kpx::WriteRecordFile(missing, before, WriteMode::InPlace).status !=
            RecordFileStatus::CannotOpen)
          return 21;
        if (kpx::WriteRecordFile(directory, before, WriteMode::Replace).status !=
            RecordFileStatus::CannotOpen)
          return 22;
        // The folder itself is writable by everyone, so the system would allow a new file to be
        // renamed over this one. The refusal has to come from the file's own permissions.
        if (kpx::WriteRecordFile(readOnly, before, WriteMode::Replace).status !=
            RecordFileStatus::CannotOpen)
          return 23;
        return 0;
      },
      true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Get(readOnly), Pattern(kpx::kRecordSize, 1)) << "a read-only file is never replaced";
}

TEST_F(RecordFileTest, FailedReplaceLeavesThePreviousFileByteForByte) {
  auto old = Pattern(kpx::kRecordSize + 10, 8);
  Put(Path("OLD.KPX"), old);
  const std::string path = Path("OLD.KPX");
  // The limit binds root as well, so no privileges need dropping. Status 1 is a wrong result
  // status, 2 a wrong error number.
  int status = InChild(
      [&] {
        // A file-size limit below one record makes the write fail part way.
        LimitFileSize(1000);
        auto result =
            kpx::WriteRecordFile(path, RecordOf(Pattern(kpx::kRecordSize, 9)), WriteMode::Replace);
        if (result.status != RecordFileStatus::WriteError) return 1;
        return result.error == EFBIG ? 0 : 2;
      },
      false);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Get(path), old);
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.KPX"}) << "the temporary file is removed";
}

TEST_F(RecordFileTest, NothingButARegularFileIsOpenedAndNothingWaits) {
  ASSERT_EQ(::mkfifo(Path("PIPE.KPX").c_str(), 0666), 0);
  fs::create_symlink("PIPE.KPX", Path("TOPIPE.KPX"));
  // The link is relative and resolves in its own folder, to the pipe. Opening a pipe normally
  // waits for the other end, and the two devices would open at once, so both ways of going wrong
  // are covered.
  const std::string paths[] = {Path("PIPE.KPX"), Path("TOPIPE.KPX"), "/dev/full", "/dev/null"};
  // A call that waited would hang here: the alarm ends the child instead.
  int status = InChild(
      [&] {
        ::alarm(20);
        const ControllerRecord before = RecordOf(Pattern(kpx::kRecordSize, 3));
        int n = 0;
        for (const std::string& path : paths) {
          for (OpenAccess access : {OpenAccess::ReadOnly, OpenAccess::ReadWrite}) {
            // Each path takes four numbers, two reads and then two writes: status 7 is the second
            // path, TOPIPE.KPX, written InPlace.
            ++n;
            ControllerRecord r = before;
            // With kShort even an empty read would count as Ok, so only a refusal to open can
            // pass. Reading /dev/full would give zero bytes and so change the record.
            auto result = kpx::ReadRecordFile(path, r, kShort, access);
            if (result.status != RecordFileStatus::CannotOpen || r != before) return n;
          }
          for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
            ++n;
            if (kpx::WriteRecordFile(path, before, mode).status != RecordFileStatus::CannotOpen)
              return n;
          }
        }
        return 0;
      },
      false);
  EXPECT_EQ(status, 0) << "the failing case; 214: a call waited until the alarm";
  // A replacement by renaming would have turned these into regular files, so their types are
  // checked too. symlink_status looks at the entry itself without following it.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Path("PIPE.KPX"))));
  EXPECT_TRUE(fs::is_symlink(Path("TOPIPE.KPX")));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"PIPE.KPX", "TOPIPE.KPX"}));
}

TEST_F(RecordFileTest, ALoopOfLinksIsAFileThatCannotBeOpened) {
  // Two links that point at each other, then one that points at itself. Replace creates the target
  // of a dangling link, so it must tell a loop, which has no target to create, from that case.
  fs::create_symlink("LOOP2.KPX", Path("LOOP.KPX"));
  fs::create_symlink("LOOP.KPX", Path("LOOP2.KPX"));
  fs::create_symlink("SELF.KPX", Path("SELF.KPX"));
  const ControllerRecord before = RecordOf(Pattern(kpx::kRecordSize, 5));
  for (const char* name : {"LOOP.KPX", "SELF.KPX"}) {
    SCOPED_TRACE(name);
    ControllerRecord r = before;
    auto read = kpx::ReadRecordFile(Path(name), r, kShort, OpenAccess::ReadOnly);
    EXPECT_EQ(read.status, RecordFileStatus::CannotOpen);
    EXPECT_EQ(read.error, ELOOP);
    EXPECT_EQ(r, before);
    for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
      auto write = kpx::WriteRecordFile(Path(name), before, mode);
      EXPECT_EQ(write.status, RecordFileStatus::CannotOpen);
      EXPECT_EQ(write.error, ELOOP);
    }
  }
  for (const char* name : {"LOOP.KPX", "LOOP2.KPX", "SELF.KPX"})
    EXPECT_TRUE(fs::is_symlink(Path(name))) << name;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LOOP.KPX", "LOOP2.KPX", "SELF.KPX"}));
}

TEST_F(RecordFileTest, ReplaceKeepsPermissionsAndFollowsSymbolicLinks) {
  Put(Path("REAL.KPX"), Pattern(100, 1));
  fs::permissions(Path("REAL.KPX"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_directory(Path("links"));
  // The target is relative to the folder links, not to the working directory, so a Replace that
  // resolved it wrongly would miss REAL.KPX.
  fs::create_symlink("../REAL.KPX", Path("links/LINK.KPX"));
  ControllerRecord r = RecordOf(Pattern(kpx::kRecordSize, 4));

  ASSERT_TRUE(kpx::WriteRecordFile(Path("links/LINK.KPX"), r, WriteMode::Replace).ok());
  EXPECT_TRUE(fs::is_symlink(Path("links/LINK.KPX")));
  EXPECT_EQ(Get(Path("REAL.KPX")), std::vector<std::uint8_t>(r.bytes.begin(), r.bytes.end()));
  EXPECT_EQ(fs::status(Path("REAL.KPX")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A dangling link gets its target created.
  fs::create_symlink("MADE.KPX", Path("DANGLING.KPX"));
  ASSERT_TRUE(kpx::WriteRecordFile(Path("DANGLING.KPX"), r, WriteMode::Replace).ok());
  EXPECT_TRUE(fs::is_symlink(Path("DANGLING.KPX")));
  EXPECT_EQ(Get(Path("MADE.KPX")).size(), kpx::kRecordSize);
}

TEST_F(RecordFileTest, ReplaceInAReadOnlyDirectoryFallsBackToWritingTheFile) {
  fs::create_directory(Path("ro"));
  Put(Path("ro/IN.KPX"), Pattern(5000, 6));
  // The child may run as another user than the file's owner, so everyone needs write permission
  // for the fallback to open it.
  fs::permissions(Path("ro/IN.KPX"), fs::perms::all);
  MakeReadOnly(Path("ro"));
  const std::string inside = Path("ro/IN.KPX"), absent = Path("ro/NEW.KPX");
  const ControllerRecord r = RecordOf(Pattern(kpx::kRecordSize, 12));
  int status = InChild(
      [&] {
        // The file has 5000 bytes and must end with exactly 3228: the fallback also cuts off the
        // 1772 bytes that a plain InPlace write would keep.
        if (!kpx::WriteRecordFile(inside, r, WriteMode::Replace).ok()) return 1;
        if (kpx::WriteRecordFile(absent, r, WriteMode::Replace).status !=
            RecordFileStatus::CannotOpen)
          return 2;
        return 0;
      },
      true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Get(inside), std::vector<std::uint8_t>(r.bytes.begin(), r.bytes.end()));
}

// Writing in place (the Save of an open file, or the fallback above) under a
// file-size limit of 1 KiB: the write fails part way, and the old bytes and
// length go back, for a file longer than the record, one shorter than the
// limit and one between.
TEST_F(RecordFileTest, AWriteInPlaceThatFailsPartWayPutsTheOldFileBack) {
  fs::create_directory(Path("ro"));
  // With the limit at 1024, the files of 4228 and 2000 bytes can have their first 1024 bytes
  // overwritten and need those restored; the one of 600 can grow and must also be cut back to 600.
  const std::size_t sizes[] = {kpx::kRecordSize + 1000, 600, 2000};
  for (std::size_t size : sizes) {
    const std::string name = "ro/F" + std::to_string(size) + ".KPX";
    Put(Path(name), Pattern(size, static_cast<unsigned>(size)));
    fs::permissions(Path(name), fs::perms::all);
  }
  // Comes after the files are made, since an ordinary user could add none afterwards. With no new
  // file possible in the folder, Replace has to take the fallback and write the file itself.
  MakeReadOnly(Path("ro"));
  const ControllerRecord r = RecordOf(Pattern(kpx::kRecordSize, 13));
  const std::string dir = Path("ro/");
  int status = InChild(
      [&] {
        LimitFileSize(1024);
        int n = 0;
        for (std::size_t size : sizes) {
          for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
            // Numbers 1 and 2 are the first size with InPlace and Replace, 3 and 4 the second, 5
            // and 6 the third. Both modes use the same file, and the contents are compared once,
            // after the child has ended.
            ++n;
            const std::string path = dir + "F" + std::to_string(size) + ".KPX";
            auto result = kpx::WriteRecordFile(path, r, mode);
            if (result.status != RecordFileStatus::WriteError || result.error != EFBIG) return n;
          }
        }
        return 0;
      },
      true);
  EXPECT_EQ(status, 0);
  for (std::size_t size : sizes) {
    EXPECT_EQ(Get(Path("ro/F" + std::to_string(size) + ".KPX")),
              Pattern(size, static_cast<unsigned>(size)))
        << size;
  }
}

}  // namespace

namespace {

TEST_F(RecordFileTest, SampleRecordsSurviveAReadAndBothKindsOfWrite) {
  for (const char* name : {"SHOP.KPX", "ODD.KPX"}) {
    SCOPED_TRACE(name);
    // KPX_SAMPLES_DIR is a macro that must be defined for the build. The sample is only read; the
    // writes go to a copy in the scratch folder.
    const std::string sample = std::string(KPX_SAMPLES_DIR) + "/" + name;
    const auto original = Get(sample);
    // Exactly one record long, so the comparisons after each write cover every byte and no tail is
    // involved.
    ASSERT_EQ(original.size(), kpx::kRecordSize);
    ControllerRecord r;
    ASSERT_TRUE(
        kpx::ReadRecordFile(sample, r, ReadLength::RequireWhole, OpenAccess::ReadOnly).ok());
    Put(Path(name), original);
    ASSERT_TRUE(kpx::WriteRecordFile(Path(name), r, WriteMode::InPlace).ok());
    EXPECT_EQ(Get(Path(name)), original);
    ASSERT_TRUE(kpx::WriteRecordFile(Path(name), r, WriteMode::Replace).ok());
    EXPECT_EQ(Get(Path(name)), original);
  }
}

}  // namespace
