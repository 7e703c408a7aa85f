#include "win/widgets/layout_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace kpx::desktop {
namespace {

const QString kLayoutStyle = QStringLiteral("fusion");

// One instance for every window, owned by the application, so it outlives
// every widget that uses it.
QStyle* LayoutStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = QStyleFactory::create(kLayoutStyle);
    if (style) style->setParent(qApp);
  }
  return style;
}

}  // namespace

void UseLayoutStyle(QWidget& root) {
  if (QApplication::style()->name().compare(kLayoutStyle, Qt::CaseInsensitive) == 0) return;
  QStyle* style = LayoutStyle();
  if (!style) return;  // a Qt built without it keeps the application's style
  root.setStyle(style);
  for (QWidget* widget : root.findChildren<QWidget*>()) widget->setStyle(style);
}

}  // namespace kpx::desktop
