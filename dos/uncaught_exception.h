// What an uncaught exception ends tune-kpx with: one line on stderr saying
// what the exception said ("tune-kpx: ended by an uncaught exception:
// ..."), then abort.  The C++ runtime's own handler names the exception's
// type in words a user cannot act on.  Install it before the console, whose
// handler restores the terminal and then calls the one it found.
#pragma once

namespace kpx::terminal {

void InstallUncaughtExceptionHandler();

}  // namespace kpx::terminal
