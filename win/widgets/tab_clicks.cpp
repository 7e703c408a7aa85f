/*
 * A filter on the tab bar, which owns it, turns a left double click into a selection of the
 * enabled tab beneath it.
 */
#include "win/widgets/tab_clicks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTabBar>

namespace kpx::desktop {
namespace {

class EveryClickSelects : public QObject {
 public:
  explicit EveryClickSelects(QTabBar& tabs) : QObject(&tabs), tabs_(tabs) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() != Qt::LeftButton) return false;
    const int tab = tabs_.tabAt(click->position().toPoint());
    if (tab >= 0 && tabs_.isTabEnabled(tab)) tabs_.setCurrentIndex(tab);
    // Returning false after the selection too lets the bar go on to handle the event.
    return false;
  }

 private:
  QTabBar& tabs_;
};

}  // namespace

void SelectTabOnEveryClick(QTabBar& tabs) {
  tabs.installEventFilter(new EveryClickSelects(tabs));
}

}  // namespace kpx::desktop
