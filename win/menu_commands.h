// How the main window holds its commands (each a QAction that its menu item
// and any tool-bar button share): by what decides whether they can be given,
// never by their position in a menu, so adding or moving an item cannot
// enable another one.
#pragma once

#include <QAction>
#include <cstddef>
#include <vector>

namespace kpx::desktop {

// When a command can be given.
enum class Availability {
  Always,          // from the start
  WithRecord,      // once a file has been loaded
  WhileModified,   // while there are unsaved changes
  ByProcessCount,  // Add and Delete: set by the process counts
};

// The items the Add and Delete commands enable one by one.
enum class ProcessItem {
  AddCut,
  AddMark,
  AddPointProcess,
  DelCutProcess,
  DelMarkProcess,
  DelPointProcess,
};
inline constexpr std::size_t kProcessItems = 6;

// The commands of one availability, enabled and disabled together.
class CommandGroup {
 public:
  void Hold(QAction* item) { items_.push_back(item); }
  void SetEnabled(bool enabled) const;

 private:
  std::vector<QAction*> items_;
};

}  // namespace kpx::desktop
