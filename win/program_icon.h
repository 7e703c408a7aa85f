// The program's icon as the window shows it: pictures rendered from
// win/tunekpx.svg when the program is built, at the sizes a window system
// asks for, so that no vector picture is drawn while the program starts.
#pragma once

#include <QIcon>

namespace kpx::desktop {

QIcon ProgramIcon();

}  // namespace kpx::desktop
