/*
 * Compares two records byte by byte and merges field and unused-stretch differences into one list.
 * CompareRecords walks the fields by ascending offset, and before each one a shared iterator
 * catches up on the stretches that start earlier. This counts on UnusedStretches returning them in
 * ascending order.
 */
#include "record/record_diff.h"

#include <algorithm>

namespace kpx {
namespace {

bool SameBytes(const ControllerRecord& a, const ControllerRecord& b, std::size_t offset,
               std::size_t width) {
  return std::equal(a.at(offset), a.at(offset) + width, b.at(offset));
}

std::vector<UnusedStretch> DifferingRuns(const ControllerRecord& a, const ControllerRecord& b,
                                         const UnusedStretch& stretch) {
  std::vector<UnusedStretch> runs;
  // Both ends of a stretch are inclusive: differing bytes 4, 5 and 9 give the runs 4-5 and 9-9.
  for (std::size_t i = stretch.first; i <= stretch.last; ++i) {
    if (a.bytes[i] == b.bytes[i]) continue;
    if (!runs.empty() && runs.back().last + 1 == i)
      runs.back().last = i;
    else
      runs.push_back({i, i});
  }
  return runs;
}

void CompareField(const ControllerRecord& a, const ControllerRecord& b, const FieldInfo& field,
                  std::vector<RecordDifference>& found) {
  if (field.kind != FieldKind::TextArray) {
    if (!SameBytes(a, b, field.offset, field.width))
      found.push_back(FieldDifference{&field, field.offset, field.width, std::nullopt});
    return;
  }
  // Steps by whole elements, so GridBoxAt gets the offset where an element starts.
  for (std::size_t element = field.offset; element < field.offset + field.width;
       element += kCodeTextWidth)
    if (!SameBytes(a, b, element, kCodeTextWidth))
      found.push_back(FieldDifference{&field, element, kCodeTextWidth, GridBoxAt(element)});
}

}  // namespace

std::vector<RecordDifference> CompareRecords(const ControllerRecord& a, const ControllerRecord& b) {
  // Points into kFields itself, so the pointers handed out in the results outlive this local
  // vector.
  std::vector<const FieldInfo*> fields;
  for (const FieldInfo& f : kFields) fields.push_back(&f);
  std::stable_sort(fields.begin(), fields.end(),
                   [](const FieldInfo* x, const FieldInfo* y) { return x->offset < y->offset; });
  const std::vector<UnusedStretch> stretches = UnusedStretches();

  std::vector<RecordDifference> found;
  auto stretch = stretches.begin();
  // Each unused stretch in its place among the fields.
  auto compareStretchesBefore = [&](std::size_t offset) {
    for (; stretch != stretches.end() && stretch->first < offset; ++stretch)
      if (auto runs = DifferingRuns(a, b, *stretch); !runs.empty())
        found.push_back(UnusedDifference{*stretch, std::move(runs)});
  };
  for (const FieldInfo* field : fields) {
    compareStretchesBefore(field->offset);
    CompareField(a, b, *field, found);
  }
  // Picks up the stretches behind the last field.
  compareStretchesBefore(kRecordSize);
  return found;
}

}  // namespace kpx
