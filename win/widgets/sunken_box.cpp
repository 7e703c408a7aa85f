#include "win/widgets/sunken_box.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace kpx::desktop {

SunkenBox::SunkenBox(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
}

// A dark outline one pixel in from the right and bottom, and a light one
// inside it at the top and left and outside it at the right and bottom.
void SunkenBox::paintEvent(QPaintEvent*) {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect r = option.rect;
  if (r.width() < 3 || r.height() < 3) return;
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  QPainter painter(this);
  const QColor dark = option.palette.dark().color();
  painter.fillRect(x1, y1, x2 - x1, 1, dark);
  painter.fillRect(x1, y2 - 1, x2 - x1, 1, dark);
  painter.fillRect(x1, y1, 1, y2 - y1, dark);
  painter.fillRect(x2 - 1, y1, 1, y2 - y1, dark);
  const QColor light = option.palette.light().color();
  painter.fillRect(x1 + 1, y1 + 1, x2 - x1 - 2, 1, light);
  painter.fillRect(x1 + 1, y1 + 2, 1, y2 - y1 - 3, light);
  painter.fillRect(x1, y2, x2 - x1 + 1, 1, light);
  painter.fillRect(x2, y1, 1, y2 - y1, light);
}

}  // namespace kpx::desktop
