// What the message line says when reading or writing a record file failed
// for a reason the system gave (a file that could not be opened is said
// with its path instead, see commands.cpp).
#pragma once

#include <string>

#include "record/record_file.h"

namespace kpx::terminal {

// "Error [errno] reading KPX file", "... writing ...", "Error [errno] closing
// file", and for a write whose old bytes could not be put back either
// "Error [errno] writing KPX file; the file may be damaged".  `transfer` is
// "reading" or "writing".  Empty for Ok and CannotOpen.
std::string FileFailureText(const RecordFileResult& result, const char* transfer);

}  // namespace kpx::terminal
