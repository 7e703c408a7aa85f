// The save of one record over a file another program may have changed or
// may be saving: the comparison with what was read, and the save lock.
#include "record/record_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
using Bytes = std::vector<std::uint8_t>;
using kpx::ControllerRecord;
using kpx::RecordFileImage;
using kpx::SaveStatus;
using kpx::WriteMode;
// With no wait a save that finds the lock taken gives up at once, so the tests neither sleep nor
// hang on it.
constexpr std::chrono::milliseconds kNoWait{0};

// Two seeds below 256 give different values at each position, so a single byte left over from an
// earlier content shows up in a comparison. Seed 1 begins 1, 8, 15.
Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes v(size);
  for (std::size_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return v;
}

// Needs at least kRecordSize bytes, as copy_n does not check; any beyond that are left out.
ControllerRecord RecordOf(const Bytes& bytes) {
  ControllerRecord r;
  std::copy_n(bytes.begin(), kpx::kRecordSize, r.bytes.begin());
  return r;
}

Bytes Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes into the existing file rather than a new one renamed over it. The temporary stream closes
// at the end of the statement, so the bytes are in the file before the next step reads it.
void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// An exclusive flock on a directory through a descriptor of its own, as
// another program saving there holds it.
class HeldLock {
 public:
  // A flock belongs to the open file description, so this descriptor competes with the one a save
  // opens even within the same process.
  explicit HeldLock(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  // Closing the one descriptor of that description lets the lock go.
  ~HeldLock() { ::close(fd_); }
  // A copy would close the same descriptor a second time and drop the lock while the other object
  // still counts on it.
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

class RecordSaveTest : public ::testing::Test {
 protected:
  // The file as a program read it: its bytes and the image it keeps.
  RecordFileImage ReadBack() const {
    // Short files are allowed because the test also reads back a file cut to 100 bytes.
    ControllerRecord r;
    const kpx::RecordFileResult read =
        kpx::ReadRecordFile(file_, r, kpx::ReadLength::AllowShort, kpx::OpenAccess::ReadOnly);
    EXPECT_TRUE(read.ok());
    return kpx::ImageOfRead(r, read);
  }

  // Must come before dir_ and file_, which are built from its path in order of declaration.
  const kpx::test_support::ScratchFolder scratch_{"kpxsave"};
  const fs::path dir_ = scratch_.path(), file_ = dir_ / "S.KPX";
};

// What another program does to the file between a read and the save.
struct Meanwhile {
  const char* name;
  std::function<void(const fs::path& file)> act;
  bool conflict;
};

TEST_F(RecordSaveTest, AFileChangedSinceItWasReadIsNotWrittenOverUnasked) {
  const Bytes read = Pattern(kpx::kRecordSize, 1);
  const Bytes theirs = [&] {
    Bytes b = read;
    b[3056] ^= 1;
    return b;
  }();
  // The contents decide, not the file's time or identity: a touch and a rename of equal bytes are
  // no conflict, while one zero byte added at the end is, though the record itself is the same.
  const Meanwhile cases[] = {
      {"nothing", [](const fs::path&) {}, false},
      {"a touch",
       [](const fs::path& f) {
         fs::last_write_time(f, fs::file_time_type::clock::now() + std::chrono::hours(1));
       },
       false},
      {"the same bytes renamed over it",
       [&](const fs::path& f) {
         Put(f.string() + ".new", read);
         fs::rename(f.string() + ".new", f);
       },
       false},
      {"one byte changed", [&](const fs::path& f) { Put(f, theirs); }, true},
      {"a tail added",
       [&](const fs::path& f) {
         Bytes longer = read;
         longer.push_back(0);
         Put(f, longer);
       },
       true},
      {"cut short", [&](const fs::path& f) { Put(f, Bytes(read.begin(), read.begin() + 100)); },
       true},
      {"removed", [](const fs::path& f) { fs::remove(f); }, true},
      {"replaced by a directory",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       true},
  };
  const ControllerRecord ours = RecordOf(Pattern(kpx::kRecordSize, 9));
  for (const Meanwhile& c : cases) {
    for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (mode == WriteMode::InPlace ? ", in place" : ""));
      // Clears what the round before left, which may be a directory in the file's place; Put could
      // not open that for writing.
      std::error_code ec;
      fs::remove_all(file_, ec);
      Put(file_, read);
      // Taken before the other program acts, as a program keeps it from its read until its save.
      const RecordFileImage image = ReadBack();
      c.act(file_);
      // False for a removed file and for a directory, where there are no bytes to compare
      // afterwards.
      const bool existed = fs::is_regular_file(file_);
      const Bytes before = existed ? Contents(file_) : Bytes{};

      const kpx::SaveResult saved = kpx::SaveRecordFile(file_, ours, mode, &image, kNoWait);
      if (!c.conflict) {
        ASSERT_EQ(saved.status, SaveStatus::Saved);
        EXPECT_EQ(Contents(file_), Bytes(ours.bytes.begin(), ours.bytes.end()));
        // What it saved is what the next save compares with.
        EXPECT_EQ(saved.image, ReadBack());
        continue;
      }
      ASSERT_EQ(saved.status, SaveStatus::ChangedOnDisk);
      // A refused save returns the image of what is there now, and a directory counts as existing.
      // The name is compared as a std::string because two char pointers would compare by address.
      EXPECT_EQ(saved.image.exists, c.name != std::string("removed"));
      EXPECT_EQ(fs::exists(file_), c.name != std::string("removed"));
      if (existed) {
        EXPECT_EQ(Contents(file_), before) << "the other program's bytes were written over";
        EXPECT_EQ(saved.image, ReadBack()) << "not what the file holds now";
      }
    }
  }
}

