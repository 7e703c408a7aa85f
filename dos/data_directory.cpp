/*
 * Finds the prefix for record file paths by locating the program file and keeping its directory.
 * The one-argument FindDataDirectory collects the current directory, PATH and two file system
 * tests, and hands them to the general overload, which chains FindProgramFile, DirectoryPart and
 * keepsRecords. An empty string passes through the chain as "not found" and comes out meaning the
 * current directory.
 */
#include "dos/data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kpx::terminal {
namespace {

bool EndsInOneOf(std::string_view text, std::string_view characters) {
  return !text.empty() && characters.find(text.back()) != std::string_view::npos;
}

// With the DOS conventions "C:\BIN" gains a backslash before the name, while "D:" does not and
// gives "D:tune-kpx.exe".
std::string Join(const PathConventions& conventions, std::string_view directory,
                 std::string_view name) {
  std::string path(directory);
  if (!EndsInOneOf(directory, conventions.endsDirectory)) path += conventions.directorySeparator;
  path += name;
  return path;
}

}  // namespace

std::string FindProgramFile(const PathConventions& conventions, std::string_view programName,
                            std::string_view currentDirectory,
                            std::optional<std::string_view> pathVariable,
                            const FileExists& exists) {
  if (exists(std::string(programName))) {
    // An unknown current directory leaves the path relative to it.
    std::string path(currentDirectory);
    // Only the separator itself counts here, unlike in Join: a DOS current directory ending in ":"
    // would still gain a backslash.
    if (!currentDirectory.empty() &&
        !EndsInOneOf(currentDirectory, std::string_view(&conventions.directorySeparator, 1))) {
      path += conventions.directorySeparator;
    }
    return path + std::string(programName);
  }
  if (!pathVariable) return {};
  std::string_view rest = *pathVariable;
  // Applies to the start of the list only: ":/bin" finds nothing, while "/a::/b" tries /a and then
  // /b.
  if (!rest.empty() && rest.front() == conventions.listSeparator) return {};
  while (!rest.empty()) {
    std::size_t end = rest.find(conventions.listSeparator);
    // For the last entry end is npos, and substr then takes all that remains.
    std::string_view entry = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    while (!rest.empty() && rest.front() == conventions.listSeparator) rest.remove_prefix(1);
    if (entry.empty()) continue;
    std::string candidate = Join(conventions, entry, programName);
    if (exists(candidate)) return candidate;
  }
  return {};
}

std::string DirectoryPart(const PathConventions& conventions, std::string_view path) {
  std::size_t last = path.find_last_of(conventions.splitsName);
  if (last == std::string_view::npos) return {};
  // The +1 keeps the separator: "/opt/kpx/tune-kpx" gives "/opt/kpx/".
  return std::string(path.substr(0, last + 1));
}

std::string FindDataDirectory(const PathConventions& conventions, std::string_view programName,
                              std::string_view currentDirectory,
                              std::optional<std::string_view> pathVariable,
                              const FileExists& exists, const KeepsRecords& keepsRecords) {
  std::string found = DirectoryPart(
      conventions,
      FindProgramFile(conventions, programName, currentDirectory, pathVariable, exists));
  // keepsRecords is not asked about an empty prefix.
  return found.empty() || keepsRecords(found) ? found : std::string();
}

bool InSystemProgramTree(std::string_view resolvedDirectory) {
  for (const std::string_view tree : {"/usr", "/bin", "/sbin"}) {
    if (resolvedDirectory.substr(0, tree.size()) != tree) continue;
    // The match must end at a path component: "/usr/bin" leaves "/bin" and counts, "/usrlocal"
    // leaves "local" and does not.
    const std::string_view rest = resolvedDirectory.substr(tree.size());
    if (rest.empty() || rest.front() == '/') return true;
  }
  return false;
}

std::string FindDataDirectory(std::string_view programName) {
  std::string current;
  // The buffer doubles from 4096 bytes up to 1 MiB while getcwd reports it too small; any other
  // error leaves current empty.
  for (std::vector<char> buffer(4096); buffer.size() <= (1u << 20);
       buffer.resize(buffer.size() * 2)) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      current = buffer.data();
      break;
    }
    if (errno != ERANGE) break;
  }
  const char* path = std::getenv("PATH");
  auto isFile = [](const std::string& candidate) {
    struct stat st {};
    return ::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  auto keepsRecords = [](const std::string& directory) {
    // realpath allocates the result with malloc, hence free as the deleter. If it fails, the tree
    // test is skipped and access alone decides.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(directory.c_str(), nullptr), &std::free);
    if (resolved && InSystemProgramTree(resolved.get())) return false;
    // Creating a file in a directory takes both write and search permission.
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
  };
  return FindDataDirectory(kHostPaths, programName, current,
                           path ? std::optional<std::string_view>(path) : std::nullopt, isFile,
                           keepsRecords);
}

}  // namespace kpx::terminal
