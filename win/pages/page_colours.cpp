#include "win/pages/page_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace kpx::desktop {
namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

}  // namespace

void ColourPageText(QWidget& page, const QColor& colour) {
  const QPalette platform = QApplication::palette();
  QPalette p = page.palette();
  for (QPalette::ColorRole role : kTextRoles) {
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    p.setColor(QPalette::Disabled, role, platform.color(QPalette::Disabled, role));
  }
  page.setPalette(p);
}

void GreyPageText(QWidget& page) {
  QPalette p = page.palette();
  for (QPalette::ColorRole role : kTextRoles) p.setColor(role, kInactiveCaptionColour);
  page.setPalette(p);
}

}  // namespace kpx::desktop
