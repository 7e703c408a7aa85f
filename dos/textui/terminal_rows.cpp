/*
 * Converts row numbers between screen and terminal in both directions; the two conversions are
 * inverses for every row that shows, so they must change together.
 */
#include "dos/textui/terminal_rows.h"

namespace kpx::textui {
namespace {

// Also true below 24 rows, where the mappings can name rows the terminal lacks: TerminalRowOf(25,
// 20) gives 24.
bool GivesUpARow(int terminalRows) {
  return terminalRows < kScreenRows;
}

}  // namespace

bool TerminalShowsScreen(int terminalRows, int terminalColumns) {
  return terminalRows >= kFewestTerminalRows && terminalColumns >= kScreenColumns;
}

int TerminalRowOf(int screenRow, int terminalRows) {
  if (screenRow < 1 || screenRow > kScreenRows) return 0;
  if (!GivesUpARow(terminalRows) || screenRow < kRowGivenUp) return screenRow;
  return screenRow == kRowGivenUp ? 0 : screenRow - 1;
}

int ScreenRowOf(int terminalRow, int terminalRows) {
  if (terminalRow < 1) return 0;
  if (!GivesUpARow(terminalRows)) return terminalRow <= kScreenRows ? terminalRow : 0;
  if (terminalRow < kRowGivenUp) return terminalRow;
  // On 24 rows, terminal row 24 gives screen row 25, skipping hidden row 24.
  return terminalRow <= kScreenRows - 1 ? terminalRow + 1 : 0;
}

}  // namespace kpx::textui
