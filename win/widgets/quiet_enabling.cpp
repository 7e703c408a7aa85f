#include "win/widgets/quiet_enabling.h"

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kpx::desktop {
namespace {

class QuietEnabling : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::EnabledChange || QAccessible::isActive()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isEnabled()) return false;
    // What QWidget::changeEvent does for the change besides the notice; the
    // controls of the pages add nothing to it when they turn enabled.
    widget->update();
    return true;
  }
};

}  // namespace

void QuietenEnabling(QWidget& page) {
  auto* filter = new QuietEnabling(&page);
  page.installEventFilter(filter);
  for (QWidget* widget : page.findChildren<QWidget*>()) widget->installEventFilter(filter);
}

}  // namespace kpx::desktop
