// The record in layout order for listing: every field with its places, and
// the unused stretches between them, sorted by offset.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "kpx/field_path.h"

namespace kpx::tool {

using LayoutPart = std::variant<const FieldInfo*, UnusedStretch>;

std::span<const LayoutPart> LayoutParts();

// A byte range as "first-last", or "first" for a single byte.
std::string RangeText(const UnusedStretch& range);

// A row of a listing: the offset in six places, the name (indented by the
// caller) in a column of its own, then the value.
void PrintRow(std::ostream& out, std::size_t offset, const std::string& name,
              const std::string& value);

// The same row appended to `text`, the name after `indent` blanks.
void AppendRow(std::string& text, std::size_t offset, std::size_t indent, std::string_view name,
               std::string_view value);

// The heading over such rows, `title` over the values; the second form
// appends it to `text`.
void PrintHeading(std::ostream& out, const std::string& title);
void AppendHeading(std::string& text, std::string_view title);

}  // namespace kpx::tool
