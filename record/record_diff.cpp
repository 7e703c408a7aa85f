/*
 * Compares two records byte for byte in one walk over the field table, which yields the
 * differences already in layout order. A text array is split into its elements, and other fields
 * are compared whole. Unused stretches are slotted in between the fields by a cursor that only
 * moves forward, so the walk relies on fields and stretches both being sorted by offset.
 */
#include "record/record_diff.h"

#include <algorithm>

namespace kpx {
namespace {

bool SameBytes(const ControllerRecord& a, const ControllerRecord& b, std::size_t offset,
               std::size_t width) {
  return std::equal(a.at(offset), a.at(offset) + width, b.at(offset));
}

// Bounds are inclusive: bytes 5, 6 and 9 differing give the runs {5, 5} grown to {5, 6}, then {9,
// 9}.
std::vector<UnusedStretch> DifferingRuns(const ControllerRecord& a, const ControllerRecord& b,
                                         const UnusedStretch& stretch) {
  std::vector<UnusedStretch> runs;
  if (SameBytes(a, b, stretch.first, stretch.size())) return runs;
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
  // The element index serves twice: times kCodeTextWidth it gives the byte offset, and as it
  // stands it finds the grid box.
  for (std::size_t element = 0; element < field.width / kCodeTextWidth; ++element) {
    const std::size_t offset = field.offset + kCodeTextWidth * element;
    if (!SameBytes(a, b, offset, kCodeTextWidth))
      found.push_back(
          FieldDifference{&field, offset, kCodeTextWidth, GridBoxOfElement(field, element)});
  }
}

}  // namespace

std::vector<RecordDifference> CompareRecords(const ControllerRecord& a, const ControllerRecord& b) {
  std::vector<RecordDifference> found;
  // Most records compared are copies of one another.
  if (a.bytes == b.bytes) return found;
  // The fields are listed in file order, so each unused stretch is taken in
  // its place among them.
  auto stretch = kUnusedStretches.begin();
  auto compareStretchesBefore = [&](std::size_t offset) {
    for (; stretch != kUnusedStretches.end() && stretch->first < offset; ++stretch)
      if (auto runs = DifferingRuns(a, b, *stretch); !runs.empty())
        found.push_back(UnusedDifference{*stretch, std::move(runs)});
  };
  for (const FieldInfo& field : kFields) {
    compareStretchesBefore(field.offset);
    CompareField(a, b, field, found);
  }
  // Picks up stretches behind the last field, which no field's offset would reach.
  compareStretchesBefore(kRecordSize);
  return found;
}

}  // namespace kpx
