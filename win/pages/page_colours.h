// The text colours of the main window's pages: grey until the first file is
// loaded, then the platform's text colours for every control in use.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace kpx::desktop {

// The page text colour until the first file is loaded, as in the classic
// look.
inline constexpr QColor kInactiveCaptionColour{128, 128, 128};

// The grey of a page not yet in use under `palette`: the inactive-caption
// grey wherever it reads at least as well as on Qt's own button face (3.4:1,
// the look of a disabled page that the default look keeps); where it would
// read worse (a dark theme, where it all but vanishes, or a darker face),
// the grey nearest to the page's backgrounds that reads on each of them at
// kReadableContrast, with a margin for the smoothed edges of small glyphs.
QColor InactiveTextColour(const QPalette& palette);

// Gives the page's labels, boxes and buttons the platform's text colours
// (the window text, the box text, the button text) while they are enabled;
// disabled ones keep the platform's disabled look, so a disabled control
// still looks disabled on a page in use.
void ColourPageText(QWidget& page);

// All of the page's text in InactiveTextColour, enabled or not: the look of
// a page before the first file is loaded.
void GreyPageText(QWidget& page);

}  // namespace kpx::desktop
