// The two process pages of the main window, each described once as data:
// "Cutting/Scribing" (columns 1 to 3 cut processes 1 to 3, slots 0-2;
// columns 4 and 5 scribe processes 1 and 2, slots 3 and 4; scribe columns
// have no Off/Up row) and " Point Process Codes" (columns 1 to 5 point
// processes 1 to 5, slots 5-9).  Both are one ProcessPage built from its
// description; column 1 is always shown, and the window shows and hides
// the others as processes are loaded, added and deleted.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "record/kpx_dcl.h"
#include "win/pages/process_columns.h"

class QWidget;

namespace kpx::desktop {

// What column 1 of a page does, which the other columns do by being shown
// and hidden.
enum class FirstColumnRule {
  // Enabled with the button-face background until the first load activates
  // it (box background); never hidden (the cut processes, of which there is always one).
  ActivatedByLoad,
  // Disabled with the button-face background and empty while the page holds
  // no process; activated and deactivated instead of shown and hidden.
  ActiveWhileProcesses,
};

// The columns of one kind of process on a page.
struct KindColumns {
  std::string_view kind;  // "cut", as a screen reader names its processes
  int columns;
};

struct ProcessPageLayout {
  std::span<const ProcessRowLayout> rows;  // top to bottom
  // The kinds of process the page holds, left to right.
  std::span<const KindColumns> kinds;
  kpx::ProcessSlot firstSlot;  // the slot column 1 shows
  FirstColumnRule firstColumn;
};

extern const ProcessPageLayout kCutScribePage;
extern const ProcessPageLayout kPointProcessPage;

// Fill, Store and the box lists come with the grid.
class ProcessPage : public ProcessColumns {
 public:
  // Builds the boxes and labels on `page`: column 1 with the button-face
  // background (disabled under ActiveWhileProcesses), columns 2 to 5 hidden
  // with the box background.
  ProcessPage(QWidget& page, const ProcessPageLayout& layout);

  // Which of the columns 1 to 5 (index 0 to 4) the coming load fills.
  using FilledColumns = std::array<bool, kProcessColumns>;

  // At every Open, before the load: hides and empties the columns 2 to 5
  // that the load leaves unfilled, after deactivating column 1 under
  // ActiveWhileProcesses when it is unfilled.  A column the load fills
  // keeps its boxes as they are: emptied first, every one of its texts
  // would become a change, and its page a repaint.  After the load the page
  // is as if every column had been reset.
  void Reset(const FilledColumns& filled);

  // A process's column as the load and the Add command show it: column 1
  // is activated (each box enabled, then the box background), column
  // j = 2..5 made visible box by box.
  void ShowProcessColumn(int column);
  // As the Delete command takes it away: every box of the column hidden,
  // then emptied; column 1 under ActiveWhileProcesses is deactivated
  // instead (all disabled, then all button-face, then all emptied).  A
  // focus in the column moves first to the nearest box of the page that
  // stays in use (to the page control's tabs when none does), where Qt
  // would pass it on along the tab chain, out of the page.
  void HideProcessColumn(int column);

 private:
  FirstColumnRule firstColumn_;
};

}  // namespace kpx::desktop
