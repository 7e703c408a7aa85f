/*
 * Fills the call table with the system's own functions and makes it the one in use at start.
 */
#include "record/system/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace kpx::sys {

// open is variadic, so its address does not fit the three-argument pointer; the lambda adapts it.
const SystemCalls kSystemCalls = {
    .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    .mkostemp = ::mkostemp,
    .fstat = ::fstat,
    .lstat = ::lstat,
    .readlink = ::readlink,
    .access = ::access,
    .pread = ::pread,
    .pwrite = ::pwrite,
    .fsync = ::fsync,
    .ftruncate = ::ftruncate,
    .fchmod = ::fchmod,
    .fchown = ::fchown,
    .rename = ::rename,
    .unlink = ::unlink,
    .close = ::close,
    .flock = ::flock,
};

// The pointer itself is not const, so tests can swap tables.
const SystemCalls* gSystemCalls = &kSystemCalls;

}  // namespace kpx::sys
