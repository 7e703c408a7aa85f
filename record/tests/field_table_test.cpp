// The field table checked against the published record layout.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "record/kpx_dcl.h"

namespace {

// Holds the table of record fields to a second copy of the layout typed in by hand, so a slip in
// either one shows up as a mismatch. The tests start with names, offsets and widths, then check
// that widths suit their kinds, that fields and gaps together fill the record, that element
// offsets follow fixed strides, and that numbers are stored low byte first. Except for the last,
// which fills a record of its own, they only read constant tables and offset functions, so their
// order does not matter.
struct Expected {
  const char* name;
  std::size_t offset;
  std::size_t width;
};

// The layout as the record's documentation lists it, typed in independently.
const Expected kLayout[] = {
    {"ControllerName", 0, 20},
    {"StartOfFile", 20, 10},
    {"EndOfFile", 30, 10},
    {"StartOfCncData", 40, 10},
    {"RapidModal", 60, 2},
    {"ImpliedDecimals", 64, 2},
    {"NormalPrecisionInch", 66, 8},
    {"ExtraPrecisionInch", 74, 8},
    {"NormalPrecisionMetric", 82, 8},
    {"ExtraPrecisionMetric", 90, 8},
    {"NormalShiftInch", 98, 2},
    {"ExtraShiftInch", 100, 2},
    {"NormalShiftMetric", 102, 2},
    {"ExtraShiftMetric", 104, 2},
    {"FeedImpliedDecimals", 124, 2},
    {"FeedPrecisionInch", 126, 8},
    {"ExtraFeedPrecisionInch", 134, 8},
    {"FeedPrecisionMetric", 142, 8},
    {"ExtraFeedPrecisionMetric", 150, 8},
    {"FeedShiftInch", 158, 2},
    {"ExtraFeedShiftInch", 160, 2},
    {"FeedShiftMetric", 162, 2},
    {"ExtraFeedShiftMetric", 164, 2},
    {"LastCutProcess", 780, 2},
    {"LastScribeProcess", 782, 2},
    {"LastPointProcess", 784, 2},
    {"ProcessName", 786, 100},
    {"InchCode", 894, 10},
    {"MetricCode", 904, 10},
    {"StartOfProgram", 954, 10},
    {"EndOfProgram", 964, 10},
    {"KerfOffCode", 984, 10},
    {"KerfRightCode", 994, 10},
    {"KerfLeftCode", 1004, 10},
    {"KerfValueWord", 1104, 10},
    {"AhcOnCode", 1114, 10},
    {"AhcOffCode", 1124, 10},
    {"CutSeqCodes", 1394, 270},
    {"ScribeSeqCodes", 1664, 120},
    {"PointActivateCodes", 1784, 200},
    {"OffsetOnCodes", 1984, 300},
    {"OffsetOffCodes", 2284, 300},
    {"BeforeProcessCodes", 2584, 100},
    {"AfterProcessCodes", 2684, 100},
    {"UnsignedIJ", 3026, 2},
    {"ArcModeAbsolute", 3028, 2},
    {"ArcModeIncremental", 3030, 2},
    {"PlusOnIJ", 3032, 2},
    {"RapidThreshold", 3056, 8},
    {"QuadrantArcsOnly", 3064, 2},
    {"EssiFormat", 3066, 2},
    {"PlusOnXY", 3068, 2},
    {"IncrementalOnly", 3070, 2},
    {"AbsoluteOnly", 3072, 2},
    {"IJArcMode", 3074, 2},
    {"XYAlwaysOnArcs", 3090, 2},
    {"AbsZeroInit", 3092, 20},
    {"MinArcRadius", 3112, 8},
    {"MinArcDistance", 3120, 8},
    {"NonModalMotion", 3158, 2},
    {"KerfCompIncludesValue", 3218, 1},
};

TEST(FieldTable, MatchesTheDocumentedLayoutFieldByField) {
  // Stops the test on a count mismatch, because the loop below indexes both tables with the same i
  // and would run past the end of kLayout.
  ASSERT_EQ(std::size(kLayout), kpx::kFields.size());
  for (std::size_t i = 0; i < kpx::kFields.size(); ++i) {
    const kpx::FieldInfo& f = kpx::kFields[i];
    SCOPED_TRACE(std::string(f.name));
    EXPECT_EQ(f.name, kLayout[i].name);
    EXPECT_EQ(f.offset, kLayout[i].offset);
    EXPECT_EQ(f.width, kLayout[i].width);
    // Ties each enum value to its row number, so a field added to the table needs its enumerator
    // at the same position.
    EXPECT_EQ(static_cast<std::size_t>(f.id), i) << "table order must follow the enum";
  }
}

TEST(FieldTable, WidthsFitTheirKindsAndArrayShapes) {
  for (const kpx::FieldInfo& f : kpx::kFields) {
    SCOPED_TRACE(std::string(f.name));
    switch (f.kind) {
      case kpx::FieldKind::Text:
        EXPECT_TRUE(f.width == 10 || f.width == 20);
        break;
      case kpx::FieldKind::Int16:
      case kpx::FieldKind::Flag16:
        EXPECT_EQ(f.width, 2u);
        break;
      case kpx::FieldKind::FlagByte:
        EXPECT_EQ(f.width, 1u);
        break;
      case kpx::FieldKind::Double:
        EXPECT_EQ(f.width, 8u);
        break;
      case kpx::FieldKind::TextArray: {
        std::size_t elements = 1;
        // A dimension of 0 stands for one that is not used and counts as 1, so the product is the
        // element count. CutSeqCodes, 270 bytes wide, needs dimensions that multiply to 27 at ten
        // bytes each.
        for (int d : f.dims) elements *= d ? static_cast<std::size_t>(d) : 1;
        EXPECT_EQ(elements * kpx::kCodeTextWidth, f.width);
        break;
      }
    }
  }
}

TEST(FieldTable, FieldsDoNotOverlapAndTheGapsAreTheFifteenUnusedStretches) {
  // The map sorts by offset, so the check does not lean on table order. Two fields with one offset
  // would collapse into a single entry here, but the byte total at the end would then come out too
  // large.
  std::map<std::size_t, std::size_t> ranges;  // offset -> end
  for (const kpx::FieldInfo& f : kpx::kFields) ranges[f.offset] = f.offset + f.width;
  std::size_t previousEnd = 0;
  for (auto [offset, end] : ranges) {
    EXPECT_GE(offset, previousEnd) << "overlap at " << offset;
    previousEnd = end;
  }
  // The last field ends at 3219, short of the record's 3228 bytes; the rest is the final gap.
  EXPECT_LE(previousEnd, kpx::kRecordSize);

  // Both ends are inclusive: StartOfCncData ends at 50 and RapidModal starts at 60, which leaves
  // 50 to 59, ten bytes.
  const std::pair<std::size_t, std::size_t> documented[] = {
      {50, 59},     {62, 63},     {106, 123},   {166, 779},   {886, 893},
      {914, 953},   {974, 983},   {1014, 1103}, {1134, 1393}, {2784, 3025},
      {3034, 3055}, {3076, 3089}, {3128, 3157}, {3160, 3217}, {3219, 3227},
  };
  auto gaps = kpx::UnusedStretches();
  ASSERT_EQ(gaps.size(), std::size(documented));
  std::size_t unused = 0;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_EQ(gaps[i].first, documented[i].first);
    EXPECT_EQ(gaps[i].last, documented[i].second);
    unused += gaps[i].size();
  }
  EXPECT_EQ(unused, 1427u);

