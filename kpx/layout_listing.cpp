#include "kpx/layout_listing.h"

#include <algorithm>
#include <array>

namespace kpx::tool {
namespace {

constexpr std::size_t kNameColumn = 32;

// The fields and the stretches between them, merged once as the program
// starts: both lists are in file order.
const auto kLayoutParts = [] {
  std::array<LayoutPart, kFields.size() + kUnusedStretches.size()> parts{};
  std::size_t field = 0, stretch = 0;
  for (LayoutPart& part : parts) {
    if (stretch == kUnusedStretches.size() ||
        (field < kFields.size() && kFields[field].offset <= kUnusedStretches[stretch].first))
      part = &kFields[field++];
    else
      part = kUnusedStretches[stretch++];
  }
  return parts;
}();

}  // namespace

std::span<const LayoutPart> LayoutParts() {
  return kLayoutParts;
}

std::string RangeText(const UnusedStretch& range) {
  return range.size() == 1 ? std::to_string(range.first)
                           : std::to_string(range.first) + "-" + std::to_string(range.last);
}

void PrintRow(std::ostream& out, std::size_t offset, const std::string& name,
              const std::string& value) {
  std::string row;
  AppendRow(row, offset, 0, name, value);
  out << row;
}

void AppendRow(std::string& text, std::size_t offset, std::size_t indent, std::string_view name,
               std::string_view value) {
  // The offset right-aligned in six places; a record has fewer than 10^6.
  static_assert(kRecordSize < 1000000);
  char column[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t at = 6;
  do {
    column[--at] = static_cast<char>('0' + offset % 10);
    offset /= 10;
  } while (offset != 0 && at > 0);
  text.append(column, sizeof column);
  text.append(indent, ' ');
  text += name;
  // The value starts in its column, or two blanks after a longer name.
  const std::size_t used = indent + name.size();
  if (!value.empty()) text.append(used + 2 > kNameColumn ? 2 : kNameColumn - used, ' ');
  text += value;
  text += '\n';
}

void PrintHeading(std::ostream& out, const std::string& title) {
  std::string heading;
  AppendHeading(heading, title);
  out << heading;
}

void AppendHeading(std::string& text, std::string_view title) {
  const std::size_t start = text.size();
  text += "offset  field";
  text.resize(start + 8 + kNameColumn, ' ');
  text += title;
  text += '\n';
}

}  // namespace kpx::tool
