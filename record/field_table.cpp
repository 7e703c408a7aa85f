/*
 * Sorts the fields by offset and walks them once, noting each range before, between or after them,
 * such as 50 to 59 between StartOfCncData and RapidModal.
 */
#include "record/field_table.h"

#include <algorithm>

namespace kpx {

std::vector<UnusedStretch> UnusedStretches() {
  std::vector<const FieldInfo*> byOffset;
  for (const FieldInfo& f : kFields) byOffset.push_back(&f);
  std::sort(byOffset.begin(), byOffset.end(),
            [](const FieldInfo* a, const FieldInfo* b) { return a->offset < b->offset; });
  std::vector<UnusedStretch> gaps;
  std::size_t next = 0;
  for (const FieldInfo* f : byOffset) {
    if (f->offset > next) gaps.push_back({next, f->offset - 1});
    // max keeps next from moving back if fields overlap.
    next = std::max(next, f->offset + f->width);
  }
  if (next < kRecordSize) gaps.push_back({next, kRecordSize - 1});
  return gaps;
}

}  // namespace kpx
