// The "Cutting/Scribing" page: columns 1 to 3 show cut processes 1 to 3
// (process slots 0-2), columns 4 and 5 scribe processes 1 and 2 (slots 3
// and 4).  Each column holds the process name, the On, Off and Off/Up
// sequences and the Offset On and Offset Off codes (three boxes each; scribe
// columns have no Off/Up row) and the Before and After process codes.
// Column 1 is always shown; the window shows and hides the others as
// processes are loaded, added and deleted.
#pragma once

#include <span>

#include "record/kpx_dcl.h"
#include "win/process_columns.h"

class QWidget;

namespace tunekpx {

// The page's rows, top to bottom.
std::span<const ProcessRowLayout> CutScribeLayout();

// Fill, Store and the box lists come with the grid.
class CutScribePage : public ProcessColumns {
 public:
  // Builds the boxes and labels on `page`: column 1 enabled with the
  // button-face background, columns 2 to 5 hidden and white.
  explicit CutScribePage(QWidget& page);

  // Column operations: j = 2..5 for Show and Hide.
  void ActivateCutColumn1();
  void ShowCutScribeColumn(int column);
  void HideCutScribeColumn(int column);
};

}  // namespace tunekpx
