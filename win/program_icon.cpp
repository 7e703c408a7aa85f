#include "win/program_icon.h"

#include <QString>

// The pictures live in this library's resources, which a static library
// only links in when asked to.
static void LinkProgramIconResources() {
  Q_INIT_RESOURCE(program_icon);
}

namespace kpx::desktop {

QIcon ProgramIcon() {
  LinkProgramIconResources();
  QIcon icon;
  // Named with their sizes, each picture is read only when it is shown.
  for (const int side : {16, 32, 64, 128})
    icon.addFile(QStringLiteral(":/icons/tunekpx-%1.png").arg(side), QSize(side, side));
  return icon;
}

}  // namespace kpx::desktop
