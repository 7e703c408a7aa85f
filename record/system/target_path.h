// Where a save of a record file lands: the file a path finally names once
// its symbolic links are followed, and the directory that holds it.  Private
// to the record file layer, over its system-call table.
#pragma once

// Built only into the record library and the tests that fail its calls.
#ifndef KPX_RECORD_SYSTEM_CALLS
#error "record/system/ is private to the record library; tests link kpx_record_system_calls"
#endif

#include <sys/stat.h>

#include <optional>
#include <string>

#include "record/result.h"

namespace kpx::sys {

// The file a path finally names, and its status when it exists.
struct Target {
  std::string path;
  std::optional<struct stat> status;  // none: no such file yet
};

// Follows symbolic links (a dangling last link resolved to where it points,
// so a save creates that file); ELOOP for a loop of links.
[[nodiscard]] Result<Target, int> ResolveTarget(const std::string& path);

std::string DirectoryOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

}  // namespace kpx::sys
