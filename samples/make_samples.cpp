// Writes the sample records into the folder named on the command line:
//   SHOP.KPX  a realistic record for a two-torch plasma table
//   ODD.KPX   odd but legal contents that the editors must keep intact
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "record/kpx_dcl.h"

namespace {

using kpx::ControllerRecord;
using kpx::Field;

// One row of the table of 16-bit fields, which holds shifts and process numbers as well as flags.
// Brace initialisation rejects a constant that does not fit std::int16_t.
struct FlagValue {
  Field field;
  std::int16_t value;
};

// Fills a fresh record field by field, then the code tables by computed offset. Odd builds on the
// result, so a change here reaches both samples.
ControllerRecord Shop() {
  ControllerRecord r;
  kpx::SetText(r, Field::ControllerName, "Shop Table 2");
  kpx::SetText(r, Field::StartOfFile, "%");
  kpx::SetText(r, Field::EndOfFile, "M30");
  kpx::SetText(r, Field::StartOfCncData, "G90 G70");
  kpx::SetText(r, Field::InchCode, "G70");
  kpx::SetText(r, Field::MetricCode, "G71");
  kpx::SetText(r, Field::StartOfProgram, "G92X0Y0");
  kpx::SetText(r, Field::EndOfProgram, "M02");
  kpx::SetText(r, Field::KerfOffCode, "G40");
  kpx::SetText(r, Field::KerfRightCode, "G42");
  kpx::SetText(r, Field::KerfLeftCode, "G41");
  kpx::SetText(r, Field::KerfValueWord, "D");
  kpx::SetText(r, Field::AhcOnCode, "M50");
  kpx::SetText(r, Field::AhcOffCode, "M51");
  kpx::SetText(r, Field::AbsZeroInit, "G92 X0 Y0");

  const std::pair<Field, double> doubles[] = {
      {Field::NormalPrecisionInch, 2.4},   {Field::ExtraPrecisionInch, 3.5},
      {Field::NormalPrecisionMetric, 4.2}, {Field::ExtraPrecisionMetric, 4.3},
      {Field::FeedPrecisionInch, 3.1},     {Field::ExtraFeedPrecisionInch, 3.2},
      {Field::FeedPrecisionMetric, 5.0},   {Field::ExtraFeedPrecisionMetric, 5.1},
      {Field::RapidThreshold, 6.0},        {Field::MinArcRadius, 0.01},
      {Field::MinArcDistance, 0.011},
  };
  for (auto [f, v] : doubles) kpx::SetDouble(r, f, v);

  // LastCutProcess 1, LastScribeProcess 0 and LastPointProcess 2 are the highest indexes filled
  // further down: cuts 0 and 1, scribe 0, points 0 to 2. A process added there needs its number
  // raised here.
  const FlagValue ints[] = {
      {Field::RapidModal, 1},
      {Field::ImpliedDecimals, 0},
      {Field::NormalShiftInch, 4},
      {Field::ExtraShiftInch, 5},
      {Field::NormalShiftMetric, 2},
      {Field::ExtraShiftMetric, 3},
      {Field::FeedImpliedDecimals, 1},
      {Field::FeedShiftInch, 1},
      {Field::ExtraFeedShiftInch, 2},
      {Field::FeedShiftMetric, 0},
      {Field::ExtraFeedShiftMetric, 1},
      {Field::LastCutProcess, 1},
      {Field::LastScribeProcess, 0},
      {Field::LastPointProcess, 2},
      {Field::UnsignedIJ, 0},
      {Field::ArcModeAbsolute, 1},
      {Field::ArcModeIncremental, 1},
      {Field::PlusOnIJ, 0},
      {Field::QuadrantArcsOnly, 0},
      {Field::EssiFormat, 0},
      {Field::PlusOnXY, 1},
      {Field::IncrementalOnly, 0},
      {Field::AbsoluteOnly, 1},
      {Field::IJArcMode, 1},
      {Field::XYAlwaysOnArcs, 1},
      {Field::NonModalMotion, 0},
  };
  for (auto [f, v] : ints) kpx::SetInt16(r, f, v);
  kpx::SetFlag(r, Field::KerfCompIncludesValue, 1);

  // Needs one entry for each slot: a missing one would be a null pointer, not an empty name.
  const char* names[kpx::kProcessSlots] = {"Plasma", "Oxy-Fuel", "",       "Zinc Mark", "",
                                           "Punch",  "Drill",    "Centre", "",          ""};
  for (int p = 0; p < kpx::kProcessSlots; ++p) kpx::SetCode(r, kpx::ProcessNameOffset(p), names[p]);

  // Two cut processes: torch on/off with height control, a plain off for Off/Up.
  const char* cutOn[2][3] = {{"M07", "M50", ""}, {"M09", "M10", "M50"}};
  const char* cutOff[2][3] = {{"M08", "M51", ""}, {"M11", "M51", ""}};
  const char* cutOffUp[2][3] = {{"M08", "M52", ""}, {"M11", "M52", ""}};
  // The tables are indexed by cut and then code, but the offset function takes sequence, code,
  // cut. So cutOn[1][2], "M50", goes to CutSeqCodeOffset(0, 2, 1). Sequences 0, 1 and 2 are on,
  // off and off/up.
  for (int cut = 0; cut < 2; ++cut) {
    for (int code = 0; code < 3; ++code) {
      kpx::SetCode(r, kpx::CutSeqCodeOffset(0, code, cut), cutOn[cut][code]);
      kpx::SetCode(r, kpx::CutSeqCodeOffset(1, code, cut), cutOff[cut][code]);
      kpx::SetCode(r, kpx::CutSeqCodeOffset(2, code, cut), cutOffUp[cut][code]);
    }
  }
  kpx::SetCode(r, kpx::ScribeSeqCodeOffset(0, 0, 0), "M13");
  kpx::SetCode(r, kpx::ScribeSeqCodeOffset(1, 0, 0), "M14");

  const char* activate[3][2] = {{"M20", "G04P.5"}, {"M22", "G04P1"}, {"M24", ""}};
  // Here too the order turns round: activate[1][0], "M22", goes to PointActivateCodeOffset(0, 1).
  for (int point = 0; point < 3; ++point) {
    for (int code = 0; code < 2; ++code) {
      kpx::SetCode(r, kpx::PointActivateCodeOffset(code, point), activate[point][code]);
    }
  }
  // These are the slots given a name above; keep the two lists in step.
  const kpx::ProcessSlot used[] = {0, 1, 3, 5, 6, 7};
  for (kpx::ProcessSlot p : used) {
    kpx::SetCode(r, kpx::OffsetOnCodeOffset(0, p), "G92");
    kpx::SetCode(r, kpx::OffsetOffCodeOffset(0, p), "G92X0Y0");
    kpx::SetCode(r, kpx::BeforeProcessCodeOffset(p), "M00");
    kpx::SetCode(r, kpx::AfterProcessCodeOffset(p), "M01");
  }
  return r;
}

ControllerRecord Odd() {
  ControllerRecord r = Shop();
  // Texts that fill their field with no NUL at all.
  kpx::SetText(r, Field::ControllerName, "20-byte name, no NUL");
  kpx::SetText(r, Field::StartOfFile, "ABCDEFGHIJ");
  kpx::SetCode(r, kpx::CutSeqCodeOffset(0, 2, 0), "M07M50M99");  // 9 characters + NUL
  kpx::SetCode(r, kpx::CutSeqCodeOffset(1, 2, 1), "0123456789");
  // Old bytes left behind a shorter text's NUL.
  kpx::SetText(r, Field::EndOfFile, "M30 END");
  // The longer text has to go in first: "M2" and its NUL cover three of its seven characters,
  // which leaves " END" behind them.
  kpx::SetText(r, Field::EndOfFile, "M2");
  kpx::SetCode(r, kpx::ProcessNameOffset(2), "Old name");
  kpx::SetCode(r, kpx::ProcessNameOffset(2), "");
  // A line feed and bytes above 127 inside codes, and a name holding printf marks.
  kpx::SetCode(r, kpx::CutSeqCodeOffset(0, 0, 0), "M07\nM50");
  kpx::SetCode(r, kpx::PointActivateCodeOffset(0, 0), "\xE9\xA7\xFF");
  kpx::SetCode(r, kpx::ProcessNameOffset(4), "50%s%d");
  // Flags outside 0 and 1, negative shifts, counts beyond their limits.
  kpx::SetInt16(r, Field::ImpliedDecimals, 2);
  // 0x0100 has a zero low byte, so code that looked at that byte alone would take this non-zero
  // flag for 0.
  kpx::SetInt16(r, Field::PlusOnXY, 0x0100);
  kpx::SetInt16(r, Field::UnsignedIJ, -1);
  kpx::SetFlag(r, Field::KerfCompIncludesValue, 7);
  kpx::SetInt16(r, Field::NormalShiftInch, -3);
  // The smallest 16-bit value, whose negation does not fit in 16 bits.
  kpx::SetInt16(r, Field::ExtraFeedShiftMetric, -32768);
  kpx::SetInt16(r, Field::LastCutProcess, 5);
  kpx::SetInt16(r, Field::LastScribeProcess, 3);
  kpx::SetInt16(r, Field::LastPointProcess, 9);
  // Doubles whose two-digit display is not their stored value.
  kpx::SetDouble(r, Field::RapidThreshold, 6.25);
  kpx::SetDouble(r, Field::MinArcRadius, 0.015);
  // With two decimals this shows as 123.46, so an editor that stored its displayed text back would
  // change the record.
  kpx::SetDouble(r, Field::NormalPrecisionMetric, 123.456);
  kpx::SetDouble(r, Field::ExtraPrecisionInch, -1.5e-7);
  // Every unused byte holds a pattern of its own offset.
  for (const kpx::UnusedStretch& s : kpx::UnusedStretches()) {
    // The last offset is included. Offset 100 gives 701, stored as 189; neighbours differ by 7 and
    // values repeat only after 256 bytes, so a slightly shifted copy is noticed.
    for (std::size_t i = s.first; i <= s.last; ++i)
      r.bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  }
  return r;
}

// Replace makes the file exactly one record long even over a longer old one. The message uses the
// errno kept in the result, since later calls may change the global one.
bool Write(const std::string& dir, std::string_view name, const ControllerRecord& r) {
  std::string path = dir + "/" + std::string(name);
  auto result = kpx::WriteRecordFile(path, r, kpx::WriteMode::Replace);
  if (!result.ok())
    std::fprintf(stderr, "make_samples: cannot write %s (errno %d)\n", path.c_str(), result.error);
  return result.ok();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples <folder>\n");
    return 2;
  }
  std::string dir = argv[1];
  std::error_code ec;
  // With ec a failure does not throw; a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(dir, ec);
  // The && stops at the first failure, so ODD.KPX is not attempted when SHOP.KPX cannot be
  // written.
  bool ok = Write(dir, "SHOP.KPX", Shop()) && Write(dir, "ODD.KPX", Odd());
  return ok ? 0 : 1;
}
