// Every system call of a save and of a read, failed in turn: call N fails
// for every N until the operation runs clean, once failing only the Nth call
// and once the Nth and every later one, with each errno that call can give.
// After every run the file holds its previous bytes exactly or the whole new
// record, no temporary file is left, a link is still a link and no
// descriptor leaks; the only run allowed to break that is an in-place write
// whose restore fails too, and it must say Damaged.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/record_save.h"
#include "record/system/system_calls.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using kpx::ControllerRecord;
using kpx::RecordFileStatus;
using kpx::WriteMode;

// ---- The failing system ----

// Reads and writes move at most this many bytes per call, as the system
// may, so a failure can fall between two parts of one record.
constexpr std::size_t kChunk = 1000;

struct Injection {
  int failAt = 0;  // call number to fail; 0 fails none
  bool andLater = false;
  int error = 0;
  bool readOnlyDirectory = false;  // a temporary file cannot be made, as for any user but root
  int calls = 0;
  std::vector<std::string> trace;   // every call made, by name
  std::vector<std::string> failed;  // the calls made to fail
  std::set<int> directories;        // descriptors opened on a directory
};
Injection gInjection;

bool Inject(const char* name) {
  Injection& g = gInjection;
  const int n = ++g.calls;
  g.trace.push_back(name);
  if (g.failAt == 0 || !(n == g.failAt || (g.andLater && n > g.failAt))) return false;
  g.failed.push_back(name);
  errno = g.error;
  return true;
}

const kpx::sys::SystemCalls& Real() {
  return kpx::sys::kSystemCalls;
}

const kpx::sys::SystemCalls kFailing = {
    .open = [](const char* path, int flags, mode_t mode) -> int {
      const bool directory = (flags & O_DIRECTORY) != 0;
      if (Inject(directory ? "open(dir)" : "open")) return -1;
      const int fd = Real().open(path, flags, mode);
      if (directory && fd >= 0) gInjection.directories.insert(fd);
      return fd;
    },
    .mkostemp = [](char* pattern, int flags) -> int {
      if (Inject("mkostemp")) return -1;
      if (gInjection.readOnlyDirectory) {
        errno = EACCES;
        return -1;
      }
      return Real().mkostemp(pattern, flags);
    },
    .fstat = [](int fd, struct stat* status) -> int {
      return Inject("fstat") ? -1 : Real().fstat(fd, status);
    },
    .lstat = [](const char* path, struct stat* status) -> int {
      return Inject("lstat") ? -1 : Real().lstat(path, status);
    },
    .readlink = [](const char* path, char* buffer, std::size_t size) -> ssize_t {
      return Inject("readlink") ? -1 : Real().readlink(path, buffer, size);
    },
    .access = [](const char* path, int mode) -> int {
      return Inject("access") ? -1 : Real().access(path, mode);
    },
    .pread = [](int fd, void* buffer, std::size_t size, off_t offset) -> ssize_t {
      return Inject("pread") ? -1 : Real().pread(fd, buffer, std::min(size, kChunk), offset);
    },
    .pwrite = [](int fd, const void* buffer, std::size_t size, off_t offset) -> ssize_t {
      return Inject("pwrite") ? -1 : Real().pwrite(fd, buffer, std::min(size, kChunk), offset);
    },
    .fsync = [](int fd) -> int {
      return Inject(gInjection.directories.count(fd) ? "fsync(dir)" : "fsync") ? -1
                                                                               : Real().fsync(fd);
    },
    .ftruncate = [](int fd, off_t length) -> int {
      return Inject("ftruncate") ? -1 : Real().ftruncate(fd, length);
    },
    .fchmod = [](int fd, mode_t mode) -> int {
      return Inject("fchmod") ? -1 : Real().fchmod(fd, mode);
    },
    .fchown = [](int fd, uid_t owner, gid_t group) -> int {
      return Inject("fchown") ? -1 : Real().fchown(fd, owner, group);
    },
    .rename = [](const char* from, const char* to) -> int {
      return Inject("rename") ? -1 : Real().rename(from, to);
    },
    .unlink = [](const char* path) -> int { return Inject("unlink") ? -1 : Real().unlink(path); },
    .close = [](int fd) -> int {
      // A failed close has released the descriptor all the same, as on Linux.
      const bool directory = gInjection.directories.erase(fd) > 0;
      const bool fail = Inject(directory ? "close(dir)" : "close");
      const int saved = errno;
      const int result = Real().close(fd);
      if (!fail) return result;
      errno = saved;
      return -1;
    },
    .flock = [](int fd, int operation) -> int {
      return Inject("flock") ? -1 : Real().flock(fd, operation);
    },
};

