// Tabs that take every click.  The platform hands Qt a press that follows
// another within the double-click interval and distance as a double click
// alone, and a QTabBar changes page on a press only: a tab clicked right
// after a click at the same place (the page having changed in between, or
// the first click having hit the tab beside it) kept the old page in front.
#pragma once

class QTabBar;

namespace kpx::desktop {

// Makes a double click on a tab of `tabs` bring that tab's page to the
// front as a press does; the bar's own handling of it is kept.
void SelectTabOnEveryClick(QTabBar& tabs);

}  // namespace kpx::desktop
