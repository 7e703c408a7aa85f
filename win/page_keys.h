// The keys that turn the main window's pages, as in GTK notebooks and most
// KDE programs: Ctrl+PageDown to the next page, Ctrl+PageUp to the one
// before, from anywhere in the window (a box, an option, the tabs, the tool
// bar).  Past the last page they go on to the first, and back.
#pragma once

class QTabWidget;
class QWidget;

namespace kpx::desktop {

void AddPageKeys(QWidget& window, QTabWidget& pages);

}  // namespace kpx::desktop
