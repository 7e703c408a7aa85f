#include "record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "controller_record.h"

namespace kpx {
namespace {

RecordFileResult Fail(RecordFileStatus status, int error) {
  RecordFileResult r;
  r.status = status;
  r.error = error;
  return r;
}

// open() that refuses directories, so they count as files that cannot be opened.
int OpenFile(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

// Writes the whole buffer; returns 0 or the errno of the failing write.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int CloseFile(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

// Owns an open descriptor: closed on every path that does not close it
// itself to check the close's result.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and returns 0 or the close's errno.
  int Close() { return CloseFile(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// The file a path finally names: symbolic links followed, a dangling last
// link resolved to where it points so the save creates that file.
std::string ResolveTarget(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string link(PATH_MAX, '\0');
    ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0) return current;
    link.resize(static_cast<std::size_t>(n));
    if (!link.empty() && link.front() == '/') {
      current = link;
    } else {
      auto slash = current.rfind('/');
      current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
    }
  }
  return current;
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

RecordFileResult WriteWhole(int fd, const ControllerRecord& record) {
  if (int err = WriteAll(fd, record.bytes.data(), kRecordSize)) {
    ::close(fd);
    return Fail(RecordFileStatus::WriteError, err);
  }
  if (int err = CloseFile(fd)) return Fail(RecordFileStatus::CloseError, err);
  return {};
}

RecordFileResult WriteInPlace(const std::string& path, const ControllerRecord& record) {
  int fd = OpenFile(path, O_RDWR);
  if (fd < 0) return Fail(RecordFileStatus::CannotOpen, errno);
  return WriteWhole(fd, record);
}

RecordFileResult TruncateAndWrite(const std::string& path, const ControllerRecord& record) {
  int fd = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return Fail(RecordFileStatus::CannotOpen, errno);
  return WriteWhole(fd, record);
}

RecordFileResult WriteReplacing(const std::string& path, const ControllerRecord& record) {
  const std::string target = ResolveTarget(path);
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return Fail(RecordFileStatus::CannotOpen, EISDIR);
  if (existed && ::access(target.c_str(), W_OK) != 0) {
    return Fail(RecordFileStatus::CannotOpen, errno);
  }
  // Only a regular file may be swapped for a new one; a device or pipe is written to.
  if (existed && !S_ISREG(old.st_mode)) return TruncateAndWrite(target, record);

  const std::string dir = DirectoryOf(target);
  std::string temp = dir + "/." + BaseNameOf(target) + ".XXXXXX";
  UniqueFd file(::mkostemp(temp.data(), O_CLOEXEC));
  if (file.get() < 0) return TruncateAndWrite(target, record);
  const int fd = file.get();

  auto discard = [&](RecordFileStatus status, int err) {
    ::unlink(temp.c_str());
    return Fail(status, err);
  };

  // A new file gets the usual permissions under the umask; an old one keeps its own.
  mode_t mode;
  if (existed) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (existed) {
    // Keep the owner where we may; an ordinary user cannot and keeps the file as theirs.
    int ownerKept = ::fchown(fd, old.st_uid, old.st_gid);
    (void)ownerKept;
  }
  if (::fchmod(fd, mode) != 0) return discard(RecordFileStatus::WriteError, errno);
  if (int err = WriteAll(fd, record.bytes.data(), kRecordSize))
    return discard(RecordFileStatus::WriteError, err);
  if (::fsync(fd) != 0) return discard(RecordFileStatus::WriteError, errno);
  if (int err = file.Close()) return discard(RecordFileStatus::CloseError, err);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    return discard(RecordFileStatus::WriteError, errno);
  }
  // Make the rename itself durable; a failure here leaves a complete file either way.
  UniqueFd directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
  return {};
}

}  // namespace

RecordFileResult ReadRecordFile(const std::string& path, ControllerRecord& record,
                                ReadLength length, OpenAccess access) {
  int fd = OpenFile(path, access == OpenAccess::ReadWrite ? O_RDWR : O_RDONLY);
  if (fd < 0) return Fail(RecordFileStatus::CannotOpen, errno);

  std::size_t done = 0;
  while (done < kRecordSize) {
    ssize_t n = ::read(fd, record.bytes.data() + done, kRecordSize - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      RecordFileResult r = Fail(RecordFileStatus::ReadError, err);
      r.bytesRead = done;
      return r;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  RecordFileResult result;
  result.bytesRead = done;
  if (int err = CloseFile(fd)) {
    result.status = RecordFileStatus::CloseError;
    result.error = err;
    return result;
  }
  if (length == ReadLength::RequireWhole && done < kRecordSize)
    result.status = RecordFileStatus::ShortFile;
  return result;
}

RecordFileResult WriteRecordFile(const std::string& path, const ControllerRecord& record,
                                 WriteMode mode) {
  return mode == WriteMode::InPlace ? WriteInPlace(path, record) : WriteReplacing(path, record);
}

}  // namespace kpx