// What each call can fail with.  EINTR only where the call can return it,
// and only failing the Nth call alone: a signal does not interrupt forever.
const std::map<std::string, std::vector<int>> kErrors = {
    {"open", {EIO, EINTR}},
    {"open(dir)", {EIO, EINTR}},
    {"mkostemp", {EIO, ENOSPC, EINTR}},
    {"fstat", {EIO}},
    {"lstat", {EIO}},
    {"readlink", {EIO}},
    {"access", {EIO}},
    {"pread", {EIO, EINTR}},
    {"pwrite", {EIO, ENOSPC, EINTR}},
    {"fsync", {EIO, ENOSPC, EINTR}},
    {"fsync(dir)", {EIO, EINTR}},
    {"ftruncate", {EIO, EINTR}},
    {"fchmod", {EIO}},
    {"fchown", {EIO}},
    {"rename", {EIO, ENOSPC}},
    {"unlink", {EIO}},
    {"close", {EIO, ENOSPC, EINTR}},
    {"close(dir)", {EIO, EINTR}},
    {"flock", {ENOLCK, EINTR}},
};

// Calls an interrupting signal may be answered by calling again; close()
// may not (the descriptor is gone whatever it returned).
const std::set<std::string> kRetried = {"open",  "open(dir)",  "mkostemp",  "pread", "pwrite",
                                        "fsync", "fsync(dir)", "ftruncate", "flock"};

// Flushing the directory after the rename is best effort: the target holds
// the whole new record whatever it returns.  So is the save lock, which is
// taken on the directory: without one a save goes on unlocked.
const std::set<std::string> kBestEffort = {"open(dir)", "fsync(dir)", "close(dir)", "flock"};

class FailingSystem {
 public:
  FailingSystem() { kpx::sys::gSystemCalls = &kFailing; }
  ~FailingSystem() { kpx::sys::gSystemCalls = &kpx::sys::kSystemCalls; }
  FailingSystem(const FailingSystem&) = delete;
  FailingSystem& operator=(const FailingSystem&) = delete;
};

struct Fault {
  int at = 0;  // 0: a clean run
  bool andLater = false;
  int error = 0;
};

// ---- Files ----

Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes v(size);
  for (std::size_t i = 0; i < size; ++i)
    v[i] = static_cast<std::uint8_t>((i * 29 + seed) ^ (i >> 4));
  return v;
}

std::optional<Bytes> Contents(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(e.path(), root).string());
  return names;
}

int OpenDescriptors() {
  int count = 0;
  for (auto& e : fs::directory_iterator("/proc/self/fd")) {
    (void)e;
    ++count;
  }
  return count;
}

// One kind of save target, set up afresh for every run.
struct Target {
  const char* name;
  std::optional<std::size_t> oldSize;  // none: the file does not exist
  bool link;                           // named through links/NAME.KPX -> ../real/NAME.KPX
  bool readOnlyDirectory;              // no temporary file can be made beside the file
};

const Target kTargets[] = {
    {"existing, longer than a record", kpx::kRecordSize + 57, false, false},
    {"existing, shorter than a record", 1500, false, false},
    {"missing", std::nullopt, false, false},
    {"link", kpx::kRecordSize, true, false},
    {"read-only directory", kpx::kRecordSize + 57, false, true},
    {"read-only directory, shorter file", 1500, false, true},
    {"link into a read-only directory", kpx::kRecordSize + 57, true, true},
};

constexpr mode_t kOldMode = 0640;

