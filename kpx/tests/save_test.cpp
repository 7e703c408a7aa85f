// kpx's saves through the record library's save of one record: set leaves
// a file another program changed after set read it as that program left
// it, set and import wait for no save lock for ever, and a failed save that
// left the whole new record says what the file holds.  The other program
// acts through the library's system-call table, at the save's own steps.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "kpx/tests/kpx_test_support.h"
#include "record/system/system_calls.h"

namespace kpx::tool {
namespace {

// The record library calls through this table while a test runs: the real
// calls, but for another program's act just before the save lock is taken,
// a flush made to fail, and a directory that refuses temporary files.
std::function<void()> gBeforeLock;
std::function<bool()> gFailFsync;  // true: this flush fails with EIO
bool gNoTemporaryFile = false;

const sys::SystemCalls kHooked = [] {
  sys::SystemCalls calls = sys::kSystemCalls;
  calls.flock = [](int fd, int operation) {
    if (gBeforeLock) gBeforeLock();
    return sys::kSystemCalls.flock(fd, operation);
  };
  calls.fsync = [](int fd) {
    if (gFailFsync && gFailFsync()) {
      errno = EIO;
      return -1;
    }
    return sys::kSystemCalls.fsync(fd);
  };
  calls.mkostemp = [](char* pattern, int flags) {
    if (gNoTemporaryFile) {
      errno = EACCES;
      return -1;
    }
    return sys::kSystemCalls.mkostemp(pattern, flags);
  };
  return calls;
}();

class KpxSaveTest : public KpxTest {
 protected:
  void SetUp() override {
    KpxTest::SetUp();
    sys::gSystemCalls = &kHooked;
  }
  void TearDown() override {
    sys::gSystemCalls = &sys::kSystemCalls;
    gBeforeLock = nullptr;
    gFailFsync = nullptr;
    gNoTemporaryFile = false;
    KpxTest::TearDown();
  }
};

TEST_F(KpxSaveTest, SetLeavesAFileChangedSinceItsReadAsTheOtherProgramLeftIt) {
  ControllerRecord theirs = Sample("SHOP.KPX");
  SetText(theirs, Field::EndOfFile, "M02");
  const struct {
    const char* what;
    std::function<void()> meanwhile;
    const char* message;
  } cases[] = {
      {"another save", [&] { Write("A.KPX", theirs); }, "A.KPX was changed by another program"},
      {"a removal", [&] { std::filesystem::remove(Path("A.KPX")); }, "A.KPX was removed"},
  };
  for (const auto& c : cases) {
    Write("A.KPX", Sample("SHOP.KPX"));
    const Bytes before = Read("A.KPX");
    bool done = false;
    gBeforeLock = [&] {
      if (!std::exchange(done, true)) c.meanwhile();
    };
    const Outcome set = Kpx({"set", Path("A.KPX"), "RapidThreshold", "7.5"});
    EXPECT_EQ(set.status, 2) << c.what;
    EXPECT_NE(set.err.find(c.message), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("left as the other program left it"), std::string::npos) << set.err;
    if (Exists("A.KPX")) {
      EXPECT_EQ(Read("A.KPX"), BytesOf(theirs)) << c.what;
    }
    EXPECT_NE(Read("A.KPX"), before);
  }
  // With nobody else at it the same set saves.
  Write("A.KPX", Sample("SHOP.KPX"));
  gBeforeLock = nullptr;
  EXPECT_EQ(Kpx({"set", Path("A.KPX"), "RapidThreshold", "7.5"}).status, 0);
  EXPECT_EQ(Kpx({"get", Path("A.KPX"), "RapidThreshold"}).out, "7.5\n");
}

// As git's merge driver: OURS changed after merge read it (another save of
// the same file) is left as the other program left it.
TEST_F(KpxSaveTest, MergeLeavesAnOursChangedSinceItsReadAsTheOtherProgramLeftIt) {
  ControllerRecord base = Sample("SHOP.KPX"), theirs = base, meanwhile = base;
  SetText(theirs, Field::EndOfFile, "M02");
  SetDouble(meanwhile, Field::RapidThreshold, 9.0);
  Write("BASE.KPX", base);
  Write("A.KPX", base);
  Write("THEIRS.KPX", theirs);
  bool done = false;
  gBeforeLock = [&] {
    if (!std::exchange(done, true)) Write("A.KPX", meanwhile);
  };
  const Outcome merged = Kpx({"merge", Path("BASE.KPX"), Path("A.KPX"), Path("THEIRS.KPX")});
  EXPECT_EQ(merged.status, 2);
  EXPECT_NE(merged.err.find("A.KPX was changed by another program since it was read"),
            std::string::npos)
      << merged.err;
  EXPECT_EQ(Read("A.KPX"), BytesOf(meanwhile));
  // Nobody else at it: the same merge saves.
  gBeforeLock = nullptr;
  Write("A.KPX", base);
  EXPECT_EQ(Kpx({"merge", Path("BASE.KPX"), Path("A.KPX"), Path("THEIRS.KPX")}).status, 0);
  EXPECT_EQ(Read("A.KPX"), BytesOf(theirs));
}

TEST_F(KpxSaveTest, SetAndImportSaveNothingWhileAnotherProgramHoldsTheSaveLock) {
  Write("A.KPX", Sample("SHOP.KPX"));
  Write("B.KPX", Sample("ODD.KPX"));
  const Bytes before = Read("A.KPX");
  const std::string exported = Kpx({"export", Path("A.KPX")}).out;
  const int other = ::open(Path("").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const struct {
    std::vector<std::string> arguments;
    std::string input;
  } cases[] = {
      {{"set", Path("A.KPX"), "RapidThreshold", "7.5"}, ""},
      {{"import", "-", Path("A.KPX")}, exported},
      {{"merge", Path("A.KPX"), Path("A.KPX"), Path("B.KPX")}, ""},
  };
  for (const auto& c : cases) {
    const Outcome saved = Kpx(c.arguments, c.input);
    EXPECT_EQ(saved.status, 2) << c.arguments[0];
    EXPECT_NE(
        saved.err.find("another program is saving a record in the folder of " + Path("A.KPX") +
                       " (it holds the save lock); " + Path("A.KPX") + " not written"),
        std::string::npos)
        << saved.err;
    EXPECT_EQ(Read("A.KPX"), before);
  }
  ::close(other);
}

TEST_F(KpxSaveTest, AFailedFlushOfTheCutSaysTheFileHoldsTheNewRecord) {
  // No temporary file can be made: the longer file is written in place,
  // flushed, cut, and the flush of the cut fails.
  Bytes longer = BytesOf(Sample("ODD.KPX"));
  longer.resize(kRecordSize + 100, 0xAA);
  Write("A.KPX", longer);
  Write("SHOP.KPX", Sample("SHOP.KPX"));
  const std::string shop = Kpx({"export", Path("SHOP.KPX")}).out;
  gNoTemporaryFile = true;
  int flushes = 0;
  gFailFsync = [&] { return ++flushes == 2; };
  const Outcome imported = Kpx({"import", "-", Path("A.KPX")}, shop);
  EXPECT_EQ(imported.status, 2);
  EXPECT_NE(imported.err.find("error flushing the cut of " + Path("A.KPX") +
                              " (Input/output error) after the whole new record was written to "
                              "disk: " +
                              Path("A.KPX") + " holds the new record"),
            std::string::npos)
      << imported.err;
  EXPECT_EQ(Read("A.KPX"), BytesOf(Sample("SHOP.KPX")));
}

}  // namespace
}  // namespace kpx::tool
