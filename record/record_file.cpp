#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "record/controller_record.h"
#include "record/result.h"
#include "record/system/file_descriptor.h"
#include "record/system/system_calls.h"
#include "record/system/target_path.h"

namespace kpx {
namespace {

using sys::BaseNameOf;
using sys::CallResult;
using sys::Calls;
using sys::DirectoryOf;
using sys::OpenAt;
using sys::OpenFile;
using sys::OpenRegularFile;
using sys::ResolveTarget;
using sys::RetryInterrupted;
using sys::Target;
using sys::UniqueFd;

RecordFileResult Fail(RecordFileStatus status, int error) {
  RecordFileResult r;
  r.status = status;
  r.error = error;
  return r;
}

enum class Tail {
  Keep,  // a longer file keeps its bytes after the record
  Cut,   // the file ends up exactly one record long
};

// After a failed overwrite of the first `written` bytes: the old ones back,
// the old length and a flush.  Damaged when that fails too.
RecordFileResult PutBack(int fd, const std::array<std::uint8_t, kRecordSize>& old,
                         std::size_t oldCount, off_t oldSize, std::size_t written, int error) {
  const bool restored = sys::WriteAt(fd, old.data(), std::min(written, oldCount), 0).ok() &&
                        (oldSize >= static_cast<off_t>(written) || sys::Truncate(fd, oldSize)) &&
                        sys::Flush(fd);
  return Fail(restored ? RecordFileStatus::WriteError : RecordFileStatus::Damaged, error);
}

// Writes the record over the start of an open file without truncating it
// first, so any failure can put the old bytes back; a longer file's tail is
// cut only once the whole record is written and flushed.
RecordFileResult Overwrite(UniqueFd& fd, const struct stat& status, const ControllerRecord& record,
                           Tail tail) {
  const off_t oldSize = status.st_size;
  std::array<std::uint8_t, kRecordSize> old{};
  const auto covered = static_cast<std::size_t>(std::min<off_t>(oldSize, kRecordSize));
  const Result<std::size_t, sys::Stopped> read = sys::ReadAt(fd.get(), old.data(), covered, 0);
  if (!read) return Fail(RecordFileStatus::WriteError, read.error().error);
  const std::size_t oldCount = *read;

  const bool cut = tail == Tail::Cut && oldSize > static_cast<off_t>(kRecordSize);
  if (const Result<void, sys::Stopped> w =
          sys::WriteAt(fd.get(), record.bytes.data(), kRecordSize, 0);
      !w)
    return PutBack(fd.get(), old, oldCount, oldSize, w.error().done, w.error().error);
  // From here the whole record is written.
  CallResult flushed = sys::Flush(fd.get());
  if (flushed && cut) flushed = sys::Truncate(fd.get(), kRecordSize);
  if (!flushed) return PutBack(fd.get(), old, oldCount, oldSize, kRecordSize, flushed.error());
  if (cut) {
    // The whole record is on disk already; only the cut may not be.
    if (CallResult f = sys::Flush(fd.get()); !f) {
      RecordFileResult failed = Fail(RecordFileStatus::WriteError, f.error());
      failed.recordWritten = true;
      return failed;
    }
  }
  if (CallResult closed = fd.Close(); !closed) {
    RecordFileResult failed = Fail(RecordFileStatus::CloseError, closed.error());
    failed.recordWritten = true;
    return failed;
  }
  return {};
}

RecordFileResult WriteInPlace(const std::string& path, const ControllerRecord& record, Tail tail) {
  Result<OpenFile, int> file = OpenRegularFile(path, O_RDWR);
  if (!file) return Fail(RecordFileStatus::CannotOpen, file.error());
  return Overwrite(file.value().fd, file->status, record, tail);
}

struct TemporaryFile {
  UniqueFd fd;
  std::string name;
};

// A new, empty file beside the target, named after it, or the errno of the
// attempt.
[[nodiscard]] Result<TemporaryFile, int> CreateTemporaryBeside(const std::string& target) {
  std::string name;
  const int fd = RetryInterrupted([&] {
    name = DirectoryOf(target) + "/." + BaseNameOf(target) + ".XXXXXX";
    return Calls().mkostemp(name.data(), O_CLOEXEC);
  });
  if (fd < 0) return Failure(errno);
  return TemporaryFile{UniqueFd(fd), std::move(name)};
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
  if (const Result<UniqueFd, int> fd = OpenAt(dir, O_RDONLY | O_DIRECTORY))
    static_cast<void>(sys::Flush(fd->get()));
}

RecordFileResult WriteReplacing(const std::string& path, const ControllerRecord& record) {
  const Result<Target, int> resolved = ResolveTarget(path);
  if (!resolved) return Fail(RecordFileStatus::CannotOpen, resolved.error());
  const std::string& target = resolved->path;
  const std::optional<struct stat>& old = resolved->status;
  if (old && S_ISDIR(old->st_mode)) return Fail(RecordFileStatus::CannotOpen, EISDIR);
  if (old && !S_ISREG(old->st_mode)) return Fail(RecordFileStatus::CannotOpen, EINVAL);
  if (old && Calls().access(target.c_str(), W_OK) != 0)
    return Fail(RecordFileStatus::CannotOpen, errno);

  Result<TemporaryFile, int> temporary = CreateTemporaryBeside(target);
  if (!temporary) {
    const int err = temporary.error();
    if (!old) return Fail(RecordFileStatus::CannotOpen, err);
    if (!NoTemporaryFileMayBeMade(err)) return Fail(RecordFileStatus::WriteError, err);
    // Write the existing file itself.
    return WriteInPlace(target, record, Tail::Cut);
  }
  UniqueFd& file = temporary.value().fd;
  const std::string& temp = temporary->name;

  auto discard = [&](RecordFileStatus status, int err) {
    Calls().unlink(temp.c_str());
    return Fail(status, err);
  };
  // A new file gets the usual permissions under the umask; an old one keeps
  // its own, and its owner where we may (an ordinary user may not, and keeps
  // the file as theirs).
  mode_t mode;
  if (old) {
    mode = old->st_mode & 07777;
    if (Calls().fchown(file.get(), old->st_uid, old->st_gid) != 0 && errno != EPERM)
      return discard(RecordFileStatus::WriteError, errno);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (Calls().fchmod(file.get(), mode) != 0) return discard(RecordFileStatus::WriteError, errno);
  if (const Result<void, sys::Stopped> written =
          sys::WriteAt(file.get(), record.bytes.data(), kRecordSize, 0);
      !written)
    return discard(RecordFileStatus::WriteError, written.error().error);
  if (const CallResult flushed = sys::Flush(file.get()); !flushed)
    return discard(RecordFileStatus::WriteError, flushed.error());
  if (const CallResult closed = file.Close(); !closed)
    return discard(RecordFileStatus::CloseError, closed.error());
  if (Calls().rename(temp.c_str(), target.c_str()) != 0)
    return discard(RecordFileStatus::WriteError, errno);
  FlushDirectory(DirectoryOf(target));
  return {};
}

}  // namespace

RecordFileResult ReadRecordFile(const std::string& path, ControllerRecord& record,
                                ReadLength length, OpenAccess access) {
  Result<OpenFile, int> file =
      OpenRegularFile(path, access == OpenAccess::ReadWrite ? O_RDWR : O_RDONLY);
  if (!file) return Fail(RecordFileStatus::CannotOpen, file.error());

  RecordFileResult result;
  result.fileSize = static_cast<std::uintmax_t>(file->status.st_size);
  const Result<std::size_t, sys::Stopped> read =
      sys::ReadAt(file->fd.get(), record.bytes.data(), kRecordSize, 0);
  if (!read) {
    result.status = RecordFileStatus::ReadError;
    result.error = read.error().error;
    result.bytesRead = read.error().done;
    return result;
  }
  result.bytesRead = *read;
  if (const CallResult closed = file.value().fd.Close(); !closed) {
    result.status = RecordFileStatus::CloseError;
    result.error = closed.error();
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
