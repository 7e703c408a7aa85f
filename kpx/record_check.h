// What `kpx check` finds in a record: each value that an editor does not
// show as it is held, or does not save back unchanged, by the rules the
// editors show and store with: the field table's kinds, typing limits and
// the editors that show each field, the fixed-text rules, the desktop
// editor's number
// conversions and its byte mapping (common/cp1252.h), and the process
// counts' ranges.  Bytes no editor shows (the unused stretches, the bytes
// behind a text's NUL) are kept by both and never a finding.
#pragma once

#include <string>
#include <vector>

#include "kpx/field_path.h"

namespace kpx::tool {

struct Finding {
  std::string place;  // the field or element, as get names it
  std::string what;   // what is held and what the editors make of it
};

// Every finding in layout order; none for a record both editors show and
// save back as it is.
std::vector<Finding> CheckRecord(const ControllerRecord& record);

}  // namespace kpx::tool
