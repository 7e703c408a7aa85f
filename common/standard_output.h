// A program's answer on standard output counts only once it got there: a
// full disk, a closed descriptor or a failing device must not pass for
// success.  Every program checks its standard output before it exits.
#pragma once

#include <string_view>

namespace kpx {

// The exit status of a program whose standard output failed.
inline constexpr int kOutputFailedStatus = 2;

// Flushes C's stdout (which C++'s standard streams, synchronised with it,
// write through).  True when everything written reached it; otherwise says
// "PROGRAM: error writing standard output (REASON)" on stderr and returns
// false.  `alsoFailed`: the caller saw a write fail by another way.
bool StandardOutputWritten(std::string_view program, bool alsoFailed = false);

}  // namespace kpx
