/*
 * Runs a one-row menu as a loop that repaints the bar and the highlighted item's help, waits for a
 * key or click, and turns it into a new selection, a choice or an escape. Painting and hit-testing
 * share one layout, a blank on each side of every name, so a change to one must be matched in the
 * other. The help row setting is shared by all menus and lasts between calls.
 */
#include "dos/textui/menu_bar.h"

#include <cctype>
#include <cstring>

#include "dos/textui/screen.h"

namespace kpx::textui {
namespace {

bool gHelpBelowMenu = true;

// Stops at the first null or empty text, help texts included, so an empty help text cuts the menu
// off there. An unpaired last name is dropped: 5 pointers give 2 items.
int CountItems(MenuTable table) {
  int pointers = 0;
  while (table[pointers] && table[pointers][0] != '\0') ++pointers;
  return pointers / 2;
}

const char* Name(MenuTable table, int item) {
  return table[2 * item];
}
const char* Help(MenuTable table, int item) {
  return table[2 * item + 1];
}

int FoldToLower(int c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Continues a line one column right of where PutString left the cursor.
void PutNext(const char* text) {
  const ScreenPosition at = GetCursor();
  PutStringAt(text, at.row, at.column + 1);
}

void DrawBar(MenuTable table, int items, int selected, int row) {
  SetColors(NormalColors);
  SetCursor(row, 1);
  ClearToEnd();
  SetCursor(row, 1);
  // The first piece goes where the cursor stands, every later one just right
  // of the last character written.
  bool first = true;
  for (int item = 0; item < items; ++item) {
    if (item == selected) {
      UseReverse();
    } else {
      UseNormal();
    }
    if (first) {
      PutString(" ");
      first = false;
    } else {
      PutNext(" ");
    }
    PutNext(Name(table, item));
    PutNext(" ");
  }
}

void DrawHelp(MenuTable table, int selected, int row) {
  SetColors(HelpColors);
  const int helpRow = gHelpBelowMenu ? row + 1 : MessageRow;
  SetCursor(helpRow, 1);
  ClearToEnd();
  PutStringAt(Help(table, selected), helpRow, 2);
}

// The item whose name holds the clicked cell, or -1.
int ItemAt(MenuTable table, int items, int row, ScreenPosition click) {
  if (click.row != row) return -1;
  // `start` is the column of the blank before a name. With "File" and "Edit", File covers columns
  // 2 to 5, then start becomes 1 + 4 + 2 = 7 and Edit covers 8 to 11.
  int start = 1;
  for (int item = 0; item < items; ++item) {
    const int length = static_cast<int>(std::strlen(Name(table, item)));
    if (click.column > start && click.column <= start + length) return item;
    start += length + 2;
  }
  return -1;
}

}  // namespace

void HelpBelowMenu(std::int16_t below) {
  gHelpBelowMenu = below != 0;
}

int MenuBar(MenuTable table, int start, int row) {
  const int items = CountItems(table);
  if (items == 0) return kMenuEscaped;  // nothing to choose from
  int selected = start >= 0 && start < items ? start : 0;
  bool chosen = false;
  while (!chosen && selected != kMenuEscaped) {
    DrawBar(table, items, selected, row);
    DrawHelp(table, selected, row);
    KeyCode key = GetKey();
    if (ClickPending()) {
      const ScreenPosition click = PendingClick();
      ClearPendingClick();
      const int hit = ItemAt(table, items, row, click);
      if (hit >= 0) {
        selected = hit;
      } else {
        key = kKeyNothing;
      }
    }
    if (key == kKeyEnter) {
      chosen = true;
    } else if (key == kKeyEsc) {
      selected = kMenuEscaped;
    } else if (key == kKeySpace || key == kKeyRight) {
      ++selected;
    } else if (key == kKeyLeft) {
      --selected;
    } else if (key != kKeyNothing && !IsExtendedKey(key)) {
      for (int item = 0; item < items; ++item) {
        // Unsigned, so that a letter above 127 compares equal to its key code instead of turning
        // negative. The first matching item wins.
        const auto letter = static_cast<unsigned char>(Name(table, item)[0]);
        if (FoldToLower(letter) == FoldToLower(key)) {
          selected = item;
          chosen = true;
          break;
        }
      }
    }
    // Wraps at both ends: with 4 items, -1 becomes 3 and 4 becomes 0. Escape must skip this, or -2
    // would become item 2.
    if (selected != kMenuEscaped) selected = (selected + items) % items;
  }
  SetColors(NormalColors);
  SetCursor(row, 1);
  ClearToEnd();
  SetColors(HelpColors.background, HelpColors.foreground);
  SetCursor(MessageRow, 1);
  ClearToEnd();
  SetColors(NormalColors);
  return selected;
}

}  // namespace kpx::textui
