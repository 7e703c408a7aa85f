// The whole text of an input operand: "-" is standard input, any other
// operand names a file.  A named input must be a regular file or a pipe
// (process substitution hands one over as /dev/fd/N); a directory, device
// or socket is refused by name, and opening never waits for a writer.
#pragma once

#include <istream>
#include <string>

#include "record/result.h"

namespace kpx::tool {

// The operand as messages name it: "standard input" for "-".
std::string InputName(const std::string& operand);

// Everything the input holds, or "NAME: why not" ("A.JSON: Is a directory").
Result<std::string> ReadOperandText(const std::string& operand, std::istream& standardInput);

}  // namespace kpx::tool
