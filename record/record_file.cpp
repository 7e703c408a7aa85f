#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <string>

#include "record/controller_record.h"
#include "record/system/file_descriptor.h"
#include "record/system/system_calls.h"

namespace kpx {
namespace {

using sys::Calls;
using sys::RetryInterrupted;
using sys::UniqueFd;

// Links followed before the target counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;

RecordFileResult Fail(RecordFileStatus status, int error) {
  RecordFileResult r;
  r.status = status;
  r.error = error;
  return r;
}

int OpenAt(const std::string& path, int flags, UniqueFd& fd) {
  int raw = RetryInterrupted([&] { return Calls().open(path.c_str(), flags | O_CLOEXEC, 0); });
  if (raw < 0) return errno;
  fd.Reset(raw);
  return 0;
}

// Opens a file the editors may read or write: a regular file, or a link to
// one.  Nothing waits: a FIFO or device opens (or fails) at once, and
// anything but a regular file counts as a file that cannot be opened.
// 0 or the errno (EISDIR for a directory, EINVAL for anything else).
int OpenRegularFile(const std::string& path, int flags, UniqueFd& fd, struct stat& status) {
  if (int err = OpenAt(path, flags | O_NONBLOCK | O_NOCTTY, fd)) return err;
  if (Calls().fstat(fd.get(), &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return EINVAL;
  return 0;
}

// The file a path finally names, symbolic links followed (a dangling last
// link resolved to where it points, so the save creates that file), with
// its status when it exists.  0 or the errno; ELOOP for a loop of links.
int ResolveTarget(const std::string& path, std::string& target, struct stat& status, bool& exists) {
  target = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    if (Calls().lstat(target.c_str(), &status) != 0) {
      if (errno != ENOENT) return errno;
      exists = false;
      return 0;
    }
    if (!S_ISLNK(status.st_mode)) {
      exists = true;
      return 0;
    }
    std::string link(PATH_MAX, '\0');
    ssize_t n = Calls().readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == link.size()) return ENAMETOOLONG;
    link.resize(static_cast<std::size_t>(n));
    if (link.front() == '/') {
      target = link;
    } else {
      auto slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  return ELOOP;
}

std::string DirectoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

enum class Tail {
  Keep,  // a longer file keeps its bytes after the record
  Cut,   // the file ends up exactly one record long
};

// After a failed overwrite of the first `written` bytes: the old ones back,
// the old length and a flush.  Damaged when that fails too.
RecordFileResult PutBack(int fd, const std::array<std::uint8_t, kRecordSize>& old,
                         std::size_t oldCount, off_t oldSize, std::size_t written, int error) {
  std::size_t restored = 0;
  int err = sys::WriteAt(fd, old.data(), std::min(written, oldCount), 0, restored);
  if (!err && oldSize < static_cast<off_t>(written)) err = sys::Truncate(fd, oldSize);
  if (!err) err = sys::Flush(fd);
  return Fail(err ? RecordFileStatus::Damaged : RecordFileStatus::WriteError, error);
}

// Writes the record over the start of an open file without truncating it
// first, so any failure can put the old bytes back; a longer file's tail is
// cut only once the whole record is written and flushed.
RecordFileResult Overwrite(UniqueFd& fd, const struct stat& status, const ControllerRecord& record,
                           Tail tail) {
  const off_t oldSize = status.st_size;
  std::array<std::uint8_t, kRecordSize> old{};
  std::size_t oldCount = 0;
  const auto covered = static_cast<std::size_t>(std::min<off_t>(oldSize, kRecordSize));
  if (int err = sys::ReadAt(fd.get(), old.data(), covered, 0, oldCount))
    return Fail(RecordFileStatus::WriteError, err);

  const bool cut = tail == Tail::Cut && oldSize > static_cast<off_t>(kRecordSize);
  std::size_t written = 0;
  int err = sys::WriteAt(fd.get(), record.bytes.data(), kRecordSize, 0, written);
  if (!err) err = sys::Flush(fd.get());
  if (!err && cut) err = sys::Truncate(fd.get(), kRecordSize);
  if (err) return PutBack(fd.get(), old, oldCount, oldSize, written, err);
  if (cut) {
    // The whole record is on disk already; only the cut may not be.
    if (int flushErr = sys::Flush(fd.get())) return Fail(RecordFileStatus::WriteError, flushErr);
  }
  if (int closeErr = fd.Close()) return Fail(RecordFileStatus::CloseError, closeErr);
  return {};
}

RecordFileResult WriteInPlace(const std::string& path, const ControllerRecord& record, Tail tail) {
  UniqueFd fd;
  struct stat status {};
  if (int err = OpenRegularFile(path, O_RDWR, fd, status))
    return Fail(RecordFileStatus::CannotOpen, err);
  return Overwrite(fd, status, record, tail);
}

// A new, empty file beside the target, named after it; -1 with errno when
// none can be made.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
  return RetryInterrupted([&] {
    name = DirectoryOf(target) + "/." + BaseNameOf(target) + ".XXXXXX";
    return Calls().mkostemp(name.data(), O_CLOEXEC);
  });
}

// The directory refuses new files (or names as long as the temporary one):
// the one case for writing the target in place.  Any other failure, an I/O
// error or a full disk, ends the save with the old file untouched.
bool NoTemporaryFileMayBeMade(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG;
}

// Makes the rename itself durable.  Best effort: the target holds the whole
// new record either way.
void FlushDirectory(const std::string& dir) {
  UniqueFd fd;
  if (OpenAt(dir, O_RDONLY | O_DIRECTORY, fd) == 0) sys::Flush(fd.get());
}

RecordFileResult WriteReplacing(const std::string& path, const ControllerRecord& record) {
  std::string target;
  struct stat old {};
  bool existed = false;
  if (int err = ResolveTarget(path, target, old, existed))
    return Fail(RecordFileStatus::CannotOpen, err);
  if (existed && S_ISDIR(old.st_mode)) return Fail(RecordFileStatus::CannotOpen, EISDIR);
  if (existed && !S_ISREG(old.st_mode)) return Fail(RecordFileStatus::CannotOpen, EINVAL);
  if (existed && Calls().access(target.c_str(), W_OK) != 0)
    return Fail(RecordFileStatus::CannotOpen, errno);

  std::string temp;
  UniqueFd file(CreateTemporaryBeside(target, temp));
  if (!file.valid()) {
    const int err = errno;
    if (!existed) return Fail(RecordFileStatus::CannotOpen, err);
    if (!NoTemporaryFileMayBeMade(err)) return Fail(RecordFileStatus::WriteError, err);
    // Write the existing file itself.
    return WriteInPlace(target, record, Tail::Cut);
  }

  auto discard = [&](RecordFileStatus status, int err) {
    Calls().unlink(temp.c_str());
    return Fail(status, err);
  };
  // A new file gets the usual permissions under the umask; an old one keeps
  // its own, and its owner where we may (an ordinary user may not, and keeps
  // the file as theirs).
  mode_t mode;
  if (existed) {
    mode = old.st_mode & 07777;
    if (Calls().fchown(file.get(), old.st_uid, old.st_gid) != 0 && errno != EPERM)
      return discard(RecordFileStatus::WriteError, errno);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (Calls().fchmod(file.get(), mode) != 0) return discard(RecordFileStatus::WriteError, errno);
  std::size_t written = 0;
  if (int err = sys::WriteAt(file.get(), record.bytes.data(), kRecordSize, 0, written))
    return discard(RecordFileStatus::WriteError, err);
  if (int err = sys::Flush(file.get())) return discard(RecordFileStatus::WriteError, err);
  if (int err = file.Close()) return discard(RecordFileStatus::CloseError, err);
  if (Calls().rename(temp.c_str(), target.c_str()) != 0)
    return discard(RecordFileStatus::WriteError, errno);
  FlushDirectory(DirectoryOf(target));
  return {};
}

}  // namespace

RecordFileResult ReadRecordFile(const std::string& path, ControllerRecord& record,
                                ReadLength length, OpenAccess access) {
  UniqueFd fd;
  struct stat status {};
  if (int err =
          OpenRegularFile(path, access == OpenAccess::ReadWrite ? O_RDWR : O_RDONLY, fd, status))
    return Fail(RecordFileStatus::CannotOpen, err);

  RecordFileResult result;
  if (int err = sys::ReadAt(fd.get(), record.bytes.data(), kRecordSize, 0, result.bytesRead)) {
    result.status = RecordFileStatus::ReadError;
    result.error = err;
    return result;
  }
  if (int err = fd.Close()) {
    result.status = RecordFileStatus::CloseError;
    result.error = err;
    return result;
  }
  if (length == ReadLength::RequireWhole && result.bytesRead < kRecordSize)
    result.status = RecordFileStatus::ShortFile;
  return result;
}

RecordFileResult WriteRecordFile(const std::string& path, const ControllerRecord& record,
                                 WriteMode mode) {
  return mode == WriteMode::InPlace ? WriteInPlace(path, record, Tail::Keep)
                                    : WriteReplacing(path, record);
}

}  // namespace kpx
