/*
 * Builds the merge on a copy of ours, in two passes. The first walks what theirs changed from
 * base, copying each change in where ours still equals base and noting a conflict where ours and
 * theirs disagree. The second looks at each kind of process, and where its count and columns must
 * stay together, puts ours's bytes back over them and folds their conflicts into one. That pass
 * has to come second, since it undoes copies and removes conflicts made by the first. A final sort
 * restores layout order.
 */
#include "record/record_merge.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kpx {
namespace {

// A kind of process: its count field and its columns, as process slots.
struct ProcessKindColumns {
  Field count;
  ProcessSlot firstSlot;
  int columns;
};
constexpr ProcessKindColumns kProcessKinds[] = {
    {Field::LastCutProcess, kFirstCutSlot, kMaxCuts},
    {Field::LastScribeProcess, kFirstScribeSlot, kMaxScribes},
    {Field::LastPointProcess, kFirstPointSlot, kMaxPoints},
};

struct ColumnRange {
  ProcessSlot firstSlot;
  int slots;
};

bool SameBytes(const ControllerRecord& a, const ControllerRecord& b, std::size_t offset,
               std::size_t width) {
  return std::equal(a.at(offset), a.at(offset) + width, b.at(offset));
}

void CopyBytes(const ControllerRecord& from, ControllerRecord& to, std::size_t offset,
               std::size_t width) {
  std::copy(from.at(offset), from.at(offset) + width, to.at(offset));
}

// The columns the editors show for the record's count.
int Processes(const ControllerRecord& record, const ProcessKindColumns& kind) {
  // A count of 2 means 3 columns and -1 means none; the clamp keeps a count outside the kind's
  // range from leading to slots of another kind.
  return std::clamp(GetInt16(record, kind.count) + 1, 0, kind.columns);
}

// Every element of the process column of `slot`.
std::vector<std::size_t> ColumnElements(ProcessSlot slot) {
  // Listed in row order, not by offset; rows that hold no text for this kind of process are
  // skipped.
  std::vector<std::size_t> elements;
  for (GridRow row : kGridRows)
    for (int box = 0; box < BoxesIn(row); ++box)
      if (const std::optional<std::size_t> offset = GridBoxOffset(row, box, slot))
        elements.push_back(*offset);
  return elements;
}

// The columns merged whole with the count of `kind`, when it has to be.
std::optional<ColumnRange> WholeUnit(const ProcessKindColumns& kind, const ControllerRecord& base,
                                     const ControllerRecord& ours, const ControllerRecord& theirs) {
  const int baseCount = GetInt16(base, kind.count), oursCount = GetInt16(ours, kind.count),
            theirsCount = GetInt16(theirs, kind.count);
  const int baseColumns = Processes(base, kind);
  // With counts of 2 in base, 4 in ours and 1 in theirs, the columns number 3, 5 and 2, so the
  // unit starts at firstSlot + 2 and takes 3 slots. Different counts can clamp to the same number
  // of columns; the range then has no slots and the unit is the count alone.
  if (oursCount != baseCount && theirsCount != baseCount && oursCount != theirsCount) {
    const int oursColumns = Processes(ours, kind), theirsColumns = Processes(theirs, kind);
    const int lowest = std::min({baseColumns, oursColumns, theirsColumns});
    const int highest = std::max({baseColumns, oursColumns, theirsColumns});
    return ColumnRange{kind.firstSlot + lowest, highest - lowest};
  }
  // A side that removed columns, against the other side's changes to them.
  auto removedAndChanged = [&](const ControllerRecord& remover,
                               const ControllerRecord& other) -> std::optional<ColumnRange> {
    // Going from 5 columns to 3 gives firstSlot + 3 and 2 slots. If the count was raised instead,
    // slots is zero or negative, the loop below never runs and the merge stays field by field.
    const ColumnRange removed{kind.firstSlot + Processes(remover, kind),
                              baseColumns - Processes(remover, kind)};
    // An element matters only if it differs from both: equal to base means the other side left it
    // alone, equal to the remover means both sides ended with the same bytes. One such element is
    // enough to bind all the removed columns.
    for (ProcessSlot slot = removed.firstSlot; slot < removed.firstSlot + removed.slots; ++slot)
      for (std::size_t element : ColumnElements(slot))
        if (!SameBytes(other, base, element, kCodeTextWidth) &&
            !SameBytes(other, remover, element, kCodeTextWidth))
          return removed;
    return std::nullopt;
  };
  if (oursCount != baseCount && theirsCount == baseCount) return removedAndChanged(ours, theirs);
  if (theirsCount != baseCount && oursCount == baseCount) return removedAndChanged(theirs, ours);
  // Reached when neither side changed the count, or both changed it to the same value.
  return std::nullopt;
}

// A count conflict sorts by where its count lies, not by its columns.
std::size_t OffsetOf(const MergeConflict& conflict) {
  if (const auto* field = std::get_if<FieldDifference>(&conflict)) return field->offset;
  if (const auto* unused = std::get_if<UnusedDifference>(&conflict)) return unused->stretch.first;
  return Offset(std::get<ProcessCountConflict>(conflict).count);
}

// The count and its columns all taken from ours, their separate conflicts
// made one.
void MergeWhole(const ProcessKindColumns& kind, const ColumnRange& columns,
                const ControllerRecord& ours,
                const std::vector<RecordDifference>& oursAgainstTheirs, RecordMerge& merge) {
  // Offsets identify the unit's members from here on, for the copying, the erasing and the
  // collecting alike.
  std::set<std::size_t> unit{Offset(kind.count)};
  for (ProcessSlot slot = columns.firstSlot; slot < columns.firstSlot + columns.slots; ++slot)
    for (std::size_t element : ColumnElements(slot)) unit.insert(element);
  // Overwrites whatever the field pass took from theirs, including a count that only theirs
  // changed.
  for (std::size_t offset : unit)
    CopyBytes(ours, merge.merged, offset,
              offset == Offset(kind.count) ? Width(kind.count) : kCodeTextWidth);
  std::erase_if(merge.conflicts, [&](const MergeConflict& conflict) {
    const auto* field = std::get_if<FieldDifference>(&conflict);
    return field && unit.contains(field->offset);
  });
  ProcessCountConflict whole{kind.count, columns.firstSlot, columns.slots, {}};
  // Taken from ours against theirs rather than from the erased conflicts, so elements that only
  // one side changed are listed too. Requiring a box leaves out the count itself, which is a plain
  // field.
  for (const RecordDifference& difference : oursAgainstTheirs)
    if (const auto* field = std::get_if<FieldDifference>(&difference);
        field && field->box && unit.contains(field->offset))
      whole.elements.push_back(*field);
  merge.conflicts.push_back(std::move(whole));
}

}  // namespace

