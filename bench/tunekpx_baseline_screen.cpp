// The baseline of the tune-kpx start-up benchmark: the least an ncurses
// program does to show tune-kpx's first screen (title box, menu bar with
// "Read" highlighted, the line on row 24 and the help text on row 25).
// It waits for one key and ends.
#include <curses.h>

#include <clocale>
#include <cstring>

namespace {

void Put(int row, int col, wchar_t glyph) {
  wchar_t text[2] = {glyph, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, A_NORMAL, 0, nullptr);
  mvadd_wch(row, col, &cell);
}

void PutText(int row, int col, const char* text) {
  mvaddstr(row, col, text);
}

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLACK);
  init_pair(2, COLOR_BLACK, COLOR_WHITE);
  attrset(COLOR_PAIR(1));

  Put(0, 0, L'\u250c');
  for (int c = 1; c < 79; ++c) Put(0, c, L'\u2500');
  Put(0, 79, L'\u2510');
  for (int r = 1; r < 21; ++r) {
    Put(r, 0, L'\u2502');
    Put(r, 79, L'\u2502');
  }
  Put(21, 0, L'\u2514');
  for (int c = 1; c < 79; ++c) Put(21, c, L'\u2500');
  Put(21, 79, L'\u2518');
  const char* title = " KPX File ";
  PutText(0, 40 - static_cast<int>(std::strlen(title)) / 2, title);
  for (int c = 0; c < 80; ++c) Put(23, c, L'\u2500');

  attrset(COLOR_PAIR(2));
  PutText(22, 0, " Read ");
  attrset(COLOR_PAIR(1));
  PutText(22, 6, " Change  Save  Quit ");
  attrset(COLOR_PAIR(2));
  move(24, 0);
  for (int c = 0; c < 80; ++c) addch(' ');
  PutText(24, 1, "Read a KPX File");
  attrset(COLOR_PAIR(1));
  refresh();
  getch();
  endwin();
  return 0;
}
