// tune-kpx's command line: "tune-kpx [DIRECTORY]", --help, --version.  It is
// read before the screen is touched, so its messages go to the plain
// terminal.  With no argument the program searches for its data directory as
// it always did; an installed program would find itself in /usr/bin.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kpx::terminal {

struct CommandLine {
  enum class Action {
    Run,      // start the editor
    Help,     // print kHelpText, exit 0
    Version,  // print "tune-kpx <version>", exit 0
    Misuse,   // print `message` (one line) on stderr, exit kMisuseStatus
  };
  Action action = Action::Run;
  // Run: the data directory as a prefix of record paths (ending in "/"), or
  // none to search for the program file.
  std::optional<std::string> dataDirectory;
  // Misuse: what is wrong, one line without its line feed.
  std::string message;
};

inline constexpr int kMisuseStatus = 2;
// The exit status when the terminal cannot be used (TERM unset or unknown).
inline constexpr int kNoTerminalStatus = 1;

extern const char kHelpText[];

using DirectoryExists = std::function<bool(const std::string& path)>;

// The arguments after the program name.  An unknown option, a second
// directory or a DIRECTORY that is not an existing directory is a misuse;
// "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const DirectoryExists& isDirectory);

// The same on this system's directories.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kpx::terminal
