#include "common/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kpx {

bool StandardOutputWritten(std::string_view program, bool alsoFailed) {
  const int before = errno;
  errno = 0;
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) || alsoFailed;
  if (!failed) return true;
  // The flush's own errno when it failed; else that of the write that did.
  const int error = errno ? errno : before;
  std::fprintf(stderr, "%.*s: error writing standard output%s%s%s\n",
               static_cast<int>(program.size()), program.data(), error ? " (" : "",
               error ? std::strerror(error) : "", error ? ")" : "");
  return false;
}

}  // namespace kpx
