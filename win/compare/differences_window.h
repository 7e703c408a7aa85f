// The "Differences" window: a non-modal list of every difference between
// the open record and another, one line each with the page, the label as
// the page shows it, this record's value and the other's, under a line that
// counts them (or says the records are the same) and a note on an odd-sized
// other file.  Double-click or Enter on a line asks to go to its box.  Copy
// (Alt+P, or Ctrl+C in the list) puts the whole report on the clipboard as
// text, a line a difference, tabs between the columns.  Esc, Close (Alt+C)
// and the close button close the window.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QTreeWidget;

namespace kpx::desktop {

struct DifferenceLine {
  QString page;  // empty for a place no page shows
  QString label;
  QString thisValue;
  QString otherValue;
};

// "1 difference.", "3 differences." or "The records are the same."
QString DifferenceCountText(std::size_t count);

class DifferencesWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DifferencesWindow(QWidget* parent);

  // The window's text as Copy gives it: the heading, the count, the note,
  // the column heads, then the lines.
  QString ReportText() const;

  // Moves the window beside `window` where the screen has room for it: to
  // its right, its left or below it, else into the screen's bottom right
  // corner, so that it covers as little of the pages as it can.
  void PlaceBeside(const QWidget& window);

  // Shows `lines` under `heading` (what was compared with what), the other
  // record's values headed `otherColumn`, keeping the current line where
  // there still is one; `note` (none when empty) sits under the count.
  void ShowLines(const QString& heading, const QString& otherColumn, const QString& note,
                 const std::vector<DifferenceLine>& lines);

 signals:
  // The operator asked to go to line `line` (0-based, in ShowLines order).
  void goTo(int line);

 private:
  QLabel* heading_;
  QLabel* count_;
  QLabel* note_;
  QTreeWidget* list_;
};

}  // namespace kpx::desktop
