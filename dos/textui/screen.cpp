// The screen and keyboard layer over the current console.
#include "dos/textui/screen.h"

#include <algorithm>
#include <cstring>

#include "dos/textui/virtual_console.h"

namespace kpx::textui {

ColorPair NormalColors{7, 0};
ColorPair FieldColors{7, 0};
std::uint8_t LabelHighlight = 15;
ColorPair HelpColors{0, 7};
ColorPair MessageColors{0, 7};

namespace {

// All conversions between pixels and cells use 8 pixels a cell, whatever
// cell size MouseInit was given.
constexpr int kPixelsPerCell = 8;
constexpr double kTimerDivisorClock = 1190000.0;

struct ColorState {
  int foreground = 7;
  int background = 0;
  std::uint8_t attribute = 0x07;
  ColorPair saved{7, 0};
};

struct MouseState {
  int buttons = 0;
  int cellSize = kPixelsPerCell;
  KeyCode leftKey = 0;
  KeyCode middleKey = 0;
  KeyCode rightKey = 0;
  bool clickPending = false;
  ScreenPosition click{1, 1};
};

VirtualConsole& FallbackConsole() {
  // Made on first use and kept: a program with a console of its own never
  // makes it, and its four kilobytes stay out of the pages of the library's
  // small variables.
  static VirtualConsole* const console = new VirtualConsole(0);
  return *console;
}

Console* gConsole = nullptr;
ColorState gColors;
MouseState gMouse;

Console& Device() {
  return gConsole ? *gConsole : FallbackConsole();
}

void ResetColorSettings() {
  NormalColors = {7, 0};
  FieldColors = {7, 0};
  LabelHighlight = 15;
  HelpColors = {0, 7};
  MessageColors = {0, 7};
}

// Keeps the pointer off the cells while the layer writes them.
class PointerHidden {
 public:
  PointerHidden() { MouseHide(); }
  ~PointerHidden() { MouseShow(); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};

int Clamp(int value, int low, int high) {
  return std::min(std::max(value, low), high);
}

// The text centred on MessageRow as both message calls place it.
void PutMessageText(const char* text) {
  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  PutStringAt(text, MessageRow, (kScreenColumns - length) / 2);
}

}  // namespace

void UseConsole(Console& console) {
  gConsole = &console;
  gColors = ColorState{};
  gMouse = MouseState{};
  ResetColorSettings();
}

void SetColors(int foreground, int background) {
  gColors.foreground = foreground & 0x0F;
  gColors.background = background & 0x07;
  gColors.attribute = static_cast<std::uint8_t>(gColors.background * 16 + gColors.foreground);
}

void UseReverse() {
  gColors.attribute =
      static_cast<std::uint8_t>((gColors.foreground * 16 + gColors.background) & 0xFF);
}

void UseNormal() {
  gColors.attribute = static_cast<std::uint8_t>(gColors.background * 16 + gColors.foreground);
}

void SaveColors() {
  gColors.saved = {static_cast<std::uint8_t>(gColors.foreground),
                   static_cast<std::uint8_t>(gColors.background)};
}

void RestoreColors() {
  SetColors(gColors.saved);
}

ColorPair CurrentColors() {
  return {static_cast<std::uint8_t>(gColors.foreground),
          static_cast<std::uint8_t>(gColors.background)};
}

std::uint8_t CurrentAttribute() {
  return gColors.attribute;
}

void SetCursor(int row, int column) {
  PointerHidden hidden;
  Device().MoveCursor(Clamp(row, 1, kScreenRows), Clamp(column, 1, kScreenColumns));
}

ScreenPosition GetCursor() {
  ScreenPosition at{1, 1};
  Device().CursorPosition(&at.row, &at.column);
  return at;
}

void SetCursorShape(int firstLine, int lastLine) {
  PointerHidden hidden;
  Device().SetCursorShape(firstLine, lastLine);
}

void PutChars(std::uint8_t character, int count) {
  PointerHidden hidden;
  const ScreenPosition at = GetCursor();
  // Like the video BIOS, the copies run on into the following rows; what
  // would fall past the last cell of the screen is dropped.
  const int first = (at.row - 1) * kScreenColumns + (at.column - 1);
  const int last = std::min(first + count, kScreenRows * kScreenColumns);
  if (last > first)
    Device().WriteCells(at.row, at.column, Cell{character, gColors.attribute}, last - first);
}

void PutCharAt(std::uint8_t character, int row, int column) {
  PointerHidden hidden;
  SetCursor(row, column);
  PutChars(character, 1);
}

void PutString(std::string_view text) {
  if (text.empty()) return;
  PointerHidden hidden;
  const ScreenPosition at = GetCursor();
  Console& device = Device();
  // Each character where SetCursor would put it, so a text running past the
  // last column keeps overwriting that column; the cursor ends on the last.
  int column = at.column;
  for (const char c : text) {
    device.WriteCell(at.row, Clamp(column, 1, kScreenColumns),
                     Cell{static_cast<std::uint8_t>(c), gColors.attribute});
    ++column;
  }
  device.MoveCursor(at.row, Clamp(column - 1, 1, kScreenColumns));
}

void PutString(const char* text) {
  if (text) PutString(std::string_view(text));
}

void PutStringAt(const char* text, int row, int column) {
  SetCursor(row, column);
  PutString(text);
}

void PutStringAt(std::string_view text, int row, int column) {
  SetCursor(row, column);
  PutString(text);
}

void ClearToEnd() {
  PointerHidden hidden;
  PutChars(' ', kScreenColumns + 1 - GetCursor().column);
}

void ClearScreen() {
  PointerHidden hidden;
  SaveColors();
  SetColors(NormalColors);
  SetCursor(1, 1);
  PutChars(' ', kScreenRows * kScreenColumns);
  RestoreColors();
}

void ClearWindow(int top, int left, int bottom, int right) {
  PointerHidden hidden;
  SaveColors();
  SetColors(NormalColors);
  // The BIOS blank-window call takes the corners as given; cells outside the
  // screen do not exist and are skipped.
  const Cell blank{' ', gColors.attribute};
  const int first = std::max(left, 1);
  const int width = std::min(right, kScreenColumns) - first + 1;
  for (int row = std::max(top, 1); width > 0 && row <= std::min(bottom, kScreenRows); ++row) {
    Device().WriteCells(row, first, blank, width);
  }
  RestoreColors();
}

KeyCode GetKey() {
  Console& device = Device();
  for (;;) {
    if (gMouse.buttons > 0) {
      const ButtonReleases left = device.TakeButtonReleases(kLeftButton);
      const ButtonReleases right = device.TakeButtonReleases(kRightButton);
      const ButtonReleases middle = device.TakeButtonReleases(kMiddleButton);
      if (left.count > 0) {
        gMouse.clickPending = true;
        gMouse.click = {left.y / kPixelsPerCell + 1, left.x / kPixelsPerCell + 1};
        return gMouse.leftKey;
      }
      if (middle.count > 0) return gMouse.middleKey;
      if (right.count > 0) return gMouse.rightKey;
    }
    if (!device.KeyWaiting()) {
      device.WaitForInput();
      continue;
    }
    const std::uint8_t first = device.ReadKeyByte();
    if (first != 0) return first;
    // An extended key: its scan code follows the 0.
    while (!device.KeyWaiting()) device.WaitForInput();
    return static_cast<KeyCode>(device.ReadKeyByte() * 256);
  }
}

int MouseInit(int cellSize, KeyCode leftKey, KeyCode middleKey, KeyCode rightKey) {
  gMouse.buttons = Device().ResetMouse();
  if (gMouse.buttons > 0) {
    gMouse.leftKey = leftKey;
    gMouse.middleKey = middleKey;
    gMouse.rightKey = rightKey;
    gMouse.cellSize = cellSize;
    MouseShow();
    MouseMoveTo(1, 1);
  }
  return gMouse.buttons;
}

void MouseShutdown() {
  MouseHide();
  Device().ResetMouse();
  gMouse.buttons = 0;
}

void MouseShow() {
  if (gMouse.buttons > 0) Device().ShowPointer();
}

void MouseHide() {
  if (gMouse.buttons > 0) Device().HidePointer();
}

void MouseMoveTo(int row, int column) {
  if (gMouse.buttons > 0) {
    Device().MovePointer((column - 1) * kPixelsPerCell, (row - 1) * kPixelsPerCell);
  }
}

int MouseButtons() {
  return gMouse.buttons;
}

bool ClickPending() {
  return gMouse.clickPending;
}

ScreenPosition PendingClick() {
  return gMouse.click;
}

void ClearPendingClick() {
  gMouse.clickPending = false;
}

void Tone(int frequency, double seconds) {
  // Divided from kTimerDivisorClock rather than the timer's 1193180 Hz: the
  // tones are the program's signals and keep the pitch operators know.
  const int divisor = frequency > 0 ? static_cast<int>(kTimerDivisorClock / frequency) : 0;
  Device().SoundOn(divisor & 0xFFFF);
  Delay(seconds);
  Device().SoundOff();
}

void Delay(double seconds) {
  // The tick counter is 16 bits wide.
  const double ticks = std::clamp(seconds * 182 / 10 + 1, 0.0, 65535.0);
  Device().WaitTicks(static_cast<int>(ticks));
}

void DrawBox(int kind, const char* title, int row1, int column1, int row2, int column2) {
  const int top = std::min(row1, row2);
  const int bottom = std::max(row1, row2);
  const int left = std::min(column1, column2);
  const int right = std::max(column1, column2);
  if (bottom - top < 2 || right - left < 2) return;

  struct Glyphs {
    std::uint8_t vertical, horizontal, topLeft, topRight, bottomLeft, bottomRight;
  };
  constexpr Glyphs kSingle{179, 196, 218, 191, 192, 217};
  constexpr Glyphs kDouble{186, 205, 201, 187, 200, 188};
  const Glyphs& g = kind == kSingleBox ? kSingle : kDouble;

  const int inner = right - left - 1;
  PutCharAt(g.topLeft, top, left);
  SetCursor(top, left + 1);
  PutChars(g.horizontal, inner);
  PutCharAt(g.topRight, top, right);
  for (int row = top + 1; row < bottom; ++row) {
    PutCharAt(g.vertical, row, left);
    PutCharAt(g.vertical, row, right);
  }
  PutCharAt(g.bottomLeft, bottom, left);
  SetCursor(bottom, left + 1);
  PutChars(g.horizontal, inner);
  PutCharAt(g.bottomRight, bottom, right);

  const int length = title ? static_cast<int>(std::strlen(title)) : 0;
  if (length > 0 && inner >= length) {
    PutStringAt(title, top, (left + right) / 2 - length / 2);
  }
}

void DrawLine(int kind, int row1, int column1, int row2, int column2) {
  switch (kind) {
    case kSingleHorizontal:
    case kDoubleHorizontal: {
      const std::uint8_t glyph = kind == kSingleHorizontal ? 196 : 205;
      // The columns as SetCursor clamps them; the cursor ends on the last.
      const int first = Clamp(std::min(column1, column2), 1, kScreenColumns);
      const int last = Clamp(std::max(column1, column2), 1, kScreenColumns);
      SetCursor(row1, first);
      PutChars(glyph, last - first + 1);
      SetCursor(row1, last);
      break;
    }
    case kSingleVertical:
    case kDoubleVertical: {
      const std::uint8_t glyph = kind == kSingleVertical ? 179 : 186;
      for (int row = std::min(row1, row2); row <= std::max(row1, row2); ++row) {
        PutCharAt(glyph, row, column1);
      }
      break;
    }
    default:
      break;
  }
}

void ShowMessageWait(const char* text) {
  SaveColors();
  SetColors(MessageColors);
  SetCursor(MessageRow, 1);
  ClearToEnd();
  PutMessageText(text);
  GetKey();
  SetColors(HelpColors.background, HelpColors.foreground);
  SetCursor(MessageRow, 1);
  ClearToEnd();
  RestoreColors();
}

void ShowMessage(const char* text) {
  SaveColors();
  SetColors(HelpColors);
  SetCursor(MessageRow, 1);
  ClearToEnd();
  PutMessageText(text);
  SetCursor(MessageRow, 1);
  RestoreColors();
}

}  // namespace kpx::textui
