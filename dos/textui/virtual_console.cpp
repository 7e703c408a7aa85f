/*
 * Stands in for a real screen, keyboard, mouse and speaker by keeping their state in memory. Input
 * starts as a queue of scripted items; KeyWaiting and WaitForInput move them on through Deliver,
 * one at a time, into key bytes or button releases, which ReadKeyByte and TakeButtonReleases then
 * hand out. A flag for a fresh release holds back the next item until a wait has ended. Output
 * goes into the cell array and the log, which tests read back.
 */
#include "dos/textui/virtual_console.h"

#include "dos/textui/cp437.h"
#include "dos/textui/terminal_rows.h"

namespace kpx::textui {

VirtualConsole::VirtualConsole(int mouseButtons, int terminalRows)
    : mouseButtons_(mouseButtons), terminalRows_(terminalRows) {}

void VirtualConsole::PushKey(KeyCode key) {
  script_.push_back({true, key, 0, 0, 0});
}

void VirtualConsole::PushKeys(const std::vector<KeyCode>& keys) {
  for (const KeyCode key : keys) PushKey(key);
}

// The cast keeps bytes from 0x80 up within 128 to 255, below the 256 from which Deliver makes an
// extended key.
void VirtualConsole::PushText(const std::string& text) {
  for (const char c : text) PushKey(static_cast<std::uint8_t>(c));
}

void VirtualConsole::PushRelease(int button, int x, int y) {
  script_.push_back({false, 0, button, x, y});
}

// Key bytes delivered but not yet read still count as script; releases not yet taken do not.
bool VirtualConsole::ScriptEmpty() const {
  return script_.empty() && keyBytes_.empty();
}

// Rows and columns count from 1 and must lie on the screen.
Cell VirtualConsole::At(int row, int column) const {
  return cells_[row - 1][column - 1];
}

std::string VirtualConsole::RowBytes(int row) const {
  return Span(row, 1, kScreenColumns);
}

std::string VirtualConsole::Span(int row, int first, int last) const {
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    bytes += static_cast<char>(CharAt(row, column));
  }
  return bytes;
}

namespace {

std::string RowText(const VirtualConsole& console, int row) {
  // NUL cells are cut like spaces, so a row never written to comes out as a bare line break.
  int end = kScreenColumns;
  while (end > 0 && (console.CharAt(row, end) == ' ' || console.CharAt(row, end) == 0)) --end;
  std::string text;
  for (int column = 1; column <= end; ++column) text += Cp437ToUtf8(console.CharAt(row, column));
  return text + '\n';
}

}  // namespace

std::string VirtualConsole::ScreenText() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += RowText(*this, row);
  return text;
}

std::string VirtualConsole::ShownText() const {
  std::string text;
  for (int line = 1; line <= terminalRows_; ++line) {
    const int row = ScreenRowOf(line, terminalRows_);
    text += row != 0 ? RowText(*this, row) : "\n";
  }
  return text;
}

void VirtualConsole::WriteCell(int row, int column, Cell cell) {
  // Cells off the screen are dropped before the count goes up.
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return;
  cells_[row - 1][column - 1] = cell;
  ++cellWrites_;
}

void VirtualConsole::MoveCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void VirtualConsole::CursorPosition(int* row, int* column) const {
  *row = cursorRow_;
  *column = cursorColumn_;
}

void VirtualConsole::SetCursorShape(int firstLine, int /*lastLine*/) {
  cursorFirst_ = firstLine;
}

bool VirtualConsole::Deliver() {
  if (script_.empty()) return false;
  const ScriptItem item = script_.front();
  script_.pop_front();
  if (item.isKey) {
    // An extended key carries its scan code in the high byte: 0x3B00 is queued as 0, then 0x3B.
    if (item.key >= 256) {
      keyBytes_.push_back(0);
      keyBytes_.push_back(static_cast<std::uint8_t>(item.key >> 8));
    } else {
      keyBytes_.push_back(static_cast<std::uint8_t>(item.key));
    }
  } else {
    // Set even when no button is recorded, so a release still ends a wait with no mouse present.
    releaseFresh_ = true;
    if (item.button >= 0 && item.button < 3 && mouseButtons_ > 0) {
      ButtonReleases& r = releases_[item.button];
      ++r.count;
      r.x = item.x;
      // A position off the terminal is passed on as given, for the tests of
      // what the library makes of one.
      const int row = ScreenRowOf(item.y / 8 + 1, terminalRows_);
      r.y = row != 0 ? (row - 1) * 8 + item.y % 8 : item.y;
    }
  }
  return true;
}

bool VirtualConsole::KeyWaiting() {
  if (keyBytes_.empty() && !releaseFresh_) Deliver();
  return !keyBytes_.empty();
}

std::uint8_t VirtualConsole::ReadKeyByte() {
  // Nothing is delivered here, so a key must have arrived through KeyWaiting or WaitForInput
  // first.
  if (keyBytes_.empty()) throw ScriptExhausted();
  const std::uint8_t byte = keyBytes_.front();
  keyBytes_.pop_front();
  return byte;
}

// A release delivered since the last wait ends the wait, so the library
// looks at it; otherwise the next scripted item arrives.
void VirtualConsole::WaitForInput() {
  if (!keyBytes_.empty() || releaseFresh_) {
    releaseFresh_ = false;
    return;
  }
  if (!Deliver()) throw ScriptExhausted();
  // This wait has already ended for the release; left set, the flag would end the next wait with
  // nothing new.
  releaseFresh_ = false;
}

int VirtualConsole::ResetMouse() {
  for (ButtonReleases& r : releases_) r = ButtonReleases{};
  return mouseButtons_;
}

void VirtualConsole::MovePointer(int x, int y) {
  log_.push_back("pointer " + std::to_string(x) + " " + std::to_string(y));
}

// Releases arrive only through KeyWaiting and WaitForInput, so the
// scripted ones come one per pass of the library's input loop.
ButtonReleases VirtualConsole::TakeButtonReleases(int button) {
  if (button < 0 || button >= 3) return {};
  const ButtonReleases taken = releases_[button];
  releases_[button] = ButtonReleases{};
  return taken;
}

void VirtualConsole::SoundOn(int timerDivisor) {
  log_.push_back("tone " + std::to_string(timerDivisor));
}

void VirtualConsole::SoundOff() {
  log_.push_back("quiet");
}

void VirtualConsole::WaitTicks(int ticks) {
  // Only logged, so tests do not spend the time.
  log_.push_back("wait " + std::to_string(ticks));
}

}  // namespace kpx::textui
