// The record in layout order for listing: every field with its places, and
// the unused stretches between them, sorted by offset.
#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "kpx/field_path.h"

namespace kpx::tool {

using LayoutPart = std::variant<const FieldInfo*, UnusedStretch>;

std::vector<LayoutPart> LayoutParts();

// A byte range as "first-last", or "first" for a single byte.
std::string RangeText(const UnusedStretch& range);

// A row of a listing: the offset in six places, the name (indented by the
// caller) in a column of its own, then the value.
void PrintRow(std::ostream& out, std::size_t offset, const std::string& name,
              const std::string& value);

// The heading over such rows, `title` over the values.
void PrintHeading(std::ostream& out, const std::string& title);

}  // namespace kpx::tool
