// The differences between two records, by their bytes: each field whose
// bytes differ (as the field table lays them out), each element of a process
// array whose bytes differ (with its place in the process grids), and each
// unused stretch with its runs of differing bytes.  Bytes decide, so a NaN
// equals its copy while 0.0 and -0.0 differ, as do two texts that differ
// only behind their NUL.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/process_grid.h"

namespace kpx {

// A field, or one char[10] element of a process array, whose bytes differ.
struct FieldDifference {
  const FieldInfo* field;
  std::size_t offset;          // of the field, or of the element
  std::size_t width;           // the field's width, or kCodeTextWidth for an element
  std::optional<GridBox> box;  // an element's place in the grids; none for a plain field
};

// An unused stretch and the runs of its bytes that differ.
struct UnusedDifference {
  UnusedStretch stretch;
  std::vector<UnusedStretch> runs;
};

using RecordDifference = std::variant<FieldDifference, UnusedDifference>;

// Every difference between `a` and `b`, in layout order; none for equal
// records.
std::vector<RecordDifference> CompareRecords(const ControllerRecord& a, const ControllerRecord& b);

}  // namespace kpx