TEST_F(RecordSaveTest, SaveAnywayWritesOverTheChangeAndItsImageServesTheNextSave) {
  // Twenty bytes longer than a record, so that saving in place has a tail to keep.
  Put(file_, Pattern(kpx::kRecordSize + 20, 1));
  const RecordFileImage image = ReadBack();
  Put(file_, Pattern(kpx::kRecordSize + 20, 2));
  const ControllerRecord ours = RecordOf(Pattern(kpx::kRecordSize, 3));
  ASSERT_EQ(kpx::SaveRecordFile(file_, ours, WriteMode::InPlace, &image, kNoWait).status,
            SaveStatus::ChangedOnDisk);

  // A null image asks for no comparison, which is how the user's "save anyway" gets through.
  const kpx::SaveResult anyway = kpx::SaveRecordFile(file_, ours, WriteMode::InPlace, nullptr);
  ASSERT_EQ(anyway.status, SaveStatus::Saved);
  EXPECT_EQ(anyway.image, ReadBack()) << "in place a longer file keeps its tail";
  // Passes only if the returned image covers the tail as well as the record just written.
  EXPECT_EQ(kpx::SaveRecordFile(file_, ours, WriteMode::InPlace, &anyway.image, kNoWait).status,
            SaveStatus::Saved);
  // A file that was never there is what a first save expects.
  const fs::path fresh = dir_ / "NEW.KPX";
  // A default image stands for no file. The first save with it succeeds; the second is refused
  // because the file now exists, even though it holds the very bytes being saved.
  const RecordFileImage none;
  EXPECT_EQ(kpx::SaveRecordFile(fresh, ours, WriteMode::Replace, &none, kNoWait).status,
            SaveStatus::Saved);
  EXPECT_EQ(kpx::SaveRecordFile(fresh, ours, WriteMode::Replace, &none, kNoWait).status,
            SaveStatus::ChangedOnDisk);
}

TEST_F(RecordSaveTest, ASaveWaitsForNoOtherSaveLongerThanItsWaitAndWritesNothingThen) {
  const Bytes old = Pattern(kpx::kRecordSize, 1);
  Put(file_, old);
  const RecordFileImage image = ReadBack();
  const ControllerRecord ours = RecordOf(Pattern(kpx::kRecordSize, 4));
  fs::create_directory(dir_ / "links");
  // A relative target is resolved from the link's own folder, so this leads back to the record in
  // dir_.
  fs::create_symlink("../S.KPX", dir_ / "links" / "S.KPX");
  {
    HeldLock other(dir_);
    for (const fs::path& path : {file_, dir_ / "links" / "S.KPX"}) {
      for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
        EXPECT_EQ(kpx::SaveRecordFile(path, ours, mode, &image, kNoWait).status, SaveStatus::Locked)
            << path;
        // Doing without the comparison does not do without the lock: this save waits its 30 ms and
        // still gives up.
        EXPECT_EQ(
            kpx::SaveRecordFile(path, ours, mode, nullptr, std::chrono::milliseconds(30)).status,
            SaveStatus::Locked);
      }
    }
    EXPECT_EQ(Contents(file_), old);
  }
  // The lock sits on the directory the file is in, not on a link's.
  HeldLock onTheLinks(dir_ / "links");
  // The image still matches because the refused saves wrote nothing.
  EXPECT_EQ(kpx::SaveRecordFile(dir_ / "links" / "S.KPX", ours, WriteMode::Replace, &image, kNoWait)
                .status,
            SaveStatus::Saved);
  // Replacing has to rename over the file the link leads to; a rename over the link's own path
  // would turn it into a plain file.
  EXPECT_TRUE(fs::is_symlink(dir_ / "links" / "S.KPX"));
}

TEST_F(RecordSaveTest, TheLockOutlivesARenameOverTheFileAndDiesWithItsHolder) {
  Put(file_, Pattern(kpx::kRecordSize, 1));
  const ControllerRecord ours = RecordOf(Pattern(kpx::kRecordSize, 5));
  // The child reports on ready that it holds the lock. Nothing is ever written to go; it just
  // keeps the child waiting.
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Another program: takes the lock, saves by renaming a new file over the
    // record, and waits to be killed with the lock held.
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    // The lock is taken on a descriptor opened after the fork, so the parent has no share in it
    // and it ends with the child. _exit leaves without running the test program's own cleanup in
    // the child.
    if (::flock(fd, LOCK_EX) != 0) ::_exit(1);
    Put(dir_ / "S.KPX.new", Pattern(kpx::kRecordSize, 6));
    // The path now leads to a new file. A lock on the old file would no longer guard it, while one
    // on the directory still does.
    fs::rename(dir_ / "S.KPX.new", file_);
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    char c;
    // Blocks for good, since the child's own copy of go[1] keeps the pipe from reaching its end;
    // the kill below is what stops it.
    while (::read(go[0], &c, 1) != 0) {
    }
    ::_exit(0);
  }
  char byte;
  // Waits until the child has both the lock and its renamed file in place, so the save below
  // cannot run too early.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(kpx::SaveRecordFile(file_, ours, WriteMode::Replace, nullptr, kNoWait).status,
            SaveStatus::Locked);
  EXPECT_EQ(Contents(file_), Pattern(kpx::kRecordSize, 6));

  ::kill(holder, SIGKILL);
  int status = 0;
  // kill just sends the signal. Once the child is reaped its descriptors are closed and the lock
  // is free, so the next save needs no wait.
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(kpx::SaveRecordFile(file_, ours, WriteMode::Replace, nullptr, kNoWait).status,
            SaveStatus::Saved);
  EXPECT_EQ(Contents(file_), Bytes(ours.bytes.begin(), ours.bytes.end()));
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
