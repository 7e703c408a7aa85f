// An in-memory 80 x 25 console for tests: the cells, the cursor and the
// first line of its shape, a script of keys and mouse-button releases, and a
// log of the speaker and of waits.  Tests read any cell or the whole screen
// as text, and what a terminal of 25 or 24 rows shows of it.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/textui/console.h"
#include "dos/textui/key_codes.h"

namespace kpx::textui {

// Thrown when the library waits for input after the script has run out, so
// a test that expects fewer keys fails instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the scripted input has run out") {}
};

class VirtualConsole : public Console {
 public:
  // buttons: what ResetMouse answers (0: no mouse driver); terminalRows:
  // the rows of the terminal it stands for (see terminal_rows.h).
  explicit VirtualConsole(int mouseButtons = 3, int terminalRows = kScreenRows);

  // Script.  Keys go in as KeyCodes (an extended key becomes 0 + scan
  // code); a release gives the button and the pixel position the driver
  // would report on the terminal, which the console turns into one on the
  // screen as the terminal's console does.  Each item is delivered when the one before it is used
  // up.
  void PushKey(KeyCode key);
  void PushKeys(const std::vector<KeyCode>& keys);
  void PushText(const std::string& text);  // one key per byte
  void PushRelease(int button, int x, int y);
  bool ScriptEmpty() const;

  // Screen.
  Cell At(int row, int column) const;
  std::uint8_t CharAt(int row, int column) const { return At(row, column).character; }
  std::uint8_t AttributeAt(int row, int column) const { return At(row, column).attribute; }
  // The 80 raw code page 437 bytes of a row.
  std::string RowBytes(int row) const;
  // Columns first..last of a row as raw bytes.
  std::string Span(int row, int first, int last) const;
  // The whole screen, one line per row, glyphs in UTF-8, trailing spaces cut.
  std::string ScreenText() const;
  // What the terminal shows, as ScreenText does it: one line per terminal row.
  std::string ShownText() const;
  ScreenPosition Cursor() const { return {cursorRow_, cursorColumn_}; }
  int CursorFirstLine() const { return cursorFirst_; }
  int PointerLevel() const { return pointerLevel_; }  // shows minus hides
  // Number of WriteCell calls so far.
  long CellWrites() const { return cellWrites_; }

  // Speaker and timer log, in order: "tone <divisor>", "wait <ticks>",
  // "quiet".  Pointer moves are logged as "pointer <x> <y>".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // Console.
  void WriteCell(int row, int column, Cell cell) override;
  void MoveCursor(int row, int column) override;
  void CursorPosition(int* row, int* column) const override;
  void SetCursorShape(int firstLine, int lastLine) override;
  void Flush() override {}
  bool KeyWaiting() override;
  std::uint8_t ReadKeyByte() override;
  void WaitForInput() override;
  int ResetMouse() override;
  void ShowPointer() override { ++pointerLevel_; }
  void HidePointer() override { --pointerLevel_; }
  void MovePointer(int x, int y) override;
  ButtonReleases TakeButtonReleases(int button) override;
  void SoundOn(int timerDivisor) override;
  void SoundOff() override;
  void WaitTicks(int ticks) override;

 private:
  struct ScriptItem {
    bool isKey;
    KeyCode key;
    int button;
    int x;
    int y;
  };
  // Moves the next scripted item into the waiting keys or the release
  // data; false when the script is used up.
  bool Deliver();

  Cell cells_[kScreenRows][kScreenColumns];
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int cursorFirst_ = 6;
  int pointerLevel_ = 0;
  long cellWrites_ = 0;
  int mouseButtons_;
  int terminalRows_;
  std::deque<ScriptItem> script_;
  std::deque<std::uint8_t> keyBytes_;
  ButtonReleases releases_[3];
  bool releaseFresh_ = false;
  std::vector<std::string> log_;
};

}  // namespace kpx::textui
