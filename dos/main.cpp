// tune-kpx: the terminal editor of one controller record.  The command line
// is read before the screen is touched; the editor itself ends with exit
// code 0, or by SIGINT after Ctrl+C in a terminal too small to show it; a
// terminal it cannot use at all ends it with kNoTerminalStatus.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "common/standard_output.h"
#include "dos/command_line.h"
#include "dos/textui/ncurses_console.h"
#include "dos/textui/screen.h"
#include "dos/tune_kpx.h"
#include "dos/uncaught_exception.h"
#include "kpx_version.h"

int main(int argc, char** argv) {
  kpx::terminal::InstallUncaughtExceptionHandler();
  using kpx::terminal::CommandLine;
  const CommandLine commandLine =
      kpx::terminal::ParseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
  switch (commandLine.action) {
    case CommandLine::Action::Help:
      std::fputs(kpx::terminal::kHelpText, stdout);
      return kpx::StandardOutputWritten("tune-kpx") ? 0 : kpx::kOutputFailedStatus;
    case CommandLine::Action::Version:
      std::printf("tune-kpx %s\n", kpx::kVersionText);
      return kpx::StandardOutputWritten("tune-kpx") ? 0 : kpx::kOutputFailedStatus;
    case CommandLine::Action::Misuse:
      std::fprintf(stderr, "%s\n", commandLine.message.c_str());
      return kpx::terminal::kMisuseStatus;
    case CommandLine::Action::Run:
      break;
  }

  // A save past the file-size limit, or a write into a closed pipe, fails
  // with its errno and is reported; by default the signal would end the
  // program with no message and a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  auto console = kpx::textui::NcursesConsole::Open(&error);
  if (!console) {
    // The editor never ran: not the success that status 0 would tell a script.
    std::fprintf(stderr, "tune-kpx: %s\n", error.c_str());
    return kpx::terminal::kNoTerminalStatus;
  }
  kpx::textui::UseConsole(*console);
  int status = kpx::terminal::RunTuneKpx(commandLine.dataDirectory);
  console->Close();
  return status;
}
