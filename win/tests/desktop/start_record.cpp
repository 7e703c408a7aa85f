// Writes the record the desktop end-to-end test opens, so the test compares
// saved files with bytes it made itself:
//   start_record OUT
// Every page-one field is set; every other field holds what a load and a
// store leave as it is (zero); the bytes no field covers, and those behind
// the controller name's NUL, hold a pattern that a save must keep.  The test
// derives the records it expects from this one with `kpx set`.
#include <cstddef>
#include <cstdint>
#include <iostream>

#include "record/kpx_dcl.h"

namespace {

using kpx::ControllerRecord;
using kpx::Field;
using kpx::FieldKind;

std::uint8_t PatternByte(std::size_t offset) {
  return static_cast<std::uint8_t>(0xA5 ^ (offset * 7));
}

struct Setting {
  Field field;
  double value;  // a double, or the value of a 16-bit field
};

// Page one as an operator would find it; each double shows exactly, so a
// save of an untouched box writes its bytes back unchanged.
constexpr const char* kControllerName = "E2E Table";
constexpr Setting kStartValues[]{
    {Field::RapidThreshold, 6.5},         {Field::MinArcRadius, 0.25},
    {Field::MinArcDistance, 0.5},         {Field::ImpliedDecimals, 1},
    {Field::NormalPrecisionInch, 2.4},    {Field::NormalPrecisionMetric, 4.2},
    {Field::ExtraPrecisionInch, 3.5},     {Field::ExtraPrecisionMetric, 4.3},
    {Field::FeedPrecisionInch, 3.1},      {Field::FeedPrecisionMetric, 5},
    {Field::ExtraFeedPrecisionInch, 3.2}, {Field::ExtraFeedPrecisionMetric, 5.1},
    {Field::FeedImpliedDecimals, 0},      {Field::NormalShiftInch, 4},
    {Field::NormalShiftMetric, -3},       {Field::ExtraShiftInch, 5},
    {Field::ExtraShiftMetric, 3},         {Field::FeedShiftInch, 1},
    {Field::FeedShiftMetric, 0},          {Field::ExtraFeedShiftInch, 2},
    {Field::ExtraFeedShiftMetric, -1},
};

ControllerRecord StartRecord() {
  ControllerRecord record;
  for (const kpx::UnusedStretch& gap : kpx::UnusedStretches())
    for (std::size_t i = gap.first; i <= gap.last; ++i) *record.at(i) = PatternByte(i);
  for (std::size_t i = 0; i < kpx::Width(Field::ControllerName); ++i)
    *record.at(kpx::Offset(Field::ControllerName) + i) = PatternByte(i);
  kpx::SetText(record, Field::ControllerName, kControllerName);
  for (const Setting& s : kStartValues) {
    if (kpx::Info(s.field).kind == FieldKind::Double)
      kpx::SetDouble(record, s.field, s.value);
    else
      kpx::SetInt16(record, s.field, static_cast<std::int16_t>(s.value));
  }
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: start_record OUT\n";
    return 2;
  }
  if (!kpx::WriteRecordFile(argv[1], StartRecord(), kpx::WriteMode::Replace).ok()) {
    std::cerr << "start_record: cannot write " << argv[1] << '\n';
    return 2;
  }
  return 0;
}
