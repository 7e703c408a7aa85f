// The record in layout order for listing: every field with its places, and
// the unused stretches between them, sorted by offset.
#pragma once

#include <variant>
#include <vector>

#include "field_path.h"

namespace kpx::tool {

using LayoutPart = std::variant<const FieldInfo*, UnusedStretch>;

std::vector<LayoutPart> LayoutParts();

// The runs of bytes of a stretch that differ between two records.
std::vector<UnusedStretch> DifferingRuns(const ControllerRecord& a, const ControllerRecord& b,
                                         const UnusedStretch& stretch);

}  // namespace kpx::tool
