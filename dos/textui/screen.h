// The screen and keyboard layer: the 80 x 25 screen, the cursor, the current
// colours, keys and the optional mouse, the speaker, the message line on row
// 25, and boxes and lines.  Everything above it draws and reads only through
// these functions.  Positions are 1-based; characters are code page 437
// bytes; colours are PC text attributes.
//
// The layer keeps library-wide state, as the program it serves expects, and
// reaches its device through the console handed to UseConsole.
#pragma once

#include <cstdint>
#include <string_view>

#include "dos/textui/console.h"
#include "dos/textui/key_codes.h"

namespace kpx::textui {

// Selects the device and puts every setting of this layer back to its
// start-up value: colours 7 on 0 with attribute 0x07, the colour settings
// below, no mouse, no pending click, an empty save slot.  Until it is called
// the layer draws on a private in-memory console.
void UseConsole(Console& console);

// Colour settings (foreground 0..15, background 0..7).
struct ColorPair {
  std::uint8_t foreground;
  std::uint8_t background;
};
extern ColorPair NormalColors;       // 7 on 0: clearing, page text, labels, the menu bar
extern ColorPair FieldColors;        // 7 on 0: shown values and their editors
extern std::uint8_t LabelHighlight;  // 15, on the background of NormalColors
extern ColorPair HelpColors;         // 0 on 7: help line, menu help, ShowMessage
extern ColorPair MessageColors;      // 0 on 7: ShowMessageWait

// The row of the message and help line.
inline constexpr int MessageRow = 25;

// Colours.  The attribute is what every character is written with.
void SetColors(int foreground, int background);  // masks to 4 and 3 bits
inline void SetColors(ColorPair colors) {
  SetColors(colors.foreground, colors.background);
}
void UseReverse();  // attribute = foreground * 16 + background (8 bits)
void UseNormal();   // attribute = background * 16 + foreground
void SaveColors();  // one slot, not a stack
void RestoreColors();
ColorPair CurrentColors();
std::uint8_t CurrentAttribute();

// Cursor.  SetCursor clamps to rows 1..25 and columns 1..80.  The shapes
// in use are (6, 7), the underline, and (0, 7), a full block.
void SetCursor(int row, int column);
ScreenPosition GetCursor();
void SetCursorShape(int firstLine, int lastLine);

// Output.  PutChars writes count copies from the cursor on (wrapping to the
// following rows, dropping what falls past row 25) and leaves the cursor
// where it was.  PutString writes one character per column from the cursor
// and leaves the cursor on the last character written; characters past
// column 80 all land in column 80.  A null text writes nothing.
void PutChars(std::uint8_t character, int count);
void PutCharAt(std::uint8_t character, int row, int column);
void PutString(const char* text);
void PutString(std::string_view text);
void PutStringAt(const char* text, int row, int column);
void PutStringAt(std::string_view text, int row, int column);
void ClearToEnd();   // 81 - column spaces from the cursor, current attribute
void ClearScreen();  // all cells in NormalColors; cursor at 1, 1
void ClearWindow(int top, int left, int bottom, int right);  // in NormalColors

// Input.  Waits for a key or a mouse-button release.  An ordinary key gives
// its character code, an extended key its scan code * 256; a left release
// gives the left-click key and leaves a pending click on its cell.
KeyCode GetKey();

// Mouse.  MouseInit detects the mouse and stores the click keys; it returns
// the number of buttons, 0 when there is none (every mouse operation is then
// skipped).  Conversions use 8 pixels per cell.
int MouseInit(int cellSize, KeyCode leftKey, KeyCode middleKey, KeyCode rightKey);
void MouseShutdown();
void MouseShow();
void MouseHide();
void MouseMoveTo(int row, int column);
int MouseButtons();  // 0 when no mouse is present

// The pending click: the cell of the last left-button release seen by
// GetKey, kept until a consumer takes it.
bool ClickPending();
ScreenPosition PendingClick();  // meaningful only while ClickPending()
void ClearPendingClick();

// Speaker and time.
void Tone(int frequency, double seconds);      // 1190000 / frequency divisor, then Delay
void Delay(double seconds);                    // seconds * 182 / 10 + 1 ticks
inline constexpr int kRejectFrequency = 1200;  // a key not accepted, a page limit, F1
inline constexpr double kRejectSeconds = 0.1;
inline constexpr int kRefuseFrequency = 440;  // a check routine refused a value
inline constexpr double kRefuseSeconds = 0.25;

// Boxes and lines in the current colours.  Box kind -2 is single-line, any
// other kind double-line; a box under 3 x 3 cells is not drawn; a title is
// written centred on the top edge only when it fits between the corners.
// Line kinds: -4 single and -5 double horizontal on row1; -6 single and -7
// double vertical in column1.
inline constexpr int kSingleBox = -2;
inline constexpr int kDoubleBox = -3;
inline constexpr int kSingleHorizontal = -4;
inline constexpr int kDoubleHorizontal = -5;
inline constexpr int kSingleVertical = -6;
inline constexpr int kDoubleVertical = -7;
void DrawBox(int kind, const char* title, int row1, int column1, int row2, int column2);
void DrawLine(int kind, int row1, int column1, int row2, int column2);

// The message line.  ShowMessageWait shows the text centred on MessageRow in
// MessageColors, waits for any key or click (a left click leaves its pending
// click), then blanks the row grey on black.  ShowMessage shows it in
// HelpColors and returns at once.  Both leave the colours as they found them.
void ShowMessageWait(const char* text);
void ShowMessage(const char* text);

// Code page 437 marks the library draws.
inline constexpr std::uint8_t kCheckMark = 251;
inline constexpr std::uint8_t kRadioMark = 15;

}  // namespace kpx::textui
