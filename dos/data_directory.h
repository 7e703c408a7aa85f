// Where the record files live: the directory in which the program file is
// found, looking in the current directory first and then along "PATH",
// unless that directory cannot keep records; then the current directory.
// The search is a pure function of the platform's path conventions, the
// current directory, the "PATH" text and a file-existence test, so the DOS
// rules and the POSIX ones are one algorithm with two sets of conventions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kpx::terminal {

struct PathConventions {
  char listSeparator;              // between "PATH" entries
  char directorySeparator;         // added between a directory and a file name
  std::string_view endsDirectory;  // an entry ending in one of these gets no separator
  std::string_view splitsName;     // the file name starts after the last of these
};

inline constexpr PathConventions kDosPaths{';', '\\', "\\/:", "\\/:"};
inline constexpr PathConventions kPosixPaths{':', '/', "/", "/"};

#ifdef _WIN32
inline constexpr PathConventions kHostPaths = kDosPaths;
inline constexpr std::string_view kProgramFileName = "tune-kpx.exe";
#else
inline constexpr PathConventions kHostPaths = kPosixPaths;
inline constexpr std::string_view kProgramFileName = "tune-kpx";
#endif

using FileExists = std::function<bool(const std::string& path)>;
using KeepsRecords = std::function<bool(const std::string& directory)>;

// The path under which the program file is found, or "" when it is found
// nowhere.  In the current directory (tested by the bare name) the path is
// the absolute current directory, a separator unless it already ends in
// one, and the name; otherwise it is the first "PATH" candidate that
// exists, taken as written.  A run of list separators counts as one; an
// empty first entry ends the search; no "PATH" means no search.
std::string FindProgramFile(const PathConventions& conventions, std::string_view programName,
                            std::string_view currentDirectory,
                            std::optional<std::string_view> pathVariable, const FileExists& exists);

// The directory part of a path, ending in its separator ("D:\CNC\" of
// "D:\CNC\tune-kpx.exe", "D:" of "D:tune-kpx.exe"), or "" for a bare name.
std::string DirectoryPart(const PathConventions& conventions, std::string_view path);

// DirectoryPart of FindProgramFile: the prefix of every record file's path,
// empty for the current directory, which also serves when keepsRecords
// refuses the directory found.
std::string FindDataDirectory(const PathConventions& conventions, std::string_view programName,
                              std::string_view currentDirectory,
                              std::optional<std::string_view> pathVariable,
                              const FileExists& exists, const KeepsRecords& keepsRecords);

// Whether a directory, its links resolved, lies in one of the trees the
// system installs its programs in (/usr, /bin, /sbin).  Records saved there
// would outlive the package that put the program there, or fail to save.
bool InSystemProgramTree(std::string_view resolvedDirectory);

// The search on this system: its current directory, its "PATH" and its
// files (a name counts when it is a regular file).  A directory found keeps
// records unless it lies in a system program tree or the user may not
// write to it: an installed program keeps them where it is started, one
// run from a build or a folder of its own keeps them beside itself.
std::string FindDataDirectory(std::string_view programName);

}  // namespace kpx::terminal
