// A test-only program that shows what the ncurses console draws and reports
// what it reads.  The terminal test runs it inside tmux: it draws a frame,
// all 256 code page 437 glyphs, the 128 colour pairs, a reverse bar and a
// block cursor, then reports every key and click (on the screen and, one
// line each, in the report file given as its argument).  Keys with a job:
// Q quits, D times Delay(0.25), B times Tone(1200, 0.1), T throws, S
// raises SIGSEGV.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "dos/textui/ncurses_console.h"
#include "dos/textui/screen.h"

namespace {

using kpx::textui::KeyCode;

void Report(std::FILE* report, const std::string& line) {
  std::fprintf(report, "%s\n", line.c_str());
  std::fflush(report);
  kpx::textui::SetColors(15, 1);
  kpx::textui::PutStringAt(line + std::string(30 - line.size() % 30, ' '), 14, 3);
}

template <typename Work>
long Milliseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

void DrawTestCard() {
  using namespace kpx::textui;
  ClearScreen();
  DrawBox(kSingleBox, " Probe ", 1, 1, 12, 80);
  DrawLine(kDoubleHorizontal, 10, 2, 10, 36);
  for (int byte = 0; byte < 256; ++byte) {
    PutCharAt(static_cast<std::uint8_t>(byte), 2 + byte / 32, 3 + byte % 32);
  }
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      SetColors(foreground, background);
      PutCharAt('A' + foreground, 2 + background, 40 + foreground);
    }
  }
  SetColors(7, 0);
  UseReverse();
  PutStringAt(" Reverse ", 11, 3);
  UseNormal();
  PutStringAt("ready", 13, 3);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kpx::textui;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s report-file\n", argv[0]);
    return 2;
  }
  std::FILE* report = std::fopen(argv[1], "w");
  if (!report) return 2;
  std::string error;
  auto console = NcursesConsole::Open(&error);
  if (!console) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  UseConsole(*console);
  std::fprintf(report, "mouse %d\n", MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight));
  std::fprintf(report, "pid %d\n", static_cast<int>(getpid()));
  DrawTestCard();
  Report(report, "ready");
  SetCursor(20, 10);
  SetCursorShape(0, 7);
  console->Flush();
  for (;;) {
    const KeyCode key = GetKey();
    char line[40];
    std::snprintf(line, sizeof line, "key 0x%04X", key);
    Report(report, line);
    if (ClickPending()) {
      const ScreenPosition at = PendingClick();
      ClearPendingClick();
      Report(report, "click " + std::to_string(at.row) + " " + std::to_string(at.column));
    }
    if (key == 'Q') break;
    if (key == 'D') Report(report, "delay " + std::to_string(Milliseconds([] { Delay(0.25); })));
    if (key == 'B') Report(report, "tone " + std::to_string(Milliseconds([] { Tone(1200, 0.1); })));
    if (key == 'T') throw std::runtime_error("probe exception");
    if (key == 'S') std::raise(SIGSEGV);
    SetCursor(20, 10);
  }
  MouseShutdown();
  ClearScreen();
  console->Close();
  std::fprintf(report, "closed\n");
  std::fclose(report);
  return 0;
}
