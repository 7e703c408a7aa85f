// The horizontal menu bar.  A MenuTable is an array of text pointers taken
// in pairs (item name, help text) and ended by a pointer to an empty text;
// the first character of each name is its selection letter.
#pragma once

#include <cstdint>

namespace kpx::textui {

using MenuTable = const char* const*;

// Shows the menu on `row` with the help text of the highlighted item and
// returns the chosen item (0-based), or -2 after Esc.  A start item out of
// range starts on item 0.  On return the menu row and MessageRow are blank.
int MenuBar(MenuTable table, int start, int row);

// Where MenuBar shows help: non-zero on the row below the bar (the
// default), zero on MessageRow.
void HelpBelowMenu(std::int16_t below);

inline constexpr int kMenuEscaped = -2;

}  // namespace kpx::textui
