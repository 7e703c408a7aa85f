#include "record/record_save.h"

#include <sys/file.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

#include "record/controller_record.h"
#include "record/system/file_descriptor.h"
#include "record/system/system_calls.h"
#include "record/system/target_path.h"

namespace kpx {
namespace {

using sys::Calls;
using sys::RetryInterrupted;
using sys::UniqueFd;

// How often a held lock is tried again.
constexpr std::chrono::milliseconds kLockRetry{10};

enum class Lock {
  Held,         // ours until the descriptor closes
  Unavailable,  // the file system offers none: the save goes on without
  Busy,         // another program held it for the whole wait
};

// The save lock on `dir`, the directory of the file a save lands on.  The
// lock is let go when `directory` closes.
Lock TakeSaveLock(const std::string& dir, std::chrono::milliseconds wait, UniqueFd& directory) {
  Result<UniqueFd, int> opened = sys::OpenAt(dir, O_RDONLY | O_DIRECTORY);
  if (!opened) return Lock::Unavailable;
  directory = std::move(opened).value();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    if (RetryInterrupted([&] { return Calls().flock(directory.get(), LOCK_EX | LOCK_NB); }) == 0)
      return Lock::Held;
    if (errno != EWOULDBLOCK) return Lock::Unavailable;
    if (std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
    std::this_thread::sleep_for(kLockRetry);
  }
}

RecordFileResult Failed(RecordFileStatus status, int error) {
  RecordFileResult r;
  r.status = status;
  r.error = error;
  return r;
}

struct Look {
  RecordFileResult file;
  RecordFileImage image;
};

// What the file holds now.  A file that is gone is an image that does not
// exist, one that is no regular file any more an image of nothing.
Look LookAt(const std::string& path) {
  Look look;
  Result<sys::OpenFile, int> file = sys::OpenRegularFile(path, O_RDONLY);
  if (!file) {
    const int error = file.error();
    if (error == ENOENT) return look;
    look.image.exists = true;
    if (error != EISDIR && error != EINVAL) look.file = Failed(RecordFileStatus::CannotOpen, error);
    return look;
  }
  look.image.exists = true;
  look.image.size = static_cast<std::uintmax_t>(file->status.st_size);
  std::array<std::uint8_t, kRecordSize> head{};
  const Result<std::size_t, sys::Stopped> read =
      sys::ReadAt(file->fd.get(), head.data(), head.size(), 0);
  if (!read) {
    look.file = Failed(RecordFileStatus::ReadError, read.error().error);
    return look;
  }
  look.image.head.assign(head.begin(), head.begin() + static_cast<long>(*read));
  if (const sys::CallResult closed = file.value().fd.Close(); !closed)
    look.file = Failed(RecordFileStatus::CloseError, closed.error());
  return look;
}

}  // namespace

RecordFileImage ImageOfRead(const ControllerRecord& record, const RecordFileResult& read) {
  RecordFileImage image;
  image.exists = true;
  image.size = read.fileSize;
  image.head.assign(record.bytes.begin(), record.bytes.begin() + static_cast<long>(std::min(
                                                                     read.bytesRead, kRecordSize)));
  return image;
}

SaveResult SaveRecordFile(const std::string& path, const ControllerRecord& record, WriteMode mode,
                          const RecordFileImage* expected, std::chrono::milliseconds lockWait) {
  SaveResult result;
  // A path whose links cannot be followed cannot be written either.
  const Result<sys::Target, int> target = sys::ResolveTarget(path);
  if (!target) {
    result.status = SaveStatus::Failed;
    result.file = Failed(RecordFileStatus::CannotOpen, target.error());
    return result;
  }
  UniqueFd lock;
  if (TakeSaveLock(sys::DirectoryOf(target->path), lockWait, lock) == Lock::Busy) {
    result.status = SaveStatus::Locked;
    return result;
  }
  const Look now = LookAt(path);
  if (expected) {
    if (!now.file.ok()) {
      result.status = SaveStatus::Failed;
      result.file = now.file;
      return result;
    }
    if (now.image != *expected) {
      result.status = SaveStatus::ChangedOnDisk;
      result.image = now.image;
      return result;
    }
  }
  result.file = WriteRecordFile(path, record, mode);
  if (!result.file.ok()) {
    result.status = SaveStatus::Failed;
    return result;
  }
  // In place, a longer file keeps its tail; otherwise it is one record now.
  result.image.exists = true;
  result.image.size = mode == WriteMode::InPlace && now.file.ok() && now.image.exists
                          ? std::max<std::uintmax_t>(now.image.size, kRecordSize)
                          : kRecordSize;
  result.image.head.assign(record.bytes.begin(), record.bytes.end());
  return result;
}

}  // namespace kpx
