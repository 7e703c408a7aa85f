#include "window_font.h"

#include <QString>
#include <QStringList>

namespace tunekpx {

QFont WindowFont() {
  const QString family = QStringLiteral("MS Sans Serif");
  // Adds each substitute only once, so calling this again changes nothing.
  QFont::insertSubstitutions(family, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                      QStringLiteral("DejaVu Sans")});
  QFont font(family);
  font.setPixelSize(11);
  return font;
}

}  // namespace tunekpx
