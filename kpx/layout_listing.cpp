/*
 * Merges the field table and the unused stretches into one list ordered by byte offset, and
 * formats the rows and the heading that print such a list to shared column widths.
 */
#include "kpx/layout_listing.h"

#include <algorithm>
#include <cstdio>

namespace kpx::tool {
namespace {

constexpr std::size_t kNameColumn = 32;

std::size_t OffsetOf(const LayoutPart& part) {
  if (const auto* field = std::get_if<const FieldInfo*>(&part)) return (*field)->offset;
  return std::get<UnusedStretch>(part).first;
}

}  // namespace

std::vector<LayoutPart> LayoutParts() {
  std::vector<LayoutPart> parts;
  for (const FieldInfo& f : kFields) parts.emplace_back(&f);
  for (const UnusedStretch& s : UnusedStretches()) parts.emplace_back(s);
  std::stable_sort(parts.begin(), parts.end(), [](const LayoutPart& x, const LayoutPart& y) {
    return OffsetOf(x) < OffsetOf(y);
  });
  return parts;
}

std::string RangeText(const UnusedStretch& range) {
  return range.size() == 1 ? std::to_string(range.first)
                           : std::to_string(range.first) + "-" + std::to_string(range.last);
}

void PrintRow(std::ostream& out, std::size_t offset, const std::string& name,
              const std::string& value) {
  char column[16];
  std::snprintf(column, sizeof column, "%6zu  ", offset);
  std::string padded = name;
  // Names of 31 characters or more widen their own row so that two spaces still part them from the
  // value: 35 characters pad to 37, not 32. Without a value the name gets no padding.
  if (!value.empty()) padded.resize(std::max(padded.size() + 2, kNameColumn), ' ');
  out << column << padded << value << "\n";
}

void PrintHeading(std::ostream& out, const std::string& title) {
  std::string heading = "offset  field";
  // The 8 is the width of PrintRow's "%6zu  " prefix and must change with it.
  heading.resize(8 + kNameColumn, ' ');
  out << heading << title << "\n";
}

}  // namespace kpx::tool
