// The program: start-up, the main menu loop and shut-down, drawn on the
// console the screen layer was given.
#pragma once

#include <optional>
#include <string>

namespace kpx::terminal {

// Starts from the initial state (zero record, no names), draws the title
// form, takes the data directory given (a path prefix ending in its
// separator) or else searches for the program file, and runs the main menu
// until Quit.  Returns the exit code, always 0.
int RunTuneKpx(const std::optional<std::string>& dataDirectory = std::nullopt);

}  // namespace kpx::terminal
