/*
 * Supplies labels that keep their text layout, a sunken outline, page text colours, tab order and
 * window centring. AddStaticTexts turns a table into PageLabel children of the page, each as wide
 * as PlainLabelSize finds its caption. A label takes its colour from the palette only when it
 * paints, so ColourPageText and GreyPageText lead to a repaint but not to a new layout.
 */
#include "page_parts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

#include "radio_group.h"

namespace tunekpx {

PageLabel::PageLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// Laid out as QPainter lays out a label's text: one line, no wrapping.
const QTextLine& PageLabel::LaidOutLine() {
  // Reused only while the line is valid and the text unchanged. The line's data belongs to
  // layout_, so clearing the layout ends the old line too.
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
    line_.setLineWidth(0x01000000);
    line_.setPosition(QPointF(0, 0));
  }
  layout_.endLayout();
  return line_;
}

void PageLabel::changeEvent(QEvent* event) {
  // The text comparison in LaidOutLine cannot notice a new font, so the line is dropped here.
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
  // The brush comes from the palette group of the label's present state, so a disabled label gets
  // the disabled colour.
  painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
  const QRectF r = rect();
  const qreal height = line.ascent() + line.descent();
  const qreal top = r.y() + (r.height() - height) / 2;
  if (!r.contains(QRectF(r.x(), top, line.naturalTextWidth(), height)))
    painter.setClipRect(r, Qt::IntersectClip);
  line.draw(&painter, QPointF(r.x(), top));
}

std::vector<QLabel*> AddStaticTexts(QWidget& page, std::span<const StaticText> texts) {
  std::vector<QLabel*> labels;
  std::vector<std::pair<std::string_view, int>> widths;
  for (const StaticText& t : texts) {
    auto* label = new PageLabel(Caption(t.text), &page);
    // widths pairs a caption with the width measured at its first label; a repeated caption skips
    // the measurement.
    auto known = std::find_if(widths.begin(), widths.end(),
                              [&](const auto& w) { return w.first == t.text; });
    if (known == widths.end())
      known = widths.insert(widths.end(), {t.text, PlainLabelSize(*label).width()});
    label->setGeometry(t.left, t.top, known->second, kLabelHeight);
    if (!t.name.empty()) label->setObjectName(Caption(t.name));
    labels.push_back(label);
  }
  return labels;
}

// A label lays out its text left-aligned with tabs expanded, in a box
// 2000 pixels wide and high when it need not wrap.
QSize PlainLabelSize(const QLabel& label) {
  constexpr int kUnbounded = 2000;
  return label.fontMetrics()
      .boundingRect(0, 0, kUnbounded, kUnbounded, Qt::AlignLeft | Qt::TextExpandTabs, label.text())
      .size();
}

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
  // right() and bottom() are the last pixels inside the box: for 10 by 6 at the origin, x2 is 9
  // and y2 is 5. The dark outline then spans x 0 to 8 and y 0 to 4.
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  QPainter painter(this);
  const QColor dark = option.palette.dark().color();
  painter.fillRect(x1, y1, x2 - x1, 1, dark);
  painter.fillRect(x1, y2 - 1, x2 - x1, 1, dark);
  painter.fillRect(x1, y1, 1, y2 - y1, dark);
  painter.fillRect(x2 - 1, y1, 1, y2 - y1, dark);
  const QColor light = option.palette.light().color();
  // In the same box the inner light lines run along y 1 from x 1 to 7 and down x 1 from y 2 to 3;
  // the outer ones fill y 5 and x 9.
  painter.fillRect(x1 + 1, y1 + 1, x2 - x1 - 2, 1, light);
  painter.fillRect(x1 + 1, y1 + 2, 1, y2 - y1 - 3, light);
  painter.fillRect(x1, y2, x2 - x1 + 1, 1, light);
  painter.fillRect(x2, y1, 1, y2 - y1, light);
}

namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

}  // namespace

void ColourPageText(QWidget& page, const QColor& colour) {
  const QPalette platform = QApplication::palette();
  QPalette p = page.palette();
  for (QPalette::ColorRole role : kTextRoles) {
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    // The page's own disabled colour may be the grey set before the first file, so the
    // application's is used.
    p.setColor(QPalette::Disabled, role, platform.color(QPalette::Disabled, role));
  }
  page.setPalette(p);
}

void GreyPageText(QWidget& page) {
  QPalette p = page.palette();
  // Without a colour group, setColor covers active, inactive and disabled alike.
  for (QPalette::ColorRole role : kTextRoles) p.setColor(role, kInactiveCaptionColour);
  page.setPalette(p);
}

void ChainTabOrder(std::span<QWidget* const> controls) {
  QWidget* previous = nullptr;
  auto follow = [&](QWidget* next) {
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (QWidget* control : controls) {
    // A radio group is replaced in the chain by its child widgets.
    if (qobject_cast<RadioGroup*>(control))
      for (QWidget* button : control->findChildren<QWidget*>()) follow(button);
    else
      follow(control);
  }
}

void CentreOnScreen(QWidget& window) {
  // An 800 by 600 window on a free area of 1920 by 1040 at the origin moves to (559, 219): the
  // centre (959, 519) less half the window's size.
  if (const QScreen* desktop = window.screen())
    window.move(desktop->availableGeometry().center() -
                QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace tunekpx