  std::size_t used = 0;
  for (const kpx::FieldInfo& f : kpx::kFields) used += f.width;
  // Every byte is either in a field or in a gap, so 1801 used and 1427 unused bytes must make up
  // the whole record.
  EXPECT_EQ(used + unused, 3228u);
}

// The process index varies fastest, then the code, then the sequence. For cuts the strides are 10,
// 30 and 90, so sequence 2, code 1, cut 0 lies at 1394 + 180 + 30 = 1604. Scribes have two
// processes per code, which makes their strides 10, 20 and 60.
TEST(FieldTable, ElementAddressingFollowsTheDocumentedFormulas) {
  for (int p = 0; p < kpx::kProcessSlots; ++p) {
    EXPECT_EQ(kpx::ProcessNameOffset(p), 786u + 10u * p);
    EXPECT_EQ(kpx::BeforeProcessCodeOffset(p), 2584u + 10u * p);
    EXPECT_EQ(kpx::AfterProcessCodeOffset(p), 2684u + 10u * p);
    for (int code = 0; code < 3; ++code) {
      EXPECT_EQ(kpx::OffsetOnCodeOffset(code, p), 1984u + 100u * code + 10u * p);
      EXPECT_EQ(kpx::OffsetOffCodeOffset(code, p), 2284u + 100u * code + 10u * p);
    }
  }
  for (int seq = 0; seq < 3; ++seq)
    for (int code = 0; code < 3; ++code)
      for (int cut = 0; cut < 3; ++cut)
        EXPECT_EQ(kpx::CutSeqCodeOffset(seq, code, cut),
                  1394u + 90u * seq + 30u * code + 10u * cut);
  for (int seq = 0; seq < 2; ++seq)
    for (int code = 0; code < 3; ++code)
      for (int scribe = 0; scribe < 2; ++scribe)
        EXPECT_EQ(kpx::ScribeSeqCodeOffset(seq, code, scribe),
                  1664u + 60u * seq + 20u * code + 10u * scribe);
  for (int code = 0; code < 4; ++code)
    for (int point = 0; point < 5; ++point)
      EXPECT_EQ(kpx::PointActivateCodeOffset(code, point), 1784u + 50u * code + 10u * point);
  // Slot 9 is the last one: 2684 + 90 + 10 = 2784, where the next unused stretch begins.
  EXPECT_EQ(kpx::AfterProcessCodeOffset(9) + 10, 2784u) << "the code arrays end at 2783";
}

TEST(FieldTable, NumbersAreLittleEndianWhateverTheHost) {
  kpx::ControllerRecord r;
  kpx::SetInt16(r, kpx::Field::NormalShiftInch, -2);
  // As a 16-bit value -2 is 0xFFFE, so the low byte FE comes first. Looking at raw bytes matters,
  // since a setter and getter sharing the same wrong order would still pass a round trip.
  EXPECT_EQ(r.bytes[98], 0xFE);
  EXPECT_EQ(r.bytes[99], 0xFF);
  kpx::SetDouble(r, kpx::Field::RapidThreshold, 6.0);  // 0x4018000000000000
  const std::uint8_t six[8] = {0, 0, 0, 0, 0, 0, 0x18, 0x40};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.bytes[3056 + i], six[i]);
  EXPECT_EQ(kpx::GetDouble(r, kpx::Field::RapidThreshold), 6.0);
  EXPECT_EQ(kpx::GetInt16(r, kpx::Field::NormalShiftInch), -2);
}

}  // namespace
