#include "kpx/command.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "kpx/value_text.h"
#include "kpx_version.h"

namespace kpx::tool {
namespace {

const std::array<const Command*, 9> kCommands{&kShowCommand,  &kDiffCommand,   &kGetCommand,
                                              &kSetCommand,   &kExportCommand, &kImportCommand,
                                              &kTableCommand, &kCheckCommand,  &kMergeCommand};

constexpr std::string_view kProgramHelp =
    "Shows, compares, reads and changes KPX controller records (3228 bytes).\n"
    "\n"
    "Every command takes --help (-h).  A FILE of \"-\" is standard input.\n"
    "Exit status 0 on success, 2 on trouble; diff gives 1 when a record\n"
    "differs, check when it finds a value the editors would not keep, merge\n"
    "when it leaves conflicts.\n"
    "See kpx(1).\n";

// "-h" too, where it stands first (after the program's name or after the
// command): further on a single dash never starts an option, so a value
// "-h" can still be set.
bool IsHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h";
}

void PrintCommandHelp(const Command& command, std::ostream& out) {
  out << "Usage: kpx " << command.synopsis << "\n";
  if (!command.listSynopsis.empty()) out << "       kpx " << command.listSynopsis << "\n";
  out << "\n" << command.help;
}

void PrintProgramHelp(std::ostream& out) {
  out << "Usage: kpx COMMAND [OPTION]... ARGUMENT...\n" << kProgramHelp << "\nCommands:\n";
  constexpr std::size_t kSummaryColumn = 34;
  for (const Command* c : kCommands) {
    std::string synopsis(c->synopsis);
    // A long synopsis has its summary on a line of its own.
    if (synopsis.size() + 2 > kSummaryColumn)
      synopsis += "\n" + std::string(kSummaryColumn + 2, ' ');
    else
      synopsis.resize(kSummaryColumn, ' ');
    out << "  " << synopsis << c->summary << "\n";
  }
}

// One line on stderr, as the editors say a misuse; an argument it quotes is
// escaped, so a line break or a terminal control in it stays on that line.
int Misuse(const std::string& who, const std::string& message, Streams& streams) {
  streams.err << who << ": " << message << " (see '" << who << " --help')\n";
  return kTrouble;
}

}  // namespace

std::span<const Command* const> AllCommands() {
  return kCommands;
}

bool Arguments::Has(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

std::optional<std::string> Arguments::Value(std::string_view option) const {
  std::optional<std::string> value;
  for (const auto& [name, given] : values)
    if (name == option) value = given;
  return value;
}

int RunKpx(std::span<const std::string> arguments, Streams& streams) {
  if (arguments.empty()) return Misuse("kpx", "a command is needed", streams);
  const std::string& first = arguments.front();
  if (IsHelp(first)) {
    PrintProgramHelp(streams.out);
    return kSuccess;
  }
  if (first == "--version") {
    streams.out << "kpx " << kVersionText << "\n";
    return kSuccess;
  }
  if (first.starts_with("--")) return Misuse("kpx", "no option " + EscapeBytes(first), streams);
  const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                  [&](const Command* c) { return c->name == first; });
  if (found == kCommands.end())
    return Misuse("kpx", "no command is named '" + EscapeBytes(first) + "'", streams);
  const Command& command = **found;
  const std::string who = "kpx " + std::string(command.name);

  // Options are the command's own words starting "--" up to a "--"; a
  // value such as -3 or a file named "-" is an operand.
  if (arguments.size() > 1 && arguments[1] == "-h") {
    PrintCommandHelp(command, streams.out);
    return kSuccess;
  }
  Arguments parsed;
  bool optionsEnded = false;
  const auto declared = [&](const std::string& option) {
    return std::find(command.options.begin(), command.options.end(), option) !=
           command.options.end();
  };
  const std::span<const std::string> words = arguments.subspan(1);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& a = words[i];
    const bool shortOption = !optionsEnded && a.size() == 2 && a[0] == '-' && declared(a);
    if (!shortOption && (optionsEnded || !a.starts_with("--") || a.size() == 2)) {
      if (!optionsEnded && a == "--") {
        optionsEnded = true;
        parsed.optionsEnd = parsed.operands.size();
      } else
        parsed.operands.push_back(a);
    } else if (IsHelp(a)) {
      PrintCommandHelp(command, streams.out);
      return kSuccess;
    } else if (declared(a)) {
      parsed.options.push_back(a);
    } else if (const std::size_t equals = a.find('=');
               equals != std::string::npos && declared(a.substr(0, equals + 1))) {
      parsed.values.emplace_back(a.substr(0, equals), a.substr(equals + 1));
    } else if (declared(a + "=")) {
      if (i + 1 == words.size()) return Misuse(who, a + " needs a value", streams);
      parsed.values.emplace_back(a, words[++i]);
    } else {
      return Misuse(who, "no option " + EscapeBytes(a), streams);
    }
  }
  // A list of names stands for the FILE operands.
  const int count =
      static_cast<int>(parsed.operands.size()) + (parsed.Value("--files-from") ? 1 : 0);
  if (count < command.minOperands || (command.maxOperands >= 0 && count > command.maxOperands))
    return Misuse(who, "usage: kpx " + std::string(command.synopsis), streams);
  return command.run(parsed, streams);
}

}  // namespace kpx::tool