class FaultInjectionTest : public ::testing::Test {
 protected:
  // A fresh directory holding the target; returns the path to save to.
  std::string Prepare(const Target& t, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir / "real");
    if (t.oldSize) {
      Put(dir / "real" / "T.KPX", Pattern(*t.oldSize, 17));
      fs::permissions(dir / "real" / "T.KPX", static_cast<fs::perms>(kOldMode));
    }
    if (!t.link) return (dir / "real" / "T.KPX").string();
    fs::create_directories(dir / "links");
    fs::create_symlink("../real/T.KPX", dir / "links" / "T.KPX");
    return (dir / "links" / "T.KPX").string();
  }

  const kpx::test_support::ScratchFolder scratch_{"kpxfault"};
  const fs::path root_ = scratch_.path();
};

// The two ways a record is saved: written as it is, or saved under the
// save lock after comparing the file with what was read from it.
enum class Saver { Write, CheckedSave };

// Runs one save under the fault and checks what it left.  Returns the trace.
std::vector<std::string> CheckSave(const Target& t, WriteMode mode, Saver saver, const Fault& fault,
                                   const fs::path& dir,
                                   const std::function<std::string()>& prepare) {
  const std::string path = prepare();
  const std::set<std::string> treeBefore = Tree(dir);
  const ControllerRecord record = [] {
    ControllerRecord r;
    const Bytes bytes = Pattern(kpx::kRecordSize, 91);
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    return r;
  }();
  const fs::path file = dir / "real" / "T.KPX";
  const std::optional<Bytes> old = Contents(file);
  Bytes whole(record.bytes.begin(), record.bytes.end());
  if (mode == WriteMode::InPlace && old && old->size() > kpx::kRecordSize)
    whole.insert(whole.end(), old->begin() + kpx::kRecordSize, old->end());
  const int descriptors = OpenDescriptors();

  gInjection = Injection{};
  gInjection.failAt = fault.at;
  gInjection.andLater = fault.andLater;
  gInjection.error = fault.error;
  gInjection.readOnlyDirectory = t.readOnlyDirectory;
  kpx::RecordFileResult result;
  {
    FailingSystem failing;
    if (saver == Saver::Write) {
      result = kpx::WriteRecordFile(path, record, mode);
    } else {
      kpx::RecordFileImage read;
      if (old) {
        read.exists = true;
        read.size = old->size();
        read.head.assign(old->begin(),
                         old->begin() + static_cast<long>(std::min(old->size(), kpx::kRecordSize)));
      }
      const kpx::SaveResult saved =
          kpx::SaveRecordFile(path, record, mode, &read, std::chrono::milliseconds(0));
      EXPECT_TRUE(saved.status == kpx::SaveStatus::Saved || saved.status == kpx::SaveStatus::Failed)
          << "nothing changed the file, and nobody else holds the lock";
      EXPECT_EQ(saved.ok(), saved.file.ok());
      result = saved.file;
    }
  }
  const Injection run = gInjection;

  std::string failedNames;
  for (const std::string& name : run.failed) failedNames += name + " ";
  SCOPED_TRACE(testing::Message() << "status " << static_cast<int>(result.status) << " errno "
                                  << result.error << ", failed: " << failedNames);

  EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor leaked";
  if (t.link) {
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "T.KPX"));
    EXPECT_EQ(fs::read_symlink(dir / "links" / "T.KPX"), "../real/T.KPX");
  }
  std::set<std::string> treeAfter = Tree(dir);
  treeAfter.erase("real/T.KPX");
  std::set<std::string> expectedTree = treeBefore;
  expectedTree.erase("real/T.KPX");
  const bool unlinkFailed =
      std::find(run.failed.begin(), run.failed.end(), "unlink") != run.failed.end();
  if (!unlinkFailed) {
    EXPECT_EQ(treeAfter, expectedTree) << "a temporary file is left";
  }

  const std::optional<Bytes> now = Contents(file);
  const bool previous = now == old;
  const bool renewed = now && *now == whole;
  if (old) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, kOldMode) << "the permission bits changed";
  }

  const bool noneFailed = run.failed.empty();
  const bool onlyBestEffort =
      !noneFailed && std::all_of(run.failed.begin(), run.failed.end(),
                                 [](const std::string& n) { return kBestEffort.count(n) > 0; });
  const bool retriedAway =
      fault.error == EINTR && run.failed.size() == 1 && kRetried.count(run.failed.front()) > 0;
  if (retriedAway) {
    // The interrupted call is made again at once.
    const auto at = static_cast<std::size_t>(fault.at);
    EXPECT_TRUE(run.trace.size() > at && run.trace[at] == run.trace[at - 1]);
  }
  if (!old && mode == WriteMode::InPlace) {
    // Nothing to write in place: the file stays missing.
    EXPECT_EQ(result.status, RecordFileStatus::CannotOpen);
    EXPECT_EQ(result.error, noneFailed || onlyBestEffort || retriedAway ? ENOENT : fault.error);
    EXPECT_FALSE(now.has_value());
    return run.trace;
  }
  if (noneFailed || onlyBestEffort || retriedAway) {
    EXPECT_EQ(result.status, RecordFileStatus::Ok);
    EXPECT_TRUE(renewed) << "an Ok save left something other than the new record";
    return run.trace;
  }
  EXPECT_FALSE(result.ok()) << "a failure reported as success";
  EXPECT_EQ(result.error, fault.error);
  if (result.status == RecordFileStatus::Damaged) {
    // Only an in-place write whose restore failed as well may say so.
    EXPECT_TRUE(fault.andLater);
    EXPECT_TRUE(mode == WriteMode::InPlace || t.readOnlyDirectory);
  } else {
    EXPECT_TRUE(previous || renewed) << "the file holds neither the old bytes nor the new record";
    // A failure that left the new record says so (a failed flush of the
    // cut, after the record itself was flushed).
    EXPECT_EQ(result.recordWritten, renewed);
  }
  return run.trace;
}

