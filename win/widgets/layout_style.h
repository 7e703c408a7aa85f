// The one style the pages' fixed geometry holds with.  Every page places
// its controls at pixel positions made for Fusion's metrics: its frames,
// radio indicators and tab heights.  Another style (Adwaita's wider
// indicators and taller tabs) would cut "Yes" to "Ye" and the lowest rows
// off the page, so the page control and everything on it keep Fusion
// whatever style the rest of the desktop uses; the colours still come from
// the palette, so a dark theme stays dark.
#pragma once

class QWidget;

namespace kpx::desktop {

// Gives `root` and every widget on it at the time of the call the layout
// style.  Where the application's style already is that style nothing
// changes.
void UseLayoutStyle(QWidget& root);

}  // namespace kpx::desktop
