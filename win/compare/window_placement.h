// Where the Differences window opens, as a pure function of the screen and
// the main window, so it can be tried against any screen.  The rule: beside
// or below the main window (right, below, left, above, the first that shows
// the most of the wanted size) when the screen has room there for at least
// the smallest usable window, covering nothing of the main window; else the
// smallest usable window where it covers least of the main window's pages,
// and of those places the one that covers least of the rest of the main
// window (its menu bar and tool bar).
#pragma once

#include <QRect>
#include <QSize>

namespace kpx::desktop {

struct PlacementInput {
  QRect screen;     // the screen's available area
  QRect mainFrame;  // the main window with its frame
  QRect pages;      // the main window's pages, in screen coordinates
  QSize wanted;     // the window, frame included, with every column showing whole
  QSize smallest;   // the smallest usable window, frame included
  // The height a window narrower than wanted needs on top (for the line
  // that shows the current row whole), where the room has it.
  int narrowExtra = 0;
};

// The frame rectangle the window gets: inside the screen, never larger than
// wanted, never smaller than smallest (unless the screen is).
QRect PlaceDifferencesWindow(const PlacementInput& in);

}  // namespace kpx::desktop
