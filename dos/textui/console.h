// The console: the one device interface the text-mode library draws and reads
// through.  It stands where a PC has its video BIOS, keyboard BIOS, mouse
// driver, timer tick and speaker, and offers only what those give: cells of a
// code page 437 byte and a PC attribute, a cursor and its shape, waiting
// keystrokes as bytes, mouse-button release data in pixels, the speaker and a
// tick wait.  Every rule of the library (clamping, colours, key codes, click
// mapping, tone and delay arithmetic) sits above this interface, so each
// backend only moves bytes.
#pragma once

#include <cstdint>

namespace kpx::textui {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One character cell: a code page 437 byte and a PC text attribute
// (background * 16 + foreground).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct ScreenPosition {
  int row;
  int column;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

// The release data of one mouse button since the last time it was taken,
// as a driver reports it: the count and the pixel position of the last one.
struct ButtonReleases {
  int count = 0;
  int x = 0;
  int y = 0;
};

// Mouse buttons in the driver's numbering.
inline constexpr int kLeftButton = 0;
inline constexpr int kRightButton = 1;
inline constexpr int kMiddleButton = 2;

class Console {
 public:
  virtual ~Console() = default;

  // Screen.  Positions are 1-based, rows 1..25 and columns 1..80; callers
  // pass only positions inside the screen.
  virtual void WriteCell(int row, int column, Cell cell) = 0;
  // count copies of one cell from (row, column) on, running on into the
  // following rows, as the video BIOS writes a character and attribute
  // repeatedly; the run stays inside the screen.  A backend may do it in
  // one go; by default it is WriteCell cell by cell.
  virtual void WriteCells(int row, int column, Cell cell, int count) {
    for (int index = (row - 1) * kScreenColumns + (column - 1); count > 0; --count, ++index)
      WriteCell(index / kScreenColumns + 1, index % kScreenColumns + 1, cell);
  }
  virtual void MoveCursor(int row, int column) = 0;
  virtual void CursorPosition(int* row, int* column) const = 0;
  // Scan lines of the cursor: (6, 7) underline, (0, 7) full block.
  virtual void SetCursorShape(int firstLine, int lastLine) = 0;
  // Makes everything written so far visible.  Backends also flush on their
  // own before they wait for input or time.
  virtual void Flush() = 0;

  // Keyboard, byte-wise as DOS delivers it: an extended key is a 0 byte
  // followed by its scan code.
  virtual bool KeyWaiting() = 0;
  // The next waiting byte; only called when KeyWaiting() said yes.
  virtual std::uint8_t ReadKeyByte() = 0;
  // Blocks until a key byte or a mouse-button release is waiting, so the
  // library's input loop need not spin.
  virtual void WaitForInput() = 0;

  // Mouse.  ResetMouse answers the number of buttons, 0 when there is no
  // mouse.  Show and hide nest: the pointer shows while shows outnumber hides.
  virtual int ResetMouse() = 0;
  virtual void ShowPointer() = 0;
  virtual void HidePointer() = 0;
  virtual void MovePointer(int x, int y) = 0;
  // Takes (and resets) the release data of one button.
  virtual ButtonReleases TakeButtonReleases(int button) = 0;

  // Speaker and timer.  The timer runs at 18.2 ticks a second.
  virtual void SoundOn(int timerDivisor) = 0;
  virtual void SoundOff() = 0;
  virtual void WaitTicks(int ticks) = 0;
};

}  // namespace kpx::textui