// Every N for one target and mode: first a clean run for the calls it makes,
// then each call failed in both ways with each of its errnos.
struct LoopFigures {
  int runs = 0;
  std::size_t calls = 0;       // calls of the clean run
  std::set<std::string> made;  // every call made in any run
};

LoopFigures SaveLoop(const Target& t, WriteMode mode, Saver saver,
                     const std::function<std::string()>& prepare, const fs::path& dir) {
  LoopFigures figures;
  const std::vector<std::string> clean = CheckSave(t, mode, saver, {}, dir, prepare);
  ++figures.runs;
  figures.calls = clean.size();
  figures.made.insert(clean.begin(), clean.end());
  for (std::size_t n = 1; n <= clean.size(); ++n) {
    const std::string& call = clean[n - 1];
    auto errors = kErrors.find(call);
    if (errors == kErrors.end()) {
      ADD_FAILURE() << "no errno listed for " << call;
      continue;
    }
    for (int error : errors->second) {
      for (bool andLater : {false, true}) {
        if (andLater && error == EINTR) continue;
        SCOPED_TRACE(testing::Message() << "call " << n << " (" << call << ") fails with " << error
                                        << (andLater ? ", and every later one" : ""));
        const std::vector<std::string> trace =
            CheckSave(t, mode, saver, {static_cast<int>(n), andLater, error}, dir, prepare);
        figures.made.insert(trace.begin(), trace.end());
        ++figures.runs;
      }
    }
  }
  return figures;
}

TEST_F(FaultInjectionTest, EveryCallOfASaveFailsInTurnAndNothingIsLostOrMixed) {
  int runs = 0;
  std::set<std::string> made;
  for (const Target& t : kTargets) {
    for (WriteMode mode : {WriteMode::InPlace, WriteMode::Replace}) {
      for (Saver saver : {Saver::Write, Saver::CheckedSave}) {
        const char* how = saver == Saver::Write ? "written" : "checked";
        SCOPED_TRACE(testing::Message()
                     << t.name << (mode == WriteMode::InPlace ? ", in place, " : ", replacing, ")
                     << how);
        const fs::path dir = root_ / "case";
        LoopFigures f = SaveLoop(
            t, mode, saver, [&] { return Prepare(t, dir); }, dir);
        runs += f.runs;
        made.insert(f.made.begin(), f.made.end());
        std::printf("save %-34s %-9s %-7s %3zu calls, %4d runs\n", t.name,
                    mode == WriteMode::InPlace ? "in place" : "replacing", how, f.calls, f.runs);
      }
    }
  }
  std::printf("save: %d runs\n", runs);
  // The targets between them make every call the file layer has.
  std::set<std::string> all;
  for (const auto& [name, errors] : kErrors) all.insert(name);
  EXPECT_EQ(made, all);
}

// ---- Reading ----

