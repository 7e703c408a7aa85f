// The text colours of the main window's pages: grey until the first file is
// loaded, then the window text colour for every control in use.
#pragma once

#include <QColor>

class QWidget;

namespace kpx::desktop {

// The page text colour until the first file is loaded.
inline constexpr QColor kInactiveCaptionColour{128, 128, 128};

// Gives the page's labels, boxes and buttons their text colour while they
// are enabled; disabled ones keep the platform's disabled look, so a
// disabled control still looks disabled on a page in use.
void ColourPageText(QWidget& page, const QColor& colour);

// All of the page's text in the inactive-caption colour, enabled or not: the
// look of a page before the first file is loaded.
void GreyPageText(QWidget& page);

}  // namespace kpx::desktop
