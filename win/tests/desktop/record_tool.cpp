// Builds the records the desktop end-to-end test opens and expects, so the
// test compares saved files with bytes it made itself:
//   record_tool start OUT
//       the start record: every page-one field set, every other field in
//       the form a load and store leaves as it is (zero), and the bytes no
//       field covers (and those behind the controller name's NUL) filled
//       with a pattern that a save must keep
//   record_tool set IN OUT Field=value...
//       IN with fields changed, by their names in the field table; a value
//       is read as the field's kind (number or text); an element of a text
//       array is named with its indices, as CutSeqCodes[0][2][1]=M07
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kpx_dcl.h"

namespace {

using kpx::ControllerRecord;
using kpx::Field;
using kpx::FieldKind;

std::uint8_t PatternByte(std::size_t offset) {
  return static_cast<std::uint8_t>(0xA5 ^ (offset * 7));
}

struct Setting {
  Field field;
  const char* value;
};

// Page one as an operator would find it; each double shows exactly, so a
// save of an untouched box writes its bytes back unchanged.
constexpr Setting kStartValues[]{
    {Field::ControllerName, "E2E Table"},
    {Field::RapidThreshold, "6.5"},
    {Field::MinArcRadius, "0.25"},
    {Field::MinArcDistance, "0.5"},
    {Field::ImpliedDecimals, "1"},
    {Field::NormalPrecisionInch, "2.4"},
    {Field::NormalPrecisionMetric, "4.2"},
    {Field::ExtraPrecisionInch, "3.5"},
    {Field::ExtraPrecisionMetric, "4.3"},
    {Field::FeedPrecisionInch, "3.1"},
    {Field::FeedPrecisionMetric, "5"},
    {Field::ExtraFeedPrecisionInch, "3.2"},
    {Field::ExtraFeedPrecisionMetric, "5.1"},
    {Field::FeedImpliedDecimals, "0"},
    {Field::NormalShiftInch, "4"},
    {Field::NormalShiftMetric, "-3"},
    {Field::ExtraShiftInch, "5"},
    {Field::ExtraShiftMetric, "3"},
    {Field::FeedShiftInch, "1"},
    {Field::FeedShiftMetric, "0"},
    {Field::ExtraFeedShiftInch, "2"},
    {Field::ExtraFeedShiftMetric, "-1"},
};

bool Set(ControllerRecord& record, const kpx::FieldInfo& info, const std::string& value) {
  char* end = nullptr;
  switch (info.kind) {
    case FieldKind::Text:
      kpx::SetText(record, info.id, value);
      return true;
    case FieldKind::Double: {
      const double number = std::strtod(value.c_str(), &end);
      if (*end != '\0' || value.empty()) return false;
      kpx::SetDouble(record, info.id, number);
      return true;
    }
    case FieldKind::Int16:
    case FieldKind::Flag16:
    case FieldKind::FlagByte: {
      const long number = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || value.empty()) return false;
      if (info.kind == FieldKind::FlagByte)
        *record.at(info.offset) = static_cast<std::uint8_t>(number);
      else
        kpx::SetInt16(record, info.id, static_cast<std::int16_t>(number));
      return true;
    }
    case FieldKind::TextArray:
      return false;
  }
  return false;
}

// One element of a text array, "Name[i][j]...": its indices, outer to inner,
// when they are the array's number of them and within its shape.
std::optional<std::size_t> ElementOffset(const kpx::FieldInfo& info, std::string_view indices) {
  std::vector<int> index;
  while (!indices.empty()) {
    const std::size_t close = indices.find(']');
    if (indices.front() != '[' || close == std::string_view::npos) return std::nullopt;
    index.push_back(std::atoi(std::string(indices.substr(1, close - 1)).c_str()));
    indices.remove_prefix(close + 1);
  }
  std::size_t linear = 0;
  for (std::size_t axis = 0; axis < info.dims.size() && info.dims[axis] != 0; ++axis) {
    if (axis >= index.size() || index[axis] < 0 || index[axis] >= info.dims[axis])
      return std::nullopt;
    linear =
        linear * static_cast<std::size_t>(info.dims[axis]) + static_cast<std::size_t>(index[axis]);
    if (axis + 1 == index.size() && (axis + 1 == info.dims.size() || info.dims[axis + 1] == 0))
      return info.offset + kpx::kCodeTextWidth * linear;
  }
  return std::nullopt;
}

// "Name=value" (or "Name[i]...=text" for an element of a text array) applied
// to the record; false for an unknown name or a value that does not fit the
// field's kind.
bool Apply(ControllerRecord& record, std::string_view assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view target = assignment.substr(0, equals);
  const std::string_view name = target.substr(0, target.find('['));
  const std::string value(assignment.substr(equals + 1));
  for (const kpx::FieldInfo& info : kpx::kFields) {
    if (info.name != name) continue;
    if (info.kind != FieldKind::TextArray) return name == target && Set(record, info, value);
    const std::optional<std::size_t> element = ElementOffset(info, target.substr(name.size()));
    if (!element) return false;
    kpx::SetCode(record, *element, value);
    return true;
  }
  return false;
}

ControllerRecord StartRecord() {
  ControllerRecord record;
  for (const kpx::UnusedStretch& gap : kpx::UnusedStretches())
    for (std::size_t i = gap.first; i <= gap.last; ++i) *record.at(i) = PatternByte(i);
  for (std::size_t i = 0; i < kpx::Width(Field::ControllerName); ++i)
    *record.at(kpx::Offset(Field::ControllerName) + i) = PatternByte(i);
  for (const Setting& s : kStartValues)
    Apply(record, std::string(kpx::Info(s.field).name) + '=' + s.value);
  return record;
}

int Fail(const std::string& message) {
  std::cerr << "record_tool: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "start" && argc == 3) {
    const kpx::RecordFileResult written =
        kpx::WriteRecordFile(argv[2], StartRecord(), kpx::WriteMode::Replace);
    return written.ok() ? 0 : Fail(std::string("cannot write ") + argv[2]);
  }
  if (command == "set" && argc >= 4) {
    ControllerRecord record;
    const kpx::RecordFileResult read = kpx::ReadRecordFile(
        argv[2], record, kpx::ReadLength::RequireWhole, kpx::OpenAccess::ReadOnly);
    if (!read.ok()) return Fail(std::string("cannot read ") + argv[2]);
    for (int i = 4; i < argc; ++i)
      if (!Apply(record, argv[i])) return Fail(std::string("cannot apply ") + argv[i]);
    const kpx::RecordFileResult written =
        kpx::WriteRecordFile(argv[3], record, kpx::WriteMode::Replace);
    return written.ok() ? 0 : Fail(std::string("cannot write ") + argv[3]);
  }
  return Fail("usage: record_tool start OUT | record_tool set IN OUT Field=value...");
}
