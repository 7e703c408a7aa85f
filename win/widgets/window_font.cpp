#include "win/widgets/window_font.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace kpx::desktop {
namespace {

// A face made by several foundries is listed once for each, as "Family [Foundry]".
bool IsInstalled(const QStringList& installed, const QString& family) {
  const QString withFoundry = family + QStringLiteral(" [");
  return std::any_of(installed.begin(), installed.end(), [&](const QString& entry) {
    return entry.compare(family, Qt::CaseInsensitive) == 0 ||
           entry.startsWith(withFoundry, Qt::CaseInsensitive);
  });
}

// Asking the font machinery for a face that is not installed walks its
// substitutions and fallbacks on every lookup; picking the installed face
// once gives the same face without that walk.
QString InstalledFamily(std::initializer_list<QString> faces) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : faces)
    if (IsInstalled(installed, family)) return family;
  return *faces.begin();
}

}  // namespace

QFont InstalledFont(std::initializer_list<QString> faces, int pixelHeight) {
  QFont font(InstalledFamily(faces));
  font.setPixelSize(pixelHeight);
  return font;
}

// The named face, then the faces with its metrics.
QFont WindowFont() {
  static const QString family =
      InstalledFamily({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  QFont font(family);
  font.setPixelSize(11);
  return font;
}

}  // namespace kpx::desktop
