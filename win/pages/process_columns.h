// The grid of both process pages: five columns of one-line boxes, one
// column per process, each box one char[10] text of the record.  A page
// describes its rows as data (ProcessRowLayout); this class builds the boxes
// column by column in tab order, keeps them per column, and performs the
// column steps the pages' operations are made of.  ProcessPage
// (win/process_page.h) derives from it and adds the rule of column 1.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/process_grid.h"
#include "win/pages/page_layout.h"
#include "win/widgets/limited_edit.h"

class QWidget;

namespace kpx::desktop {

inline constexpr int kProcessColumns = 5;

// Column j (1-based) of either page: the formulas of the layout.
constexpr int ColumnLeft(int column) {
  return 112 + 104 * (column - 1);
}
inline constexpr int kProcessBoxWidth = 81;
inline constexpr int kProcessBoxStep = 20;  // between the boxes of one row
inline constexpr int kRowLabelLeft = 24;

// One row of a page: what it shows, where its first box sits, how its boxes
// are named, and the static text left of it (none for the name row).
// Box k (1-based) of column j is named prefix + j + suffix, followed by k
// when the row has more than one box: "EditR1C" 2 "B" 3 is EditR1C2B3.
struct ProcessRowLayout {
  kpx::GridRow row;
  int top;
  std::string_view prefix;
  std::string_view suffix;
  StaticText label;
};

// The object name of box k (1-based) of `row` in column j.
QString ProcessBoxName(const ProcessRowLayout& row, int column, int box);

// The process a column shows, as a screen reader names it: "cut" and 2
// for cut process 2.
struct ColumnProcess {
  std::string_view kind;
  int number;
};

// One box of the grid and the record element behind it.
struct ProcessBox {
  LimitedEdit* box;
  std::size_t offset;
  kpx::GridRow row;
};

// The background of a column's boxes: the button face while the column is
// not in use, the platform's box background (white in the classic look, the
// theme's own in a dark one) while it is, so the box's text, which takes
// the theme's text colour, always reads on it.
enum class BoxBackground { ButtonFace, Base };

class ProcessColumns {
 public:
  // The boxes of column j (1-based), top to bottom.
  std::span<ProcessBox const> Column(int column) const;

  // Every box of column j from the record element it shows, top to bottom.
  void FillColumn(int column, const kpx::ControllerRecord& record);

  // Every box into its element: first the name, Before and After boxes of
  // all columns, then the codes column by column, enabled, visible or not.
  void Store(kpx::ControllerRecord& record) const;

  std::vector<LimitedEdit*> EditBoxes() const;
  // The boxes that take Ctrl+Enter: all but the name boxes.
  std::vector<LimitedEdit*> CodeBoxes() const;

 protected:
  // Builds the boxes and row labels on `page`; column j shows process
  // slot firstSlot + j - 1, the process processes[j - 1], which names its
  // boxes for assistive tools.  Columns 2 to 5 start hidden, all
  // with the box background.
  ProcessColumns(QWidget& page, std::span<const ProcessRowLayout> rows, kpx::ProcessSlot firstSlot,
                 std::span<const ColumnProcess, kProcessColumns> processes);

  // The steps of the pages' column operations, each box in top-to-bottom order.
  void Show(int column);
  // Hides every box of the column, then empties them.
  void Hide(int column);
  // Each box: enable, then the background.
  void Enable(int column, BoxBackground background);
  // All boxes disabled, then all coloured, then all emptied.
  void DisableAndEmpty(int column, BoxBackground background);
  // When the focus is in the column, which is about to go out of use: moves
  // it to the box of the other columns in use nearest to the focused one,
  // or to the page control's tabs when there is none.
  void MoveFocusOutOf(int column);

 private:
  std::array<std::vector<ProcessBox>, kProcessColumns> columns_;
};

void SetBoxBackground(QWidget& box, BoxBackground background);

}  // namespace kpx::desktop
