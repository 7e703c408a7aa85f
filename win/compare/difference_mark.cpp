#include "win/compare/difference_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace kpx::desktop {

DifferenceMark::DifferenceMark(QWidget& control, const QString& toolTip)
    : QWidget(&control), control_(&control), ownToolTip_(control.toolTip()) {
  setObjectName(QStringLiteral("DifferenceMark"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(control.rect());
  control.installEventFilter(this);
  // A group's buttons take the focus, not the group.
  for (QWidget* child : control.findChildren<QWidget*>())
    if (child != this && child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);
  SetToolTip(toolTip);
  raise();
  show();
}

// The control may be gone first when the window closes; it then took this
// mark with it and there is no tool tip to give back.
DifferenceMark::~DifferenceMark() {
  if (control_) control_->setToolTip(ownToolTip_);
}

void DifferenceMark::SetToolTip(const QString& toolTip) {
  if (control_) control_->setToolTip(toolTip);
}

QWidget* DifferenceMark::FocusedPart() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && control_ && (focus == control_ || control_->isAncestorOf(focus)) ? focus
                                                                                   : nullptr;
}

void DifferenceMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = kDifferenceMarkWidth;
  const QRect r = rect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), w), kDifferenceMarkColour);
  painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), kDifferenceMarkColour);
  painter.fillRect(QRect(r.left(), r.top(), w, r.height()), kDifferenceMarkColour);
  painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), kDifferenceMarkColour);
  // The frame covers the control's own focus frame, so it draws one: inside
  // itself round a box, round the button that has the focus in a group.
  if (QWidget* focused = FocusedPart()) {
    const QRect around = focused == control_
                             ? r.adjusted(w, w, -w, -w)
                             : QRect(focused->mapTo(control_, QPoint()), focused->size());
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1));
    painter.drawRect(around.adjusted(0, 0, -1, -1));
  }
}

bool DifferenceMark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Resize) setGeometry(control_->rect());
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::eventFilter(watched, event);
}

}  // namespace kpx::desktop
