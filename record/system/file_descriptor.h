// Descriptor handling of the record file layer, over its system-call table:
// an owning descriptor, opening a regular file, and whole reads, writes and flushes that retry a
// call an interrupting signal cut short.  close() is never retried: the descriptor is released
// whatever it returns.  A failure is the errno of the failing call.
#pragma once

// Built only into the record library and the tests that fail its calls.
#ifndef KPX_RECORD_SYSTEM_CALLS
#error "record/system/ is private to the record library; tests link kpx_record_system_calls"
#endif

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "record/result.h"
#include "record/system/system_calls.h"

namespace kpx::sys {

// Success, or the errno of the call that failed.
using CallResult = Result<void, int>;

// Owns an open descriptor and closes it on every path that does not close it
// itself to learn the close's result.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) Calls().close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~UniqueFd() {
    if (fd_ >= 0) Calls().close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, reporting the close's errno.
  [[nodiscard]] CallResult Close() {
    if (Calls().close(std::exchange(fd_, -1)) != 0) return Failure(errno);
    return Success();
  }

 private:
  int fd_ = -1;
};

// Calls again while the call failed with EINTR.
template <typename Call>
auto RetryInterrupted(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

// A read or write that an error stopped: its errno, and the bytes moved
// before it.
struct Stopped {
  int error;
  std::size_t done;
};

// The open descriptor, or the errno of the open.
[[nodiscard]] inline Result<UniqueFd, int> OpenAt(const std::string& path, int flags) {
  int raw = RetryInterrupted([&] { return Calls().open(path.c_str(), flags | O_CLOEXEC, 0); });
  if (raw < 0) return Failure(errno);
  return UniqueFd(raw);
}

struct OpenFile {
  UniqueFd fd;
  struct stat status;
};

// Opens a file the editors may read or write: a regular file, or a link to
// one.  Nothing waits: a FIFO or device opens (or fails) at once, and
// anything but a regular file counts as a file that cannot be opened
// (EISDIR for a directory, EINVAL for anything else).
[[nodiscard]] inline Result<OpenFile, int> OpenRegularFile(const std::string& path, int flags) {
  Result<UniqueFd, int> opened = OpenAt(path, flags | O_NONBLOCK | O_NOCTTY);
  if (!opened) return Failure(opened.error());
  OpenFile file{std::move(opened).value(), {}};
  if (Calls().fstat(file.fd.get(), &file.status) != 0) return Failure(errno);
  if (S_ISDIR(file.status.st_mode)) return Failure(EISDIR);
  if (!S_ISREG(file.status.st_mode)) return Failure(EINVAL);
  return file;
}

// Reads from offset until size bytes or the end of the file: the bytes read.
[[nodiscard]] inline Result<std::size_t, Stopped> ReadAt(int fd, std::uint8_t* data,
                                                         std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = RetryInterrupted([&] {
      return Calls().pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    });
    if (n < 0) return Failure(Stopped{errno, done});
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Writes all size bytes at offset.
[[nodiscard]] inline Result<void, Stopped> WriteAt(int fd, const std::uint8_t* data,
                                                   std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = RetryInterrupted([&] {
      return Calls().pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    });
    if (n < 0) return Failure(Stopped{errno, done});
    if (n == 0) return Failure(Stopped{ENOSPC, done});
    done += static_cast<std::size_t>(n);
  }
  return Success();
}

[[nodiscard]] inline CallResult Flush(int fd) {
  if (RetryInterrupted([&] { return Calls().fsync(fd); }) != 0) return Failure(errno);
  return Success();
}

[[nodiscard]] inline CallResult Truncate(int fd, off_t length) {
  if (RetryInterrupted([&] { return Calls().ftruncate(fd, length); }) != 0) return Failure(errno);
  return Success();
}

}  // namespace kpx::sys
