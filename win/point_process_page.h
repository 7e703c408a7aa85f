// The " Point Process Codes" page: columns 1 to 5 show point processes 1 to
// 5 (process slots 5-9).  Each column holds the process name, four Activate
// sequence codes, three Offset On and three Offset Off codes, and the Before
// and After process codes.  Column 1 is always shown, enabled only while a
// point process exists; the window shows and hides the others.
#pragma once

#include <span>

#include "record/kpx_dcl.h"
#include "win/process_columns.h"

class QWidget;

namespace tunekpx {

// The page's rows, top to bottom.
std::span<const ProcessRowLayout> PointProcessLayout();

// Fill, Store and the box lists come with the grid.
class PointProcessPage : public ProcessColumns {
 public:
  // Builds the boxes and labels on `page`: column 1 disabled with the
  // button-face background, columns 2 to 5 hidden and white.
  explicit PointProcessPage(QWidget& page);

  // Column operations: j = 2..5 for Show and Hide.
  void ActivatePointColumn1();
  void DeactivatePointColumn1();
  void ShowPointColumn(int column);
  void HidePointColumn(int column);
};

}  // namespace tunekpx
