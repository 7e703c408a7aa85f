/*
 * Fills a stream's buffer straight from a descriptor, keeping a failed read, which throws, apart
 * from the end of input.
 */
#include "kpx/standard_input.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kpx::tool {

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t n;
  do {
    n = ::read(fd_, buffer_, sizeof buffer_);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int error = errno;
    // Building the exception can change errno, so the cause is put back before the throw.
    std::system_error failure(error, std::generic_category());
    errno = error;
    throw failure;
  }
  if (n == 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace kpx::tool
