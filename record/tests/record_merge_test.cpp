// The three-way merge on cases that each show one rule: a change on one
// side, alike changes, clashing ones, bytes deciding, unused stretches whole,
// and process counts merged with the columns they add or remove.
#include "record/record_merge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace kpx {
namespace {

using Change = std::function<void(ControllerRecord&)>;

// Stands for a side that made no edit; as a case's merged change it says the result must equal the
// base.
void Nothing(ControllerRecord&) {}

// Two cut processes, one scribe and two point processes, each with a name
// and a code or two; the columns beyond the counts empty, as the desktop
// editor saves them.
ControllerRecord Base() {
  ControllerRecord r;
  SetText(r, Field::EndOfFile, "M30");
  SetDouble(r, Field::RapidThreshold, 6.0);
  // A count field holds the index of the last process, not how many there are: 1 here means two
  // cut processes, the 0 below one scribe process. With none left it is -1.
  SetInt16(r, Field::LastCutProcess, 1);
  SetInt16(r, Field::LastScribeProcess, 0);
  SetInt16(r, Field::LastPointProcess, 1);
  // Slots 0 and 1 are cut columns, 3 is the scribe one, 5 and 6 are point ones. Slots 2 and 4 stay
  // empty for the cases that add a process.
  for (ProcessSlot slot : {0, 1, 3, 5, 6}) {
    SetCode(r, ProcessNameOffset(slot), "P" + std::to_string(slot));
    SetCode(r, OffsetOnCodeOffset(0, slot), "G4" + std::to_string(slot));
  }
  // Gives slot 1 a cut text too, so removing that process empties three fields: the name, this
  // code and the offset code. The expected conflict strings list them by offset.
  SetCode(r, CutSeqCodeOffset(0, 0, 1), "M07");
  return r;
}

// What the desktop editor's Delete leaves of the last process of a kind:
// the count one lower and every text of its column empty.
Change RemoveLast(Field count, ProcessSlot firstSlot) {
  // Captures by value, because the returned change is kept in the case table and runs long after
  // count and firstSlot are gone.
  return [=](ControllerRecord& r) {
    // Read before the count is lowered, since it also picks the column to empty: for cut processes
    // in the base, last is 1, the count becomes 0 and slot 0 + 1 is cleared.
    const int last = GetInt16(r, count);
    SetInt16(r, count, static_cast<std::int16_t>(last - 1));
    // Walks the whole grid and skips a box that has no offset in this column, as the rows do not
    // serve each kind of process alike.
    for (GridRow row : kGridRows)
      for (int box = 0; box < BoxesIn(row); ++box)
        if (auto offset = GridBoxOffset(row, box, firstSlot + last)) SetCode(r, *offset, "");
  };
}

// Runs first and then second on the same record, so where both write one place the second stands.
Change Both(Change first, Change second) {
  return [=](ControllerRecord& r) {
    first(r);
    second(r);
  };
}

// Keeps the pointer, not a copy of the text, so the text must outlive the change; the string
// literals passed here do.
Change Code(std::size_t offset, const char* text) {
  return [=](ControllerRecord& r) { SetCode(r, offset, text); };
}

// Sets the count alone and leaves the column's texts as they are, so a case that adds a process
// has to fill its texts with a change of its own.
Change Count(Field count, int value) {
  return [=](ControllerRecord& r) { SetInt16(r, count, static_cast<std::int16_t>(value)); };
}

// The offset tells elements of one array apart: ProcessName@796 and ProcessName@806 are the names
// in slots 1 and 2.
std::string Describe(const FieldDifference& field) {
  return std::string(field.field->name) + "@" + std::to_string(field.offset);
}

std::string Describe(const MergeConflict& conflict) {
  if (const auto* field = std::get_if<FieldDifference>(&conflict)) return Describe(*field);
  if (const auto* unused = std::get_if<UnusedDifference>(&conflict)) {
    // Gives the first byte of the stretch and then the runs that differ, both ends included:
    // "unused 166: 170-170 300-300" is two runs of one byte each.
    std::string text = "unused " + std::to_string(unused->stretch.first) + ":";
    for (const UnusedStretch& run : unused->runs)
      text += " " + std::to_string(run.first) + "-" + std::to_string(run.last);
    return text;
  }
  // The last alternative left; std::get throws if a new kind of conflict is added without a branch
  // above. The text ends at the colon when no element of the unit differs.
  const auto& unit = std::get<ProcessCountConflict>(conflict);
  std::string text = std::string(Info(unit.count).name) + " with slots " +
                     std::to_string(unit.firstSlot) + "+" + std::to_string(unit.slots) + ":";
  for (const FieldDifference& element : unit.elements) text += " " + Describe(element);
  return text;
}

const ControllerRecord kBase = Base();
const std::size_t kEndOfFile = Offset(Field::EndOfFile);

// Each change is applied to its own copy of the base, merged included, so it has to describe the
// whole expected result and not just what theirs adds. The conflicts are compared in the order the
// merge reports them.
struct MergeCase {
  const char* what;
  Change ours, theirs;
  Change merged;  // what the merge makes of the base
  std::vector<std::string> conflicts;
};

// These changes have to stand above kCases, which copies them while it is initialized; objects at
// namespace scope in one file are initialized in the order they are written.
const Change kRemoveCut = RemoveLast(Field::LastCutProcess, kFirstCutSlot);
const Change kRemovePoint = RemoveLast(Field::LastPointProcess, kFirstPointSlot);
const Change kRapid75 = [](auto& r) { SetDouble(r, Field::RapidThreshold, 7.5); };
const Change kRapid8 = [](auto& r) { SetDouble(r, Field::RapidThreshold, 8.0); };
const Change kEnd02 = [](auto& r) { SetText(r, Field::EndOfFile, "M02"); };

// A count conflict covers the columns after the lowest of the three counts up to the highest,
// ending at the last column. With a base of 1, ours 2 and theirs 0, the cut slots are 1 and 2,
// shown as "1+2". Unused stretches are kept just as whole: ours sets bytes 170 and 171, theirs 171
// and 300, and byte 300 is not taken although ours left it alone.
const MergeCase kCases[] = {
    {"nothing changed", Nothing, Nothing, Nothing, {}},
    {"different fields", kRapid75, kEnd02, Both(kRapid75, kEnd02), {}},
    {"one field alike", kEnd02, kEnd02, kEnd02, {}},
    {"one field two ways: ours stays", kRapid75, kRapid8, kRapid75, {"RapidThreshold@3056"}},
    {"theirs behind a text's NUL",
     Nothing,
     [](auto& r) { *r.at(kEndOfFile + 7) = 'x'; },
     [](auto& r) { *r.at(kEndOfFile + 7) = 'x'; },
     {}},
    {"shown alike, bytes apart: 0.0 against -0.0",
     [](auto& r) { SetDouble(r, Field::MinArcRadius, 0.0 * -1); },
     [](auto& r) { *r.at(Offset(Field::MinArcRadius)) = 1; },
     [](auto& r) { SetDouble(r, Field::MinArcRadius, -0.0); },
     {"MinArcRadius@3112"}},
    {"a NaN both ways alike",
     [](auto& r) { SetDouble(r, Field::MinArcDistance, std::nan("3")); },
     [](auto& r) { SetDouble(r, Field::MinArcDistance, std::nan("3")); },
     [](auto& r) { SetDouble(r, Field::MinArcDistance, std::nan("3")); },
     {}},
    {"elements of one array apart",
     Code(CutSeqCodeOffset(1, 2, 0), "M1"),
     Code(CutSeqCodeOffset(1, 2, 1), "M2"),
     Both(Code(CutSeqCodeOffset(1, 2, 0), "M1"), Code(CutSeqCodeOffset(1, 2, 1), "M2")),
     {}},
    {"an unused stretch on one side",
     Nothing,
     [](auto& r) { r.bytes[52] = 9; },
     [](auto& r) { r.bytes[52] = 9; },
     {}},
    {"one unused stretch on both sides: whole, the runs apart listed",
     [](auto& r) { r.bytes[170] = r.bytes[171] = 1; },
     [](auto& r) { r.bytes[171] = r.bytes[300] = 1; },
     [](auto& r) { r.bytes[170] = r.bytes[171] = 1; },
     {"unused 166: 170-170 300-300"}},

    {"a process removed, another field changed",
     kRemoveCut,
     kRapid75,
     Both(kRemoveCut, kRapid75),
     {}},
    {"a process removed, a text of it changed: one unit, ours",
     kRemoveCut,
     Code(CutSeqCodeOffset(0, 0, 1), "M08"),
     kRemoveCut,
     {"LastCutProcess with slots 1+1: ProcessName@796 CutSeqCodes@1404 OffsetOnCodes@1994"}},
    {"a process removed, an empty text of it filled: one unit, ours",
     kRemoveCut,
     Code(OffsetOffCodeOffset(2, 1), "G40"),
     kRemoveCut,
     {"LastCutProcess with slots 1+1: ProcessName@796 CutSeqCodes@1404 OffsetOnCodes@1994 "
      "OffsetOffCodes@2494"}},
    {"theirs removed, ours filled a text of it: one unit, ours",
     Code(ProcessNameOffset(6), "Ink"),
     kRemovePoint,
     Code(ProcessNameOffset(6), "Ink"),
     {"LastPointProcess with slots 6+1: ProcessName@846 OffsetOnCodes@2044"}},
    {"the only scribe process removed, its empty after-code filled: one unit, ours",
     RemoveLast(Field::LastScribeProcess, kFirstScribeSlot),
     Code(AfterProcessCodeOffset(3), "M9"),
     RemoveLast(Field::LastScribeProcess, kFirstScribeSlot),
     {"LastScribeProcess with slots 3+1: ProcessName@816 OffsetOnCodes@2014 "
      "AfterProcessCodes@2714"}},
    {"a process removed by both", kRemoveCut, kRemoveCut, kRemoveCut, {}},
    {"a process removed, the other kind's texts changed",
     kRemovePoint,
     Code(ScribeSeqCodeOffset(0, 0, 0), "M5"),
     Both(kRemovePoint, Code(ScribeSeqCodeOffset(0, 0, 0), "M5")),
     {}},
    {"a process added and named, a text of its column filled on the other side",
     Both(Count(Field::LastCutProcess, 2), Code(ProcessNameOffset(2), "Plasma")),
     Code(CutSeqCodeOffset(0, 0, 2), "M07"),
     Both(Both(Count(Field::LastCutProcess, 2), Code(ProcessNameOffset(2), "Plasma")),
          Code(CutSeqCodeOffset(0, 0, 2), "M07")),
     {}},
    {"the same process added on both sides, each filling other texts",
     Both(Count(Field::LastScribeProcess, 1), Code(ProcessNameOffset(4), "Pen")),
     Both(Count(Field::LastScribeProcess, 1), Code(BeforeProcessCodeOffset(4), "M50")),
     Both(Both(Count(Field::LastScribeProcess, 1), Code(ProcessNameOffset(4), "Pen")),
          Code(BeforeProcessCodeOffset(4), "M50")),
     {}},
    {"one side added, the other removed: one unit over both columns, ours",
     Both(Count(Field::LastCutProcess, 2), Code(ProcessNameOffset(2), "Plasma")),
     kRemoveCut,
     Both(Count(Field::LastCutProcess, 2), Code(ProcessNameOffset(2), "Plasma")),
     {"LastCutProcess with slots 1+2: ProcessName@796 ProcessName@806 CutSeqCodes@1404 "
      "OffsetOnCodes@1994"}},
    {"counts apart, both past the last column: the columns up to it",
     Count(Field::LastPointProcess, 7),
     Count(Field::LastPointProcess, 9),
     Count(Field::LastPointProcess, 7),
     {"LastPointProcess with slots 7+3:"}},
};

TEST(RecordMerge, MergesEachCaseByItsRule) {
  for (const MergeCase& c : kCases) {
    ControllerRecord ours = kBase, theirs = kBase, expected = kBase;
    c.ours(ours);
    c.theirs(theirs);
    c.merged(expected);
    const RecordMerge merge = MergeRecords(kBase, ours, theirs);
    std::vector<std::string> conflicts;
    for (const MergeConflict& conflict : merge.conflicts) conflicts.push_back(Describe(conflict));
    EXPECT_EQ(conflicts, c.conflicts) << c.what;
    // Compares the whole record, so a stray write in any other field fails the case too. The NaN
    // case relies on this going by bytes, as a NaN compared as a double is unequal to itself.
    EXPECT_TRUE(merge.merged == expected) << c.what;
  }
}

// Whatever the records, a side that changed nothing gives the other side,
// alike sides give themselves, and whatever a merge takes from theirs is a
// place ours left as the base had it.
TEST(RecordMerge, HoldsForAnyRecords) {
  // A fixed seed gives the same records on each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(20270103);
  // Scatters 40 small byte values over the base, in fields and unused stretches alike, then sets
  // each count with a chance of one in three. The counts run from -3 to 6; the unsigned
  // subtraction wraps below zero, and the cast brings it back to a negative number.
  auto anyRecord = [&] {
    ControllerRecord r = kBase;
    for (int i = 0; i < 40; ++i)
      r.bytes[random() % kRecordSize] = static_cast<std::uint8_t>(random() % 4);
    // Counts from below none to past the last column, now and then.
    for (Field count : {Field::LastCutProcess, Field::LastScribeProcess, Field::LastPointProcess})
      if (random() % 3 == 0) SetInt16(r, count, static_cast<std::int16_t>(random() % 10 - 3));
    return r;
  };
  for (int round = 0; round < 200; ++round) {
    const ControllerRecord base = anyRecord(), other = anyRecord();
    // In each of the three pairs a side equals the base or both sides are alike, so the one right
    // result is other, without a conflict.
    const std::initializer_list<std::pair<ControllerRecord, ControllerRecord>> sides{
        {base, other}, {other, base}, {other, other}};
    for (const auto& [ours, theirs] : sides) {
      const RecordMerge merge = MergeRecords(base, ours, theirs);
      EXPECT_TRUE(merge.conflicts.empty()) << round;
      EXPECT_TRUE(merge.merged == other) << round;
    }
    const ControllerRecord third = anyRecord();
    // Three unrelated records, so conflicts are expected here and not checked; what matters is
    // where the merged bytes come from.
    const RecordMerge merge = MergeRecords(base, other, third);
    // Comparing ours with the result leaves just the places the merge took from theirs. A conflict
    // keeps ours and so does not show up in this list.
    for (const RecordDifference& d : CompareRecords(other, merge.merged)) {
      const auto* field = std::get_if<FieldDifference>(&d);
      // Both kinds of difference become one half-open byte range. A stretch's last byte belongs to
      // it, hence the one added to its end.
      const std::size_t first = field ? field->offset : std::get<UnusedDifference>(d).stretch.first;
      const std::size_t end =
          field ? first + field->width : std::get<UnusedDifference>(d).stretch.last + 1;
      // What differs from ours came from theirs, where ours left the base.
      for (std::size_t at = first; at < end; ++at) {
        // Checks the full width of the field or stretch, not just the bytes that differ, so a
        // value mixed from both sides would fail.
        EXPECT_EQ(merge.merged.bytes[at], third.bytes[at]) << round << " at " << at;
        EXPECT_EQ(other.bytes[at], base.bytes[at]) << round << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace kpx
