/*
 * Turns layout tables into child labels of a page, links controls into a Tab sequence and centres
 * a window. The functions keep no state between calls; AddStaticTexts takes its widths from
 * PlainLabelSize. The page owns the labels, so the returned pointers last no longer than it does.
 */
#include "win/pages/page_layout.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "win/widgets/page_label.h"
#include "win/widgets/radio_group.h"

namespace kpx::desktop {

std::vector<QLabel*> AddStaticTexts(QWidget& page, std::span<const StaticText> texts) {
  std::vector<QLabel*> labels;
  std::vector<std::pair<std::string_view, int>> widths;
  for (const StaticText& t : texts) {
    auto* label = new PageLabel(Caption(t.text), &page);
    auto known = std::find_if(widths.begin(), widths.end(),
                              [&](const auto& w) { return w.first == t.text; });
    // Only the first label with a given text is measured; later ones reuse its width, which relies
    // on them sharing a font.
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

void ChainTabOrder(std::span<QWidget* const> controls) {
  QWidget* previous = nullptr;
  // The first widget is only remembered, so A, B, C links A to B, then B to C.
  auto follow = [&](QWidget* next) {
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (QWidget* control : controls) {
    if (qobject_cast<RadioGroup*>(control))
      for (QWidget* button : control->findChildren<QWidget*>()) follow(button);
    else
      follow(control);
  }
}

void CentreOnScreen(QWidget& window) {
  // A 400 by 300 window goes 200 left of and 150 above the centre, so size it first.
  if (const QScreen* desktop = window.screen())
    window.move(desktop->availableGeometry().center() -
                QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace kpx::desktop
