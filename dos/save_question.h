// The question Save asks when the record file changed on disk since this
// program read it or last saved it: a box over the middle of the screen in
// the program's colours, with two buttons, "Save anyway" and "Don't save".
// Left, Right, Tab or Space move between them and Enter takes the one
// shown in reverse; S and D take theirs at once, and so does a left click
// on a button; Esc is "Don't save", and so is Enter at first, so no key
// pressed by habit writes over another program's change.
#pragma once

#include <string_view>

namespace kpx::terminal {

enum class FileChange {
  Changed,  // it holds other bytes than those read or saved
  Gone,     // it is not there any more (or is no record file)
};

// `fileName` as the box names it ("SHOP.KPX"); `sinceSaved`: the bytes
// compared are those this program last saved, not those it read.  True for
// "Save anyway".
bool AskSaveAnyway(std::string_view fileName, FileChange change, bool sinceSaved);

}  // namespace kpx::terminal
