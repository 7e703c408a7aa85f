// The process grids' addressing checked against the record's invariants:
// every box of every column is a distinct char[10] element inside the array
// of its row, each element of the process arrays is reached exactly once,
// and the boxes a kind of process lacks are the ones the record lacks.
#include "record/process_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kpx {
namespace {

// The array whose element a box must be.
Field ArrayOf(GridRow row) {
  switch (row) {
    case GridRow::Name:
      return Field::ProcessName;
    case GridRow::OnSeq:
    case GridRow::OffSeq:
    case GridRow::OffUpSeq:
      return Field::CutSeqCodes;  // or ScribeSeqCodes
    case GridRow::ActivateSeq:
      return Field::PointActivateCodes;
    case GridRow::OffsetOn:
      return Field::OffsetOnCodes;
    case GridRow::OffsetOff:
      return Field::OffsetOffCodes;
    case GridRow::BeforeProcess:
      return Field::BeforeProcessCodes;
    case GridRow::AfterProcess:
      return Field::AfterProcessCodes;
  }
  return Field::ProcessName;
}

bool Inside(std::size_t offset, Field f) {
  return offset >= Offset(f) && offset + kCodeTextWidth <= Offset(f) + Width(f) &&
         (offset - Offset(f)) % kCodeTextWidth == 0;
}

template <std::size_t N>
int BoxesOfColumn(const std::array<GridRow, N>& rows, ProcessSlot slot,
                  std::multiset<std::size_t>& seen) {
  int boxes = 0;
  for (GridRow row : rows) {
    for (int box = 0; box < BoxesIn(row); ++box) {
      const std::optional<std::size_t> offset = GridBoxOffset(row, box, slot);
      if (!offset) continue;
      ++boxes;
      seen.insert(*offset);
      Field array = ArrayOf(row);
      if (array == Field::CutSeqCodes && slot >= kFirstScribeSlot) array = Field::ScribeSeqCodes;
      EXPECT_TRUE(Inside(*offset, array)) << "slot " << slot << " box " << box;
    }
  }
  return boxes;
}

TEST(ProcessGrid, ColumnsHaveTheirKindsBoxesAndCoverEveryProcessElementOnce) {
  std::multiset<std::size_t> seen;
  for (ProcessSlot slot = kFirstCutSlot; slot < kFirstPointSlot; ++slot)
    EXPECT_EQ(BoxesOfColumn(kCutScribeGridRows, slot, seen), slot < kFirstScribeSlot ? 18 : 15)
        << "slot " << slot;
  for (ProcessSlot slot = kFirstPointSlot; slot < kProcessSlots; ++slot)
    EXPECT_EQ(BoxesOfColumn(kPointGridRows, slot, seen), 13) << "slot " << slot;

  for (std::size_t offset : seen) EXPECT_EQ(seen.count(offset), 1u) << offset;
  std::size_t arrayElements = 0;
  for (Field f : {Field::ProcessName, Field::CutSeqCodes, Field::ScribeSeqCodes,
                  Field::PointActivateCodes, Field::OffsetOnCodes, Field::OffsetOffCodes,
                  Field::BeforeProcessCodes, Field::AfterProcessCodes})
    arrayElements += Width(f) / kCodeTextWidth;
  EXPECT_EQ(seen.size(), arrayElements);
}

TEST(ProcessGrid, ScribesHaveNoOffUpRowAndOnlyPointsAnActivateRow) {
  for (ProcessSlot slot = 0; slot < kProcessSlots; ++slot) {
    const bool cut = slot < kFirstScribeSlot;
    const bool point = slot >= kFirstPointSlot;
    for (int box = 0; box < 3; ++box) {
      EXPECT_EQ(GridBoxOffset(GridRow::OffUpSeq, box, slot).has_value(), cut) << slot;
      EXPECT_EQ(GridBoxOffset(GridRow::OnSeq, box, slot).has_value(), !point) << slot;
      EXPECT_EQ(GridBoxOffset(GridRow::ActivateSeq, box, slot).has_value(), point) << slot;
    }
  }
}

// Codes run down a cell: box k of a sequence row is code k of that process,
// the two sequences of a scribe are its On and Off codes.
TEST(ProcessGrid, BoxesAreTheCodesOfTheirProcessInOrder) {
  EXPECT_EQ(GridBoxOffset(GridRow::OnSeq, 2, 1), CutSeqCodeOffset(0, 2, 1));
  EXPECT_EQ(GridBoxOffset(GridRow::OffUpSeq, 1, 2), CutSeqCodeOffset(2, 1, 2));
  EXPECT_EQ(GridBoxOffset(GridRow::OffSeq, 0, 4), ScribeSeqCodeOffset(1, 0, 1));
  EXPECT_EQ(GridBoxOffset(GridRow::ActivateSeq, 3, 9), PointActivateCodeOffset(3, 4));
  EXPECT_EQ(GridBoxOffset(GridRow::OffsetOff, 2, 7), OffsetOffCodeOffset(2, 7));
  EXPECT_EQ(GridBoxOffset(GridRow::Name, 0, 6), ProcessNameOffset(6));
}

// Each process element's box is found from its offset, and nothing else is
// taken for one.
TEST(ProcessGrid, EachElementLeadsBackToItsBox) {
  for (ProcessSlot slot = 0; slot < kProcessSlots; ++slot)
    for (GridRow row : kGridRows)
      for (int box = 0; box < BoxesIn(row); ++box)
        if (const auto offset = GridBoxOffset(row, box, slot)) {
          EXPECT_EQ(GridBoxAt(*offset), (GridBox{row, box, slot})) << *offset;
        }
  EXPECT_EQ(GridBoxAt(Offset(Field::ControllerName)), std::nullopt);
  EXPECT_EQ(GridBoxAt(ProcessNameOffset(2) + 1), std::nullopt);
  EXPECT_EQ(GridBoxAt(Offset(Field::AfterProcessCodes) + Width(Field::AfterProcessCodes)),
            std::nullopt);
  EXPECT_EQ(GridBoxAt(kRecordSize), std::nullopt);
}

// Looked up by field and element, every element of every array gives the
// box its offset gives; a plain field and an element past the end give none.
TEST(ProcessGrid, ElementLookupAgreesWithOffsetLookup) {
  for (const FieldInfo& field : kFields) {
    const std::size_t elements = field.width / kCodeTextWidth;
    if (field.kind != FieldKind::TextArray) {
      EXPECT_EQ(GridBoxOfElement(field, 0), std::nullopt) << field.name;
      continue;
    }
    for (std::size_t e = 0; e < elements; ++e)
      EXPECT_EQ(GridBoxOfElement(field, e), GridBoxAt(field.offset + kCodeTextWidth * e))
          << field.name << " " << e;
    EXPECT_EQ(GridBoxOfElement(field, elements), std::nullopt) << field.name;
  }
}

}  // namespace
}  // namespace kpx
