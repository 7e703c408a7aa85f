// The process grids both editors show: one column per process, one row per
// kind of process text, each row one or more boxes (codes, 0 on top).  A box
// of a row for a process slot is one char[10] element of the record, or none
// where the record holds no such text for that kind of process: scribe
// processes have no Off/Up sequence, only point processes have an Activate
// sequence, and point processes have no On, Off or Off/Up sequence.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "record/kpx_dcl.h"

namespace kpx {

enum class GridRow {
  Name,
  OnSeq,
  OffSeq,
  OffUpSeq,
  ActivateSeq,
  OffsetOn,
  OffsetOff,
  BeforeProcess,
  AfterProcess,
};

// Boxes of a row: the element count of its code dimension.
constexpr int BoxesIn(GridRow row) {
  switch (row) {
    case GridRow::ActivateSeq:
      return Info(Field::PointActivateCodes).dims[0];
    case GridRow::OnSeq:
    case GridRow::OffSeq:
    case GridRow::OffUpSeq:
      return Info(Field::CutSeqCodes).dims[1];
    case GridRow::OffsetOn:
    case GridRow::OffsetOff:
      return Info(Field::OffsetOnCodes).dims[0];
    case GridRow::Name:
    case GridRow::BeforeProcess:
    case GridRow::AfterProcess:
      break;
  }
  return 1;
}

// The record element behind box `box` of `row` for process `slot`; none
// where that kind of process has no such text.
constexpr std::optional<std::size_t> GridBoxOffset(GridRow row, int box, ProcessSlot slot) {
  const bool cut = slot < kFirstScribeSlot;
  const bool point = slot >= kFirstPointSlot;
  switch (row) {
    case GridRow::Name:
      return ProcessNameOffset(slot);
    case GridRow::OnSeq:
    case GridRow::OffSeq:
    case GridRow::OffUpSeq: {
      const int sequence = static_cast<int>(row) - static_cast<int>(GridRow::OnSeq);
      if (cut) return CutSeqCodeOffset(sequence, box, slot - kFirstCutSlot);
      if (point || row == GridRow::OffUpSeq) return std::nullopt;
      return ScribeSeqCodeOffset(sequence, box, slot - kFirstScribeSlot);
    }
    case GridRow::ActivateSeq:
      if (!point) return std::nullopt;
      return PointActivateCodeOffset(box, slot - kFirstPointSlot);
    case GridRow::OffsetOn:
      return OffsetOnCodeOffset(box, slot);
    case GridRow::OffsetOff:
      return OffsetOffCodeOffset(box, slot);
    case GridRow::BeforeProcess:
      return BeforeProcessCodeOffset(slot);
    case GridRow::AfterProcess:
      return AfterProcessCodeOffset(slot);
  }
  return std::nullopt;
}

// Every row, as the enum lists them.
inline constexpr std::array kGridRows{
    GridRow::Name,      GridRow::OnSeq,         GridRow::OffSeq,
    GridRow::OffUpSeq,  GridRow::ActivateSeq,   GridRow::OffsetOn,
    GridRow::OffsetOff, GridRow::BeforeProcess, GridRow::AfterProcess,
};

static_assert(
    [] {
      for (std::size_t i = 0; i < kGridRows.size(); ++i)
        if (kGridRows[i] != static_cast<GridRow>(i)) return false;
      return kGridRows.back() == GridRow::AfterProcess;
    }(),
    "kGridRows lists every row once, in order");

// Where a process element sits in the grids.
struct GridBox {
  GridRow row;
  int box;
  ProcessSlot slot;
  friend bool operator==(const GridBox&, const GridBox&) = default;
};

namespace process_grid_detail {

// Where each text array's elements start in one table of all of them.
inline constexpr auto kFirstElementOf = [] {
  std::array<std::size_t, kFields.size()> first{};
  std::size_t next = 0;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    first[i] = next;
    if (kFields[i].kind == FieldKind::TextArray) next += kFields[i].width / kCodeTextWidth;
  }
  return first;
}();
inline constexpr std::size_t kElements = [] {
  std::size_t count = 0;
  for (const FieldInfo& f : kFields)
    if (f.kind == FieldKind::TextArray) count += f.width / kCodeTextWidth;
  return count;
}();

// The text array whose element starts at `offset`; none elsewhere.
constexpr const FieldInfo* TextArrayAt(std::size_t offset) {
  for (const FieldInfo& f : kFields)
    if (f.kind == FieldKind::TextArray && offset >= f.offset && offset < f.offset + f.width)
      return (offset - f.offset) % kCodeTextWidth == 0 ? &f : nullptr;
  return nullptr;
}

// The grid box of every element of every text array, worked out once when
// the program is built; the first found, in slot, row and box order, where
// two boxes were to show one element.
inline constexpr auto kBoxByElement = [] {
  std::array<std::optional<GridBox>, kElements> boxes{};
  for (ProcessSlot slot = 0; slot < kProcessSlots; ++slot)
    for (GridRow row : kGridRows)
      for (int box = 0; box < BoxesIn(row); ++box)
        if (const std::optional<std::size_t> offset = GridBoxOffset(row, box, slot)) {
          const FieldInfo& field = *TextArrayAt(*offset);
          std::optional<GridBox>& entry =
              boxes[kFirstElementOf[static_cast<std::size_t>(field.id)] +
                    (*offset - field.offset) / kCodeTextWidth];
          if (!entry) entry = GridBox{row, box, slot};
        }
  return boxes;
}();

}  // namespace process_grid_detail

// The grid box of element `element` (in layout order, 0 first) of the text
// array `field`; none where no box shows that element.  A table lookup.
constexpr std::optional<GridBox> GridBoxOfElement(const FieldInfo& field, std::size_t element) {
  if (field.kind != FieldKind::TextArray || element >= field.width / kCodeTextWidth)
    return std::nullopt;
  return process_grid_detail::kBoxByElement
      [process_grid_detail::kFirstElementOf[static_cast<std::size_t>(field.id)] + element];
}

// The grid box of the process element at `elementOffset`; none for an offset
// that starts no element of a process array.
constexpr std::optional<GridBox> GridBoxAt(std::size_t elementOffset) {
  const FieldInfo* field = process_grid_detail::TextArrayAt(elementOffset);
  if (!field) return std::nullopt;
  return GridBoxOfElement(*field, (elementOffset - field->offset) / kCodeTextWidth);
}

// The rows of the two grids, top to bottom.
inline constexpr std::array kCutScribeGridRows{
    GridRow::Name,     GridRow::OnSeq,     GridRow::OffSeq,        GridRow::OffUpSeq,
    GridRow::OffsetOn, GridRow::OffsetOff, GridRow::BeforeProcess, GridRow::AfterProcess,
};
inline constexpr std::array kPointGridRows{
    GridRow::Name,      GridRow::ActivateSeq,   GridRow::OffsetOn,
    GridRow::OffsetOff, GridRow::BeforeProcess, GridRow::AfterProcess,
};

}  // namespace kpx
