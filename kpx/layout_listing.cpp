#include "layout_listing.h"

#include <algorithm>

namespace kpx::tool {
namespace {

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

std::vector<UnusedStretch> DifferingRuns(const ControllerRecord& a, const ControllerRecord& b,
                                         const UnusedStretch& stretch) {
  std::vector<UnusedStretch> runs;
  for (std::size_t i = stretch.first; i <= stretch.last; ++i) {
    if (a.bytes[i] == b.bytes[i]) continue;
    if (!runs.empty() && runs.back().last + 1 == i)
      runs.back().last = i;
    else
      runs.push_back({i, i});
  }
  return runs;
}

}  // namespace kpx::tool
