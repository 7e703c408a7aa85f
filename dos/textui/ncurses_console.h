// The console on a real terminal, through ncursesw.  The 80 x 25 screen sits
// at the top left of the terminal; on one of 24 rows it shows without the
// row given up (see terminal_rows.h), clicks and the cursor following suit.
// Code page 437 bytes are drawn as their Unicode glyphs in a UTF-8 locale
// and as plain ASCII look-alikes elsewhere;
// PC attributes become terminal colours (16 foregrounds on 8 backgrounds,
// bold for the bright ones on an 8-colour terminal); keys become the PC
// bytes (0 + scan code for extended keys); xterm mouse releases of the
// left, middle and right buttons become release data in 8-pixel cells; the
// speaker is the terminal bell and ticks are real time at 18.2 a second.
//
// A terminal smaller than 80 x 24 shows a message asking for that size, or
// for Ctrl+C to quit; other input waits until the terminal is large enough,
// since it would act on a screen the operator cannot see, and nothing is
// drawn outside.  Meanwhile the size is looked at four times a second too,
// so a resize whose signal curses missed still shows the screen.  Ctrl+C
// there restores the terminal and ends the process by SIGINT (a shell
// reports status 130).  The terminal is restored (cursor, echo, modes) when
// the console is destroyed, at exit, on an uncaught exception and on every
// signal whose default action ends the process (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGALRM, the fatal ones, the real-time ones, ...),
// except those the process already ignores.
#pragma once

#include <memory>
#include <string>

#include "dos/textui/console.h"

namespace kpx::textui {

class NcursesConsole : public Console {
 public:
  // Takes over the terminal.  Only one may exist at a time.  On failure
  // returns null and sets *error to one line saying why, with nothing
  // written to the terminal: TERM unset or unknown ("unknown terminal type
  // 'X'"), a terminal that cannot move its cursor (TERM=dumb), or standard
  // input or output not a terminal.
  static std::unique_ptr<NcursesConsole> Open(std::string* error);
  ~NcursesConsole() override;
  NcursesConsole(const NcursesConsole&) = delete;
  NcursesConsole& operator=(const NcursesConsole&) = delete;

  // Ends the terminal session now (also done by the destructor).
  void Close();

  void WriteCell(int row, int column, Cell cell) override;
  void WriteCells(int row, int column, Cell cell, int count) override;
  void MoveCursor(int row, int column) override;
  void CursorPosition(int* row, int* column) const override;
  void SetCursorShape(int firstLine, int lastLine) override;
  void Flush() override;
  bool KeyWaiting() override;
  std::uint8_t ReadKeyByte() override;
  void WaitForInput() override;
  int ResetMouse() override;
  void ShowPointer() override {}
  void HidePointer() override {}
  void MovePointer(int, int) override {}
  ButtonReleases TakeButtonReleases(int button) override;
  void SoundOn(int timerDivisor) override;
  void SoundOff() override {}
  void WaitTicks(int ticks) override;

 private:
  struct State;
  NcursesConsole();
  std::unique_ptr<State> state_;
};

}  // namespace kpx::textui
