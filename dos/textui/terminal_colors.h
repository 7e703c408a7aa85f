// How a PC text attribute looks on a curses terminal: its colour pair and
// video attributes for what the terminal can show.  Pure arithmetic: the
// console makes the pairs.
#pragma once

#include <cstdint>

namespace kpx::textui {

// 16 foregrounds on 8 backgrounds, 8 colours (bold for the bright
// foregrounds), or none (reverse and bold only).
enum class ColorDepth { Monochrome, Eight, Sixteen };

// The depth of a terminal with this many colours and colour pairs.
ColorDepth DepthOf(int colors, int colorPairs);

struct TerminalLook {
  // Sixteen: bg * 16 + fg + 1.  Eight: bg * 8 + (7 - fg), so that pair 0,
  // the terminal's default grey on black, is one of the 64.  Monochrome: 0.
  int pair = 0;
  short foreground = 0;  // the pair's curses colours (Sixteen: bright ones + 8)
  short background = 0;
  bool bold = false;
  bool reverse = false;
};

// The look of a PC attribute at that depth.  The blink bit (7) is not shown.
TerminalLook LookOf(std::uint8_t attribute, ColorDepth depth);

}  // namespace kpx::textui
