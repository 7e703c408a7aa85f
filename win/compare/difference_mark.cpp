#include "win/compare/difference_mark.h"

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

void DifferenceMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = kDifferenceMarkWidth;
  const QRect r = rect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), w), kDifferenceMarkColour);
  painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), kDifferenceMarkColour);
  painter.fillRect(QRect(r.left(), r.top(), w, r.height()), kDifferenceMarkColour);
  painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), kDifferenceMarkColour);
}

bool DifferenceMark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Resize) setGeometry(control_->rect());
  return QWidget::eventFilter(watched, event);
}

}  // namespace kpx::desktop
