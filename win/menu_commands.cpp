#include "win/menu_commands.h"

namespace kpx::desktop {

void CommandGroup::SetEnabled(bool enabled) const {
  for (QAction* item : items_) item->setEnabled(enabled);
  for (QToolButton* button : buttons_) button->setEnabled(enabled);
}

}  // namespace kpx::desktop
