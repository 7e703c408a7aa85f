// One JSON document read from bytes nobody here wrote, as import takes it:
// the whole text must be one well-formed value in UTF-8 (a NUL byte, which
// the parser would take for the end, is refused wherever it is), no object may
// name a key twice (JSON leaves the meaning of that open, and "the last one
// wins" would silently drop a value), arrays and objects nest at most
// kMaxJsonDepth deep (an export nests five deep), and a number must fit a
// double.  Anything else is refused with a message saying why and where.
#pragma once

#include <string>
#include <string_view>

#include "kpx/record_json.h"
#include "record/result.h"

namespace kpx::tool {

inline constexpr int kMaxJsonDepth = 64;

Result<Json> ParseJsonDocument(std::string_view text);

}  // namespace kpx::tool
