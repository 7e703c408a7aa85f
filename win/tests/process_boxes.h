// The boxes of a process page's column as the tests reach them: by their
// object names, each with the record element behind it.
#pragma once

#include <QWidget>
#include <vector>

#include "record/process_grid.h"
#include "win/pages/process_page.h"

namespace kpx::desktop {

enum class Page { CutScribe, Point };

// The boxes of column j (1-based) of `page`, the page's tab widget, top to
// bottom; a box missing from the page is a null `box`.
inline std::vector<ProcessBox> ProcessColumnBoxes(const QWidget& tab, Page page, int column) {
  const ProcessPageLayout& layout = page == Page::CutScribe ? kCutScribePage : kPointProcessPage;
  const kpx::ProcessSlot slot = layout.firstSlot + column - 1;
  std::vector<ProcessBox> boxes;
  for (const ProcessRowLayout& row : layout.rows)
    for (int box = 1; box <= kpx::BoxesIn(row.row); ++box)
      if (const auto offset = kpx::GridBoxOffset(row.row, box - 1, slot))
        boxes.push_back(
            {tab.findChild<LimitedEdit*>(ProcessBoxName(row, column, box)), *offset, row.row});
  return boxes;
}

}  // namespace kpx::desktop
