// tune-kpx: the terminal editor of one controller record.  It takes no
// arguments and always ends with exit code 0.
#include <clocale>
#include <cstdio>
#include <string>

#include "ncurses_console.h"
#include "screen.h"
#include "tune_kpx.h"

int main() {
  // Only the character type follows the environment: numbers are shown and
  // read with "." whatever the locale.
  std::setlocale(LC_CTYPE, "");
  std::string error;
  auto console = kpx::textui::NcursesConsole::Open(&error);
  if (!console) {
    std::fprintf(stderr, "tune-kpx: %s\n", error.c_str());
    return 0;
  }
  kpx::textui::UseConsole(*console);
  int status = kpx::tunekpx::RunTuneKpx();
  console->Close();
  return status;
}
