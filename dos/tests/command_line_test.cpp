/*
 * Runs ParseCommandLine over a table of argument lists and compares the action, the data directory
 * and the message it returns. The question whether a path is a directory is answered from a fixed
 * set of names, so the outcome does not depend on the disk of the machine.
 */
#include "dos/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kpx::terminal {
namespace {

using Action = CommandLine::Action;

struct ParseCase {
  std::vector<std::string> arguments;
  Action action;
  const char* dataDirectory;  // Run: nullptr when the program searches
  const char* message;        // Misuse
};

TEST(ParseCommandLine, ReadsTheDirectoryAndTheOptions) {
  // "-dir" is in the set on purpose: given bare it must still be refused as an unknown option, and
  // only after "--" is it taken as a directory and returned as "-dir/".
  const std::set<std::string> directories = {"/srv/cnc", "/srv/cnc/", "records", "-dir"};
  auto isDirectory = [&](const std::string& path) { return directories.count(path) > 0; };
  const std::vector<ParseCase> cases = {
      {{}, Action::Run, nullptr, ""},
      {{"/srv/cnc"}, Action::Run, "/srv/cnc/", ""},
      {{"/srv/cnc/"}, Action::Run, "/srv/cnc/", ""},
      {{"records"}, Action::Run, "records/", ""},
      {{"--", "-dir"}, Action::Run, "-dir/", ""},
      {{"--help"}, Action::Help, nullptr, ""},
      {{"-h", "/missing"}, Action::Help, nullptr, ""},
      {{"--version"}, Action::Version, nullptr, ""},
      {{"-v"}, Action::Version, nullptr, ""},
      {{"--colour"},
       Action::Misuse,
       nullptr,
       "tune-kpx: unknown option '--colour' (try 'tune-kpx --help')"},
      {{"-dir"},
       Action::Misuse,
       nullptr,
       "tune-kpx: unknown option '-dir' (try 'tune-kpx --help')"},
      {{"/missing"},
       Action::Misuse,
       nullptr,
       "tune-kpx: '/missing' is not a directory (try 'tune-kpx --help')"},
      {{""}, Action::Misuse, nullptr, "tune-kpx: '' is not a directory (try 'tune-kpx --help')"},
      {{"records", "/srv/cnc"},
       Action::Misuse,
       nullptr,
       "tune-kpx: more than one directory given (try 'tune-kpx --help')"},
  };
  for (const ParseCase& c : cases) {
    std::string shown;
    // The quotes keep an empty argument visible in the trace.
    for (const std::string& a : c.arguments) shown += " '" + a + "'";
    SCOPED_TRACE("tune-kpx" + shown);
    const CommandLine result = ParseCommandLine(c.arguments, isDirectory);
    EXPECT_EQ(result.action, c.action);
    // Both sides turn a missing directory into "(search)", so an absent value and an empty string
    // do not compare as equal.
    EXPECT_EQ(result.dataDirectory.value_or("(search)"),
              c.dataDirectory ? c.dataDirectory : "(search)");
    EXPECT_EQ(result.message, c.message);
  }
}

}  // namespace
}  // namespace kpx::terminal
