/*
 * Paints plain one-line text from a layout kept between repaints, and leaves the other cases to
 * QLabel. A paint asks for the line, which is laid out again only after the text or font has
 * changed.
 */
#include "win/widgets/page_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kpx::desktop {

PageLabel::PageLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// Laid out as QPainter lays out a label's text: one line, no wrapping.
const QTextLine& PageLabel::LaidOutLine() {
  if (line_.isValid() && laidOutText_ == text()) return line_;
  laidOutText_ = text();
  layout_.clearLayout();
  layout_.setText(laidOutText_);
  layout_.setFont(QFont(font(), this));
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  line_ = layout_.createLine();
  if (line_.isValid()) {
    // A width far beyond a label's leaves the whole text on this one line.
    line_.setLineWidth(0x01000000);
    line_.setPosition(QPointF(0, 0));
  }
  layout_.endLayout();
  return line_;
}

void PageLabel::changeEvent(QEvent* event) {
  // The text may be unchanged, so only an invalid line makes the next paint lay it out in the new
  // font.
  if (event->type() == QEvent::FontChange) line_ = QTextLine();
  QLabel::changeEvent(event);
}

void PageLabel::paintEvent(QPaintEvent* event) {
  // Fusion draws a disabled text as an enabled one, in the disabled colour;
  // other styles may etch or dither it.
  if (text().isEmpty() || text().contains(u'\t') || text().contains(u'\n') ||
      text().isRightToLeft() || frameWidth() != 0 || margin() != 0 || indent() > 0 ||
      (!isEnabled() && style()->name() != QLatin1String("fusion"))) {
    QLabel::paintEvent(event);
    return;
  }
  const QTextLine& line = LaidOutLine();
  if (!line.isValid()) return;
  QStyleOption option;
  option.initFrom(this);
  QPainter painter(this);
  painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
  const QRectF r = rect();
  const qreal height = line.ascent() + line.descent();
  const qreal top = r.y() + (r.height() - height) / 2;
  // Clipping is set only for text that would spill over: in a 20 pixel high label a 14 pixel high
  // line starts at 3 and needs none unless it is too wide.
  if (!r.contains(QRectF(r.x(), top, line.naturalTextWidth(), height)))
    painter.setClipRect(r, Qt::IntersectClip);
  line.draw(&painter, QPointF(r.x(), top));
}

}  // namespace kpx::desktop
