// The "Differences" window: a list of every difference between the open
// record and another, one row each with the page, the label as the page
// shows it, this record's value and the other's (and, against the saved
// file, whether the operator made the change or Save would), under a line
// that counts them and a note on an odd-sized other file.  A click on a
// column head sorts by it; Page sorts in the pages' reading order.
// When the window is too narrow for every column (beside the main window on
// a small screen), the current row is also shown whole, a line a column,
// under the list, so that its values read without scrolling sideways.
// Enter or a double click on a row asks to go to its box; Use Other Value
// (Alt+U) asks to take the other record's values of the selected rows; F6
// asks to go back to the pages.  Copy (Alt+P, or Ctrl+C in the list) puts
// the report on the clipboard as text, a line a row, tabs between the
// columns.  Esc, Close (Alt+C) and the close button close the window.
//
// The window is a window of its own, not kept above the main one, so
// either can be brought forward; it lends itself the main window's File
// commands, so their shortcuts work while it has the focus, and Alt+F
// opens that File menu.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "win/compare/difference_rows.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeView;

namespace kpx::desktop {

// "1 difference.", "3 differences." or "The records are the same."
QString DifferenceCountText(std::size_t count);

class DifferencesWindow : public QDialog {
  Q_OBJECT
 public:
  // `font`: the main window's, which a window of its own does not inherit.
  explicit DifferencesWindow(const QFont& font);
  ~DifferencesWindow() override;

  DifferenceRows& Rows() { return *rows_; }
  QTreeView& List() { return *list_; }

  // The text above the list: what was compared with what, the count line,
  // and the note on the other file's size (none when empty).
  void SetHeading(const QString& heading, const QString& count, const QString& note);
  // The button that takes the other record's values, by what it does.
  void SetTakeCaption(const QString& caption, const QString& description);

  // The window's text as Copy gives it: the heading, the count, the note,
  // the column heads, then the rows as the list shows them.
  QString ReportText() const;

  // The rows selected, in the list's order; the current row when none is.
  std::vector<int> SelectedRows() const;
  // Makes `row` the current one, selected.
  void SetCurrentRow(int row);

  // Every column as wide as its widest text (once, when the rows first
  // come), then WidenFor for rows made later: a column only grows.
  void FitColumns();
  void WidenFor(const std::vector<MadeRow>& made);
  // The size, frame not included, that shows every column whole and up to
  // a screenful of rows.
  QSize WantedSize() const;
  QSize SmallestSize() const;
  // The height the line showing the current row whole takes, when shown.
  int CurrentRowHeight() const;

  // The main window's File menu: its shortcuts here too, and Alt+F opens it.
  void LendFileMenu(QMenu& menu, QWidget& mainWindow);

  // Says the count and the current row to a screen reader, as when the
  // window has just come up.
  void AnnounceCurrentRow();

 signals:
  void goTo(int row);
  void takeOther();
  void backToPages();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowChangeColumn();
  // The line under the list: the current row's texts, shown while a row is
  // current and a column is out of sight.
  void ShowCurrentRowWhole();

  QLabel* heading_;
  QLabel* count_;
  QLabel* note_;
  QTreeView* list_;
  QLabel* currentRow_;
  DifferenceRows* rows_;
  QPushButton* take_;
  bool announced_ = false;
};

}  // namespace kpx::desktop
