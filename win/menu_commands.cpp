/*
 * Switches every action a group holds on or off in one call.
 */
#include "win/menu_commands.h"

namespace kpx::desktop {

void CommandGroup::SetEnabled(bool enabled) const {
  for (QAction* item : items_) item->setEnabled(enabled);
}

}  // namespace kpx::desktop
