// Where the rows of the 80 x 25 screen show on a terminal.  A terminal of 25
// rows or more shows each row on its own row from the top.  One of 24 rows,
// the size most terminals open at, gives up the row just above the message
// line, which the program's screens leave free of text (a rule line at
// most), and shows the message line on its last row: every text still
// shows, in its own column.  A terminal with fewer rows, or fewer than 80
// columns, cannot show the screen.
#pragma once

#include "dos/textui/console.h"

namespace kpx::textui {

inline constexpr int kFewestTerminalRows = kScreenRows - 1;
inline constexpr int kRowGivenUp = kScreenRows - 1;

bool TerminalShowsScreen(int terminalRows, int terminalColumns);

// The 1-based terminal row that shows a screen row; 0 when it is not shown.
int TerminalRowOf(int screenRow, int terminalRows);

// The screen row a 1-based terminal row shows; 0 when it shows none.
int ScreenRowOf(int terminalRow, int terminalRows);

}  // namespace kpx::textui
