// The comparison of two records that differ in one place, for a place of
// every kind: exactly that difference is found, with its grid box for a
// process element.  Bytes decide throughout.
#include "record/record_diff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace kpx {
namespace {

using Change = std::function<void(ControllerRecord&)>;

// A difference as one line, so that a failure shows what was found.
std::string Describe(const RecordDifference& difference) {
  // A field difference reads like "ControllerName 0+20", offset plus width; a process element adds
  // its row number, box and slot. An unused stretch is named whole, followed by the runs of bytes
  // in it that differ, with inclusive ends.
  if (const auto* unused = std::get_if<UnusedDifference>(&difference)) {
    std::string text = "unused " + std::to_string(unused->stretch.first) + "-" +
                       std::to_string(unused->stretch.last) + ":";
    for (const UnusedStretch& run : unused->runs)
      text += " " + std::to_string(run.first) + "-" + std::to_string(run.last);
    return text;
  }
  const auto& field = std::get<FieldDifference>(difference);
  std::string text = std::string(field.field->name) + " " + std::to_string(field.offset) + "+" +
                     std::to_string(field.width);
  if (field.box)
    text += " row " + std::to_string(static_cast<int>(field.box->row)) + " box " +
            std::to_string(field.box->box) + " slot " + std::to_string(field.box->slot);
  return text;
}

// Expected lines go through Describe as well, so the wording can change in one place. The width is
// that of one element, not of the array, and slot counts across all processes: scribe 1 is slot 4
// and point 4 is slot 9.
std::string Element(Field f, std::size_t offset, GridRow row, int box, ProcessSlot slot) {
  return Describe(FieldDifference{&Info(f), offset, kCodeTextWidth, GridBox{row, box, slot}});
}

// Outside the process arrays a difference covers the whole field, even if a single byte changed,
// and has no grid box.
std::string Plain(Field f) {
  return Describe(FieldDifference{&Info(f), Offset(f), Width(f), std::nullopt});
}

void Nothing(ControllerRecord&) {}

// Splitting the setup from the change lets a case fix the starting value. For 0.0 against -0.0,
// both records first get 0.0 and the second then gets -0.0; the two are equal as numbers but
// differ in the sign bit, so a difference is expected. A NaN and its copy are unequal as numbers
// yet the same bytes, so none is.
struct OnePlace {
  const char* what;
  Change before;         // applied to both records
  Change change;         // applied to the second only
  std::string expected;  // the one difference, described; empty for equal records
};

const OnePlace kOnePlace[] = {
    {"text", Nothing, [](auto& r) { SetText(r, Field::ControllerName, "Other"); },
     Plain(Field::ControllerName)},
    {"behind a text's NUL", Nothing, [](auto& r) { *r.at(Offset(Field::EndOfFile) + 6) = 'x'; },
     Plain(Field::EndOfFile)},
    {"double", Nothing, [](auto& r) { SetDouble(r, Field::RapidThreshold, 6.000001); },
     Plain(Field::RapidThreshold)},
    {"a NaN for a number", Nothing,
     [](auto& r) { SetDouble(r, Field::MinArcRadius, std::nan("")); }, Plain(Field::MinArcRadius)},
    {"a NaN against its copy", [](auto& r) { SetDouble(r, Field::MinArcRadius, std::nan("7")); },
     Nothing, ""},
    {"0.0 against -0.0", [](auto& r) { SetDouble(r, Field::MinArcDistance, 0.0); },
     [](auto& r) { SetDouble(r, Field::MinArcDistance, -0.0); }, Plain(Field::MinArcDistance)},
    {"integer", Nothing, [](auto& r) { SetInt16(r, Field::NormalShiftInch, -3); },
     Plain(Field::NormalShiftInch)},
    {"16-bit flag", Nothing, [](auto& r) { SetInt16(r, Field::PlusOnXY, 1); },
     Plain(Field::PlusOnXY)},
    {"byte flag", Nothing, [](auto& r) { *r.at(Offset(Field::KerfCompIncludesValue)) = 1; },
     Plain(Field::KerfCompIncludesValue)},
    {"process name", Nothing, [](auto& r) { SetCode(r, ProcessNameOffset(4), "Ink"); },
     Element(Field::ProcessName, ProcessNameOffset(4), GridRow::Name, 0, 4)},
    {"cut sequence", Nothing, [](auto& r) { SetCode(r, CutSeqCodeOffset(2, 1, 0), "M99"); },
     Element(Field::CutSeqCodes, CutSeqCodeOffset(2, 1, 0), GridRow::OffUpSeq, 1, 0)},
    {"scribe sequence", Nothing, [](auto& r) { SetCode(r, ScribeSeqCodeOffset(1, 2, 1), "M9"); },
     Element(Field::ScribeSeqCodes, ScribeSeqCodeOffset(1, 2, 1), GridRow::OffSeq, 2, 4)},
    {"point activation", Nothing, [](auto& r) { SetCode(r, PointActivateCodeOffset(3, 4), "G4"); },
     Element(Field::PointActivateCodes, PointActivateCodeOffset(3, 4), GridRow::ActivateSeq, 3, 9)},
    {"offset on", Nothing, [](auto& r) { SetCode(r, OffsetOnCodeOffset(2, 7), "G41"); },
     Element(Field::OffsetOnCodes, OffsetOnCodeOffset(2, 7), GridRow::OffsetOn, 2, 7)},
    {"offset off", Nothing, [](auto& r) { SetCode(r, OffsetOffCodeOffset(0, 3), "G40"); },
     Element(Field::OffsetOffCodes, OffsetOffCodeOffset(0, 3), GridRow::OffsetOff, 0, 3)},
    {"before process", Nothing, [](auto& r) { SetCode(r, BeforeProcessCodeOffset(5), "M7"); },
     Element(Field::BeforeProcessCodes, BeforeProcessCodeOffset(5), GridRow::BeforeProcess, 0, 5)},
    {"after process, behind the NUL", Nothing,
     [](auto& r) { *r.at(AfterProcessCodeOffset(9) + 9) = 'x'; },
     Element(Field::AfterProcessCodes, AfterProcessCodeOffset(9), GridRow::AfterProcess, 0, 9)},
    {"unused bytes, two runs", Nothing,
     [](auto& r) {
       // Neighbouring bytes join into one run, while 779, the last byte of the stretch, forms a
       // run of its own. The fill pattern puts 166, 173 and 77 at these places, so writing 1
       // really changes each of them.
       r.bytes[170] = 1;
       r.bytes[171] = 1;
       r.bytes[779] = 1;
     },
     "unused 166-779: 170-171 779-779"},
};

TEST(RecordDiff, FindsExactlyTheOnePlaceThatDiffers) {
  for (const OnePlace& c : kOnePlace) {
    ControllerRecord a;
    // The pattern gives adjacent bytes different values, so the unchanged rest of the record is
    // not just zeros.
    for (std::size_t i = 0; i < kRecordSize; ++i) a.bytes[i] = static_cast<std::uint8_t>(i * 7);
    c.before(a);
    // The copy is taken after the setup and before the change, so only the change can tell the
    // records apart.
    ControllerRecord b = a;
    c.change(b);
    std::vector<std::string> found;
    for (const RecordDifference& d : CompareRecords(a, b)) found.push_back(Describe(d));
    const std::vector<std::string> expected =
        c.expected.empty() ? std::vector<std::string>{} : std::vector{c.expected};
    // Comparing the whole list also fails a case that reports the right place plus another one.
    EXPECT_EQ(found, expected) << c.what;
  }
}

// With every byte different, every field, element and unused stretch is one
// difference, in layout order.
TEST(RecordDiff, ListsEveryPlaceOnceInLayoutOrder) {
  ControllerRecord a;
  ControllerRecord b;
  // This relies on a default record holding no 0xff byte; any such byte would be equal in both and
  // break the counts below.
  b.bytes.fill(0xff);
  const std::vector<RecordDifference> found = CompareRecords(a, b);

  std::size_t places = UnusedStretches().size();
  // A text array counts once per ten-byte element, so CutSeqCodes adds 27 places, and any other
  // field adds one.
  for (const FieldInfo& f : kFields)
    places += f.kind == FieldKind::TextArray ? f.width / kCodeTextWidth : 1;
  EXPECT_EQ(found.size(), places);

  // Each difference must start where the one before it ended. ControllerName moves the cursor from
  // 0 to 20, where StartOfFile has to follow, so a gap, a repeat or a wrong order fails at once.
  std::size_t next = 0;  // every byte covered once, in order
  for (const RecordDifference& d : found) {
    if (const auto* unused = std::get_if<UnusedDifference>(&d)) {
      EXPECT_EQ(unused->stretch.first, next);
      // With all bytes different, the stretch must be a single run from end to end. The assertion
      // also guards the runs[0] accesses that follow.
      ASSERT_EQ(unused->runs.size(), 1u);
      EXPECT_EQ(unused->runs[0].first, unused->stretch.first);
      EXPECT_EQ(unused->runs[0].last, unused->stretch.last);
      // The last byte is inclusive, so stretch 50-59 moves the cursor to 60.
      next = unused->stretch.last + 1;
      continue;
    }
    const auto& field = std::get<FieldDifference>(d);
    EXPECT_EQ(field.offset, next) << field.field->name;
    EXPECT_EQ(field.box.has_value(), field.field->kind == FieldKind::TextArray);
    next = field.offset + field.width;
  }
  // The walk has to finish at the record's end, or a missing tail would go unnoticed: the last
  // stretch, 3219-3227, leaves the cursor at 3228.
  EXPECT_EQ(next, kRecordSize);
}

}  // namespace
}  // namespace kpx
