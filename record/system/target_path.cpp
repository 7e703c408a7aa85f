/*
 * Follows a path's symbolic links one at a time through the call table, and splits paths at their
 * last slash by text alone, without touching the file system.
 */
#include "record/system/target_path.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "record/system/system_calls.h"

namespace kpx::sys {
namespace {

// Links followed before the target counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;

}  // namespace

Result<Target, int> ResolveTarget(const std::string& path) {
  Target target{path, std::nullopt};
  // Forty links in a row still resolve, since the 41st lstat sees the file; a 41st link ends in
  // ELOOP.
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (Calls().lstat(target.path.c_str(), &status) != 0) {
      if (errno != ENOENT) return Failure(errno);
      return target;
    }
    if (!S_ISLNK(status.st_mode)) {
      target.status = status;
      return target;
    }
    std::string link(PATH_MAX, '\0');
    ssize_t n = Calls().readlink(target.path.c_str(), link.data(), link.size());
    if (n < 0) return Failure(errno);
    // readlink cuts a long target without an error, so a full buffer may hold only part of it.
    if (static_cast<std::size_t>(n) == link.size()) return Failure(ENAMETOOLONG);
    link.resize(static_cast<std::size_t>(n));
    if (link.front() == '/') {
      target.path = link;
    } else {
      // A relative link counts from its own directory: links/T.KPX pointing to ../real/T.KPX
      // becomes links/../real/T.KPX.
      auto slash = target.path.rfind('/');
      target.path =
          (slash == std::string::npos ? std::string() : target.path.substr(0, slash + 1)) + link;
    }
  }
  return Failure(ELOOP);
}

std::string DirectoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For /T.KPX the general cut would give an empty string.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace kpx::sys
