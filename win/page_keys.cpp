/*
 * Gives a window two shortcuts that step its tab widget one page forward or back, wrapping at the
 * ends.
 */
#include "win/page_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <utility>

namespace kpx::desktop {

void AddPageKeys(QWidget& window, QTabWidget& pages) {
  auto turn = [&pages](int by) {
    const int count = pages.count();
    // Adding count keeps the dividend from going negative: on page 0 of 5, back gives (0 - 1 + 5)
    // % 5 = 4. With no pages the division would be by zero.
    if (count > 0) pages.setCurrentIndex((pages.currentIndex() + by + count) % count);
  };
  for (const auto& [key, by] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &pages, [turn, by = by] { turn(by); });
  }
}

}  // namespace kpx::desktop
