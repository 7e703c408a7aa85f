// Descriptor handling of the record file layer, over its system-call table:
// an owning descriptor, and whole reads, writes and flushes that retry a call
// an interrupting signal cut short.  close() is never retried: the
// descriptor is released whatever it returns.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "record/system/system_calls.h"

namespace kpx::sys {

// Owns an open descriptor and closes it on every path that does not close it
// itself to learn the close's result.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) Calls().close(fd_);
  }
  // Takes fd, closing the one held before.
  void Reset(int fd) {
    if (fd_ >= 0) Calls().close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now: 0, or the errno of the close.
  int Close() { return Calls().close(std::exchange(fd_, -1)) == 0 ? 0 : errno; }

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

// Reads from offset until size bytes or the end of the file; 0 or the errno.
inline int ReadAt(int fd, std::uint8_t* data, std::size_t size, off_t offset, std::size_t& done) {
  done = 0;
  while (done < size) {
    ssize_t n = RetryInterrupted([&] {
      return Calls().pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    });
    if (n < 0) return errno;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Writes all size bytes at offset; 0 or the errno of the failing write, with
// the bytes written before it in done.
inline int WriteAt(int fd, const std::uint8_t* data, std::size_t size, off_t offset,
                   std::size_t& done) {
  done = 0;
  while (done < size) {
    ssize_t n = RetryInterrupted([&] {
      return Calls().pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    });
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

inline int Flush(int fd) {
  return RetryInterrupted([&] { return Calls().fsync(fd); }) == 0 ? 0 : errno;
}

inline int Truncate(int fd, off_t length) {
  return RetryInterrupted([&] { return Calls().ftruncate(fd, length); }) == 0 ? 0 : errno;
}

}  // namespace kpx::sys
