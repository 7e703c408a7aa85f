// The mark of a box or option group whose field differs from the record it
// is compared with: a frame in a colour of its own drawn over the control's
// edge, and a tool tip that gives the other record's value.  The frame is a
// child of the control, so it shows, hides and moves with it and looks the
// same on a grey box, a white one and a disabled one; it takes no mouse or
// keyboard input.  As the frame covers the control's own focus frame, the
// mark shows the focus itself, in the highlight colour: a line inside the
// frame round a box, a line round the button of a group that has it.
// Deleting the mark gives the control its own tool tip back.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kpx::desktop {

// No page uses it: the pages are greys, white and black text.
inline constexpr QColor kDifferenceMarkColour{232, 96, 0};
inline constexpr int kDifferenceMarkWidth = 2;

class DifferenceMark : public QWidget {
  Q_OBJECT
 public:
  DifferenceMark(QWidget& control, const QString& toolTip);
  ~DifferenceMark() override;

  void SetToolTip(const QString& toolTip);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The control, or its button, when it has the focus.
  QWidget* FocusedPart() const;

  QPointer<QWidget> control_;
  QString ownToolTip_;
};

}  // namespace kpx::desktop
