// A three-way merge of records by field, on the comparison of
// record_diff.h: each field, each process element and each unused stretch
// that CompareRecords tells apart is merged on its own, its bytes deciding.
//
// - changed on one side only (theirs against base, or ours against base):
//   that side's bytes;
// - changed alike on both sides: those bytes;
// - changed differently on both sides: a conflict, and ours's bytes stay.
//
// An unused stretch is merged whole: no editor knows what its bytes mean,
// so two changes to different bytes of one stretch are a conflict.
//
// A process count and the columns its change adds or removes are merged as
// one unit where merging them apart would give a record neither editor
// writes.  The desktop editor is the only one that changes a count, and it
// saves every column beyond the count empty; so
// - both sides changed the count, to different values: the count and every
//   column between the lowest and the highest of the three counts are one
//   conflict, all of them ours's (apart, ours's count could come with
//   theirs's emptied columns, or theirs's texts in columns ours's count
//   hides);
// - one side lowered the count and the other changed an element of a removed
//   column to other bytes than the remover left there: the count and the
//   removed columns are one conflict, all of them ours's (apart, a text would
//   stand in a column the count hides, and the desktop editor's next save
//   would drop it unseen).
// A count raised on one side merges field by field: the other side's texts
// in the added columns (the terminal editor shows every column) land in a
// column that now exists, a record the desktop editor writes after Add and
// typing.  Counts are taken as the editors take them: the number of
// processes is the count plus one, held to the kind's columns.
#pragma once

#include <variant>
#include <vector>

#include "record/record_diff.h"

namespace kpx {

// A count and the process columns merged with it as one unit.
struct ProcessCountConflict {
  Field count;                            // LastCutProcess, LastScribeProcess or LastPointProcess
  ProcessSlot firstSlot;                  // the unit's columns: firstSlot ...
  int slots;                              // ... and the next slots - 1; none when 0
  std::vector<FieldDifference> elements;  // those of the columns where ours and theirs differ
};

// A place both sides changed differently.  An unused stretch's runs are
// those where ours and theirs differ.
using MergeConflict = std::variant<FieldDifference, UnusedDifference, ProcessCountConflict>;

struct RecordMerge {
  ControllerRecord merged;
  std::vector<MergeConflict> conflicts;  // in layout order; none for a clean merge
};

// Merges what `ours` and `theirs` each changed from `base`.
RecordMerge MergeRecords(const ControllerRecord& base, const ControllerRecord& ours,
                         const ControllerRecord& theirs);

}  // namespace kpx