struct ReadCase {
  const char* name;
  std::optional<std::size_t> size;
  bool link;
};

const ReadCase kReads[] = {
    {"whole", kpx::kRecordSize, false}, {"longer", kpx::kRecordSize + 57, false},
    {"shorter", 1500, false},           {"empty", 0, false},
    {"link", kpx::kRecordSize, true},   {"missing", std::nullopt, false},
};

TEST_F(FaultInjectionTest, EveryCallOfAReadFailsInTurnAndTheRecordIsAsReported) {
  int runs = 0;
  for (const ReadCase& c : kReads) {
    for (kpx::OpenAccess access : {kpx::OpenAccess::ReadOnly, kpx::OpenAccess::ReadWrite}) {
      SCOPED_TRACE(testing::Message()
                   << c.name
                   << (access == kpx::OpenAccess::ReadOnly ? ", read only" : ", read-write"));
      const fs::path dir = root_ / "read";
      fs::remove_all(dir);
      fs::create_directories(dir);
      Bytes file;
      if (c.size) {
        file = Pattern(*c.size, 33);
        Put(dir / "R.KPX", file);
      }
      if (c.link) fs::create_symlink("R.KPX", dir / "L.KPX");
      const std::string path = (dir / (c.link ? "L.KPX" : "R.KPX")).string();
      const Bytes before = Pattern(kpx::kRecordSize, 7);
      const std::size_t available = std::min(file.size(), kpx::kRecordSize);

      auto run = [&](const Fault& fault) {
        ControllerRecord r;
        std::copy(before.begin(), before.end(), r.bytes.begin());
        const int descriptors = OpenDescriptors();
        gInjection = Injection{};
        gInjection.failAt = fault.at;
        gInjection.andLater = fault.andLater;
        gInjection.error = fault.error;
        kpx::RecordFileResult result;
        {
          FailingSystem failing;
          result = kpx::ReadRecordFile(path, r, kpx::ReadLength::AllowShort, access);
        }
        const Injection done = gInjection;
        EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor leaked";
        // The bytes read sit in front of the record's earlier contents.
        const std::size_t placed = result.bytesRead;
        Bytes expected(file.begin(), file.begin() + static_cast<long>(placed));
        expected.insert(expected.end(), before.begin() + static_cast<long>(placed), before.end());
        EXPECT_EQ(Bytes(r.bytes.begin(), r.bytes.end()), expected);

        const bool retriedAway = fault.error == EINTR && done.failed.size() == 1 &&
                                 kRetried.count(done.failed.front()) > 0;
        if (!c.size) {
          EXPECT_EQ(result.status, RecordFileStatus::CannotOpen);
          EXPECT_EQ(result.error, done.failed.empty() || retriedAway ? ENOENT : fault.error);
        } else if (done.failed.empty() || retriedAway) {
          EXPECT_EQ(result.status, RecordFileStatus::Ok);
          EXPECT_EQ(placed, available);
        } else {
          EXPECT_FALSE(result.ok()) << "a failure reported as success";
          EXPECT_EQ(result.error, fault.error);
          switch (result.status) {
            case RecordFileStatus::CannotOpen:
              EXPECT_EQ(placed, 0u);
              break;
            case RecordFileStatus::ReadError:
              EXPECT_LE(placed, available);
              break;
            case RecordFileStatus::CloseError:
              EXPECT_EQ(placed, available);
              break;
            default:
              ADD_FAILURE() << "a read cannot fail that way";
          }
        }
        ++runs;
        return done.trace;
      };

      const std::vector<std::string> clean = run({});
      for (std::size_t n = 1; n <= clean.size(); ++n) {
        auto errors = kErrors.find(clean[n - 1]);
        ASSERT_NE(errors, kErrors.end()) << clean[n - 1];
        for (int error : errors->second) {
          for (bool andLater : {false, true}) {
            if (andLater && error == EINTR) continue;
            SCOPED_TRACE(testing::Message()
                         << "call " << n << " (" << clean[n - 1] << ") fails with " << error
                         << (andLater ? ", and every later one" : ""));
            run({static_cast<int>(n), andLater, error});
          }
        }
      }
    }
  }
  std::printf("read: %d runs\n", runs);
}

}  // namespace
