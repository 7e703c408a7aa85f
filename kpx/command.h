// What every kpx command is: a name, its help, the options it takes, and a
// function run on the arguments after the options have been sorted out.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kpx::tool {

// Exit statuses, as diff has them.
inline constexpr int kSuccess = 0;    // done; for diff: the records are equal
inline constexpr int kDiffer = 1;     // diff only: the records differ
inline constexpr int kConflicts = 1;  // merge only: conflicts, ours kept for them
inline constexpr int kTrouble =
    2;  // misuse, a file that cannot be read or written, a refused value

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

struct Arguments {
  std::vector<std::string> operands;
  std::vector<std::string> options;  // those given, from the command's own list
  // The values of the options that take one ("--files-from LIST" or
  // "--files-from=LIST"), in the order given.
  std::vector<std::pair<std::string, std::string>> values;
  // How many operands stood before the "--" that ended the options; none
  // when no "--" was given.
  std::optional<std::size_t> optionsEnd;
  bool Has(std::string_view option) const;
  // The last value given to the option; none when it was not.
  std::optional<std::string> Value(std::string_view option) const;
};

struct Command {
  std::string_view name;
  std::string_view synopsis;  // "show [--raw] FILE"
  std::string_view summary;   // one line for the list of commands
  std::string_view help;      // the rest of its --help text
  // Its options: "--name", "--name=" for one that takes a value, or a
  // short "-c" (which, like any option, counts only before a "--").
  std::vector<std::string_view> options;
  int (*run)(const Arguments&, Streams&);
  int minOperands;
  int maxOperands;  // -1: any number
  // The command with its FILEs from a list (--files-from), for those that
  // take one.
  std::string_view listSynopsis = {};
};

extern const Command kShowCommand;
extern const Command kDiffCommand;
extern const Command kGetCommand;
extern const Command kSetCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kTableCommand;
extern const Command kCheckCommand;
extern const Command kMergeCommand;

// Every command, in the order --help lists them.
std::span<const Command* const> AllCommands();

// The whole program on the arguments after its name; returns the exit status.
int RunKpx(std::span<const std::string> arguments, Streams& streams);

}  // namespace kpx::tool
