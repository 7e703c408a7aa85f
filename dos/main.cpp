// tune-kpx: the terminal editor of one controller record.  The command line
// is read before the screen is touched; the editor itself always ends with
// exit code 0.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "kpx_version.h"
#include "ncurses_console.h"
#include "screen.h"
#include "tune_kpx.h"

int main(int argc, char** argv) {
  using kpx::tunekpx::CommandLine;
  const CommandLine commandLine =
      kpx::tunekpx::ParseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      std::fputs(kpx::tunekpx::kHelpText, stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("tune-kpx %s\n", kpx::kVersionText);
      return 0;
    case CommandLine::Action::Misuse:
      std::fprintf(stderr, "%s\n", commandLine.message.c_str());
      return kpx::tunekpx::kMisuseStatus;
    case CommandLine::Action::Run:
      break;
  }

  std::string error;
  auto console = kpx::textui::NcursesConsole::Open(&error);
  if (!console) {
    std::fprintf(stderr, "tune-kpx: %s\n", error.c_str());
    return 0;
  }
  kpx::textui::UseConsole(*console);
  int status = kpx::tunekpx::RunTuneKpx(commandLine.dataDirectory);
  console->Close();
  return status;
}
