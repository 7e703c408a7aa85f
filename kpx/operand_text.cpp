/*
 * Reads a whole input into one string, from the caller's stream or from a descriptor that is
 * opened, checked by type and read to its end. Failures come back in the Result, with the
 * operand's display name in front of the reason.
 */
#include "kpx/operand_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kpx::tool {
namespace {

std::string Because(const std::string& operand, int error) {
  return InputName(operand) + ": " + std::strerror(error);
}

class OpenFile {
 public:
  explicit OpenFile(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
  // A copy would close the same descriptor twice.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string InputName(const std::string& operand) {
  return operand == "-" ? std::string("standard input") : operand;
}

Result<std::string> ReadOperandText(const std::string& operand, std::istream& standardInput) {
  if (operand == "-") {
    std::string text;
    char buffer[65536];
    // Cleared first so that a failure never reports an older error; if it is still 0, the message
    // goes without a reason.
    errno = 0;
    do {
      standardInput.read(buffer, sizeof buffer);
      // The last read comes up short and fails the stream, so its bytes are appended before the
      // loop tests it: 70000 bytes arrive as 65536 and then 4464.
      text.append(buffer, static_cast<std::size_t>(standardInput.gcount()));
    } while (standardInput);
    if (standardInput.bad())
      return Failure(errno ? Because(operand, errno)
                           : InputName(operand) + ": it could not be read");
    return text;
  }
  const OpenFile file(operand);
  if (file.get() < 0) return Failure(Because(operand, errno));
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return Failure(Because(operand, errno));
  // A directory opens for reading without an error, so it has to be caught here.
  if (S_ISDIR(st.st_mode)) return Failure(Because(operand, EISDIR));
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
    return Failure(InputName(operand) + ": not a regular file or a pipe");
  // Opened without waiting; now reads wait for what a pipe's writer sends.
  if (::fcntl(file.get(), F_SETFL, 0) != 0) return Failure(Because(operand, errno));
  std::string text;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure(Because(operand, errno));
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace kpx::tool
