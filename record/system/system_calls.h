// The system calls of the record file layer, made through one table so that
// the layer's tests can fail any one of them.  Only the file layer and its
// tests see this header; the real table calls the system directly.
#pragma once

// Built only into the record library and the tests that fail its calls.
#ifndef KPX_RECORD_SYSTEM_CALLS
#error "record/system/ is private to the record library; tests link kpx_record_system_calls"
#endif

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace kpx::sys {

struct SystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*mkostemp)(char* pattern, int flags);
  int (*fstat)(int fd, struct stat* status);
  int (*lstat)(const char* path, struct stat* status);
  ssize_t (*readlink)(const char* path, char* buffer, std::size_t size);
  int (*access)(const char* path, int mode);
  ssize_t (*pread)(int fd, void* buffer, std::size_t size, off_t offset);
  ssize_t (*pwrite)(int fd, const void* buffer, std::size_t size, off_t offset);
  int (*fsync)(int fd);
  int (*ftruncate)(int fd, off_t length);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*close)(int fd);
  int (*flock)(int fd, int operation);
};

// The system's own calls.
extern const SystemCalls kSystemCalls;

// The table the file layer calls through: kSystemCalls unless a test has
// put its own in place.
extern const SystemCalls* gSystemCalls;

inline const SystemCalls& Calls() {
  return *gSystemCalls;
}

}  // namespace kpx::sys
