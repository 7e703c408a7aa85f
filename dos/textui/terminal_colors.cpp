/*
 * Turns a PC attribute byte into curses colours and flags. DepthOf first sorts the terminal into a
 * depth, and LookOf then applies that depth's rules without calling curses.
 */
#include "dos/textui/terminal_colors.h"

#include <curses.h>

namespace kpx::textui {
namespace {

// PC colour numbers (black, blue, green, cyan, red, magenta, brown, grey)
// as curses colours.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

ColorDepth DepthOf(int colors, int colorPairs) {
  // Pair numbers run up to 7 * 16 + 15 + 1 = 128, and pair 0 counts too, so 129 pairs are needed.
  if (colors >= 16 && colorPairs > 128) return ColorDepth::Sixteen;
  if (colorPairs >= 64) return ColorDepth::Eight;
  return ColorDepth::Monochrome;
}

TerminalLook LookOf(std::uint8_t attribute, ColorDepth depth) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  TerminalLook look;
  switch (depth) {
    case ColorDepth::Sixteen:
      look.pair = bg * 16 + fg + 1;
      look.foreground = static_cast<short>(kCursesColor[fg & 7] + (fg & 8));
      look.background = kCursesColor[bg];
      break;
    case ColorDepth::Eight:
      look.pair = bg * 8 + (7 - (fg & 7));
      look.foreground = kCursesColor[fg & 7];
      look.background = kCursesColor[bg];
      look.bold = (fg & 8) != 0;
      break;
    case ColorDepth::Monochrome:
      // Without colour, 0x70 (7 > 0) shows reversed and 0x07 (0 > 7 fails) plain.
      look.reverse = bg > (fg & 7);
      look.bold = (fg & 8) != 0;
      break;
  }
  return look;
}

}  // namespace kpx::textui