RecordMerge MergeRecords(const ControllerRecord& base, const ControllerRecord& ours,
                         const ControllerRecord& theirs) {
  // Starting from ours means that changes made only there, and places in conflict, need no
  // copying.
  RecordMerge merge{ours, {}};
  const std::vector<RecordDifference> oursAgainstTheirs = CompareRecords(ours, theirs);
  for (const RecordDifference& change : CompareRecords(base, theirs)) {
    if (const auto* field = std::get_if<FieldDifference>(&change)) {
      if (SameBytes(base, ours, field->offset, field->width))
        CopyBytes(theirs, merge.merged, field->offset, field->width);
      else if (!SameBytes(ours, theirs, field->offset, field->width))
        merge.conflicts.push_back(*field);
      continue;
    }
    const UnusedStretch& stretch = std::get<UnusedDifference>(change).stretch;
    if (SameBytes(base, ours, stretch.first, stretch.size())) {
      CopyBytes(theirs, merge.merged, stretch.first, stretch.size());
      continue;
    }
    // Reports the runs between ours and theirs, not those between base and theirs. If both sides
    // changed the stretch alike, it has no entry in this list and no conflict arises.
    for (const RecordDifference& difference : oursAgainstTheirs)
      if (const auto* unused = std::get_if<UnusedDifference>(&difference);
          unused && unused->stretch.first == stretch.first)
        merge.conflicts.push_back(*unused);
  }
  for (const ProcessKindColumns& kind : kProcessKinds)
    if (const std::optional<ColumnRange> columns = WholeUnit(kind, base, ours, theirs))
      MergeWhole(kind, *columns, ours, oursAgainstTheirs, merge);
  // Needed because count conflicts are appended behind all the others.
  std::stable_sort(
      merge.conflicts.begin(), merge.conflicts.end(),
      [](const MergeConflict& x, const MergeConflict& y) { return OffsetOf(x) < OffsetOf(y); });
  return merge;
}

}  // namespace kpx
