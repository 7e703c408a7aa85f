// Our own 16 x 16 tool-bar pictures, each in an enabled and a disabled look.
#pragma once

#include <QIcon>

namespace kpx::desktop {

enum class ToolIcon { Open, Save, Print };

// The enabled look as the Normal pixmap, the disabled look as the Disabled one.
QIcon ToolBarIcon(ToolIcon icon);

}  // namespace kpx::desktop
