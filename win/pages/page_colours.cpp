#include "win/pages/page_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "win/widgets/colour_contrast.h"

namespace kpx::desktop {
namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

// What a page's texts are drawn on: the page, its boxes in use and not, and
// the button face of a column not yet in use.
constexpr QPalette::ColorRole kBackgroundRoles[] = {QPalette::Window, QPalette::Base,
                                                    QPalette::Button};

// Qt's own button face, on which the classic grey reads at 3.4:1.
constexpr QColor kQtButtonFace{239, 239, 239};

// Glyphs 11 pixels high are smoothed into their background at every edge;
// aimed at this, their fullest pixels still read at kReadableContrast.
constexpr double kInactiveTarget = kReadableContrast * 1.2;

}  // namespace

QColor InactiveTextColour(const QPalette& palette) {
  double darkest = 1, lightest = 0;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
    for (QPalette::ColorRole role : kBackgroundRoles) {
      const double luminance = RelativeLuminance(palette.color(group, role));
      darkest = std::min(darkest, luminance);
      lightest = std::max(lightest, luminance);
    }
  auto contrast = [](double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  };
  const double classic = RelativeLuminance(kInactiveCaptionColour);
  const bool lightText = RelativeLuminance(palette.color(QPalette::WindowText)) >
                         RelativeLuminance(palette.color(QPalette::Window));
  if (!lightText &&
      contrast(classic, darkest) >= ContrastRatio(kInactiveCaptionColour, kQtButtonFace))
    return kInactiveCaptionColour;
  // From the backgrounds' side outwards, the first grey that reads on all of them.
  for (int step = 0; step <= 255; ++step) {
    const int grey = lightText ? step : 255 - step;
    const double luminance = RelativeLuminance(QColor(grey, grey, grey));
    if (contrast(luminance, lightText ? lightest : darkest) >= kInactiveTarget)
      return QColor(grey, grey, grey);
  }
  return palette.color(QPalette::WindowText);
}

void ColourPageText(QWidget& page) {
  const QPalette platform = QApplication::palette();
  QPalette p = page.palette();
  for (QPalette::ColorRole role : kTextRoles) {
    p.setColor(QPalette::Active, role, platform.color(QPalette::Active, role));
    p.setColor(QPalette::Inactive, role, platform.color(QPalette::Inactive, role));
    p.setColor(QPalette::Disabled, role, platform.color(QPalette::Disabled, role));
  }
  page.setPalette(p);
}

void GreyPageText(QWidget& page) {
  QPalette p = page.palette();
  const QColor grey = InactiveTextColour(p);
  for (QPalette::ColorRole role : kTextRoles) p.setColor(role, grey);
  page.setPalette(p);
}

}  // namespace kpx::desktop
