/*
 * Turns the arguments into a CommandLine value and prints nothing itself. Arguments are read left
 * to right, and the first help, version or misuse ends the reading; the directory is tested only
 * after all were accepted. That test is passed in, so parsing needs no real file system, and the
 * shorter overload supplies one built on stat.
 */
#include "dos/command_line.h"

#include <sys/stat.h>

namespace kpx::terminal {

const char kHelpText[] =
    "Usage: tune-kpx [DIRECTORY]\n"
    "Edit KPX controller records in a terminal of 80x24 or more.\n"
    "\n"
    "Records are the files DIRECTORY/<name>.KPX.  Without DIRECTORY they are\n"
    "kept in the directory where the program file tune-kpx is found (the\n"
    "current directory first, then each directory of PATH), or in the current\n"
    "directory when that one is under /usr, /bin or /sbin or not writable.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";

namespace {

CommandLine Misuse(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Misuse;
  result.message = "tune-kpx: " + std::move(message) + " (try 'tune-kpx --help')";
  return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const DirectoryExists& isDirectory) {
  std::optional<std::string> directory;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "-h" || argument == "--help")) {
      return {CommandLine::Action::Help, {}, {}};
    } else if (options && (argument == "-v" || argument == "--version")) {
      return {CommandLine::Action::Version, {}, {}};
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      return Misuse("unknown option '" + argument + "'");
    } else if (directory) {
      return Misuse("more than one directory given");
    } else {
      // Also reached by a lone "-" and, after "--", by words such as "-v". An empty argument lands
      // here too and is refused below.
      directory = argument;
    }
  }
  CommandLine result;
  if (directory) {
    if (directory->empty() || !isDirectory(*directory))
      return Misuse("'" + *directory + "' is not a directory");
    // Record names are appended directly to this prefix, so "records" becomes "records/" while "/"
    // stays as it is.
    if (directory->back() != '/') *directory += '/';
    result.dataDirectory = std::move(directory);
  }
  return result;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return ParseCommandLine(arguments, [](const std::string& path) {
    // stat follows links, so a link to a directory is accepted.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  });
}

}  // namespace kpx::terminal
