// The program: start-up, the main menu loop and shut-down, drawn on the
// console the screen layer was given.
#pragma once

namespace kpx::tunekpx {

// Starts from the initial state (zero record, no names), draws the title
// form, finds the data directory and runs the main menu until Quit.
// Returns the exit code, always 0.
int RunTuneKpx();

}  // namespace kpx::tunekpx
