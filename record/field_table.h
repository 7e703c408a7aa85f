// The record layout as data: every named field of the 3228-byte controller
// record with its offset, width, kind and the editors that show it.  This
// table is the one source of truth for offsets; editors, tests and tools
// look fields up here instead of repeating numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace kpx {

inline constexpr std::size_t kRecordSize = 3228;

enum class FieldKind : std::uint8_t {
  Text,       // char[N], N = width
  TextArray,  // char[10] elements; shape in FieldInfo::dims, outer to inner
  Int16,      // int16 value
  Flag16,     // int16 holding 0 or 1
  FlagByte,   // uint8 holding 0 or 1
  Double,     // IEEE 754 binary64
};

// Which editor shows (and stores back) a field; each editor's tests hold it
// to this (dos/tests/record_form_test.cpp, win/tests/shown_fields_test.cpp).
enum EditorMask : std::uint8_t {
  kShownByNone = 0,
  kShownByWindows = 1,
  kShownByDos = 2,
  kShownByBoth = kShownByWindows | kShownByDos,
};

enum class Field : std::uint8_t {
  ControllerName,
  StartOfFile,
  EndOfFile,
  StartOfCncData,
  RapidModal,
  ImpliedDecimals,
  NormalPrecisionInch,
  ExtraPrecisionInch,
  NormalPrecisionMetric,
  ExtraPrecisionMetric,
  NormalShiftInch,
  ExtraShiftInch,
  NormalShiftMetric,
  ExtraShiftMetric,
  FeedImpliedDecimals,
  FeedPrecisionInch,
  ExtraFeedPrecisionInch,
  FeedPrecisionMetric,
  ExtraFeedPrecisionMetric,
  FeedShiftInch,
  ExtraFeedShiftInch,
  FeedShiftMetric,
  ExtraFeedShiftMetric,
  LastCutProcess,
  LastScribeProcess,
  LastPointProcess,
  ProcessName,
  InchCode,
  MetricCode,
  StartOfProgram,
  EndOfProgram,
  KerfOffCode,
  KerfRightCode,
  KerfLeftCode,
  KerfValueWord,
  AhcOnCode,
  AhcOffCode,
  CutSeqCodes,
  ScribeSeqCodes,
  PointActivateCodes,
  OffsetOnCodes,
  OffsetOffCodes,
  BeforeProcessCodes,
  AfterProcessCodes,
  UnsignedIJ,
  ArcModeAbsolute,
  ArcModeIncremental,
  PlusOnIJ,
  RapidThreshold,
  QuadrantArcsOnly,
  EssiFormat,
  PlusOnXY,
  IncrementalOnly,
  AbsoluteOnly,
  IJArcMode,
  XYAlwaysOnArcs,
  AbsZeroInit,
  MinArcRadius,
  MinArcDistance,
  NonModalMotion,
  KerfCompIncludesValue,
};

struct FieldInfo {
  Field id;
  std::string_view name;
  std::size_t offset;
  std::size_t width;  // bytes of the whole field (all elements of an array)
  FieldKind kind;
  std::uint8_t shownBy;       // EditorMask
  std::array<int, 3> dims{};  // TextArray shape, outer to inner; 0 = unused
};

inline constexpr std::size_t kCodeTextWidth = 10;  // every array element is char[10]

// clang-format off
inline constexpr std::array<FieldInfo, 61> kFields{{
  {Field::ControllerName,           "ControllerName",             0,  20, FieldKind::Text,     kShownByWindows},
  {Field::StartOfFile,              "StartOfFile",               20,  10, FieldKind::Text,     kShownByBoth},
  {Field::EndOfFile,                "EndOfFile",                 30,  10, FieldKind::Text,     kShownByBoth},
  {Field::StartOfCncData,           "StartOfCncData",            40,  10, FieldKind::Text,     kShownByBoth},
  {Field::RapidModal,               "RapidModal",                60,   2, FieldKind::Flag16,   kShownByWindows},
  {Field::ImpliedDecimals,          "ImpliedDecimals",           64,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::NormalPrecisionInch,      "NormalPrecisionInch",       66,   8, FieldKind::Double,   kShownByBoth},
  {Field::ExtraPrecisionInch,       "ExtraPrecisionInch",        74,   8, FieldKind::Double,   kShownByBoth},
  {Field::NormalPrecisionMetric,    "NormalPrecisionMetric",     82,   8, FieldKind::Double,   kShownByBoth},
  {Field::ExtraPrecisionMetric,     "ExtraPrecisionMetric",      90,   8, FieldKind::Double,   kShownByBoth},
  {Field::NormalShiftInch,          "NormalShiftInch",           98,   2, FieldKind::Int16,    kShownByBoth},
  {Field::ExtraShiftInch,           "ExtraShiftInch",           100,   2, FieldKind::Int16,    kShownByBoth},
  {Field::NormalShiftMetric,        "NormalShiftMetric",        102,   2, FieldKind::Int16,    kShownByBoth},
  {Field::ExtraShiftMetric,         "ExtraShiftMetric",         104,   2, FieldKind::Int16,    kShownByBoth},
  {Field::FeedImpliedDecimals,      "FeedImpliedDecimals",      124,   2, FieldKind::Flag16,   kShownByWindows},
  {Field::FeedPrecisionInch,        "FeedPrecisionInch",        126,   8, FieldKind::Double,   kShownByWindows},
  {Field::ExtraFeedPrecisionInch,   "ExtraFeedPrecisionInch",   134,   8, FieldKind::Double,   kShownByWindows},
  {Field::FeedPrecisionMetric,      "FeedPrecisionMetric",      142,   8, FieldKind::Double,   kShownByWindows},
  {Field::ExtraFeedPrecisionMetric, "ExtraFeedPrecisionMetric", 150,   8, FieldKind::Double,   kShownByWindows},
  {Field::FeedShiftInch,            "FeedShiftInch",            158,   2, FieldKind::Int16,    kShownByWindows},
  {Field::ExtraFeedShiftInch,       "ExtraFeedShiftInch",       160,   2, FieldKind::Int16,    kShownByWindows},
  {Field::FeedShiftMetric,          "FeedShiftMetric",          162,   2, FieldKind::Int16,    kShownByWindows},
  {Field::ExtraFeedShiftMetric,     "ExtraFeedShiftMetric",     164,   2, FieldKind::Int16,    kShownByWindows},
  {Field::LastCutProcess,           "LastCutProcess",           780,   2, FieldKind::Int16,    kShownByWindows},
  {Field::LastScribeProcess,        "LastScribeProcess",        782,   2, FieldKind::Int16,    kShownByWindows},
  {Field::LastPointProcess,         "LastPointProcess",         784,   2, FieldKind::Int16,    kShownByWindows},
  {Field::ProcessName,              "ProcessName",              786, 100, FieldKind::TextArray, kShownByBoth, {10}},
  {Field::InchCode,                 "InchCode",                 894,  10, FieldKind::Text,     kShownByWindows},
  {Field::MetricCode,               "MetricCode",               904,  10, FieldKind::Text,     kShownByWindows},
  {Field::StartOfProgram,           "StartOfProgram",           954,  10, FieldKind::Text,     kShownByBoth},
  {Field::EndOfProgram,             "EndOfProgram",             964,  10, FieldKind::Text,     kShownByBoth},
  {Field::KerfOffCode,              "KerfOffCode",              984,  10, FieldKind::Text,     kShownByWindows},
  {Field::KerfRightCode,            "KerfRightCode",            994,  10, FieldKind::Text,     kShownByWindows},
  {Field::KerfLeftCode,             "KerfLeftCode",            1004,  10, FieldKind::Text,     kShownByWindows},
  {Field::KerfValueWord,            "KerfValueWord",           1104,  10, FieldKind::Text,     kShownByWindows},
  {Field::AhcOnCode,                "AhcOnCode",               1114,  10, FieldKind::Text,     kShownByWindows},
  {Field::AhcOffCode,               "AhcOffCode",              1124,  10, FieldKind::Text,     kShownByWindows},
  {Field::CutSeqCodes,              "CutSeqCodes",             1394, 270, FieldKind::TextArray, kShownByBoth, {3, 3, 3}},
  {Field::ScribeSeqCodes,           "ScribeSeqCodes",          1664, 120, FieldKind::TextArray, kShownByBoth, {2, 3, 2}},
  {Field::PointActivateCodes,       "PointActivateCodes",      1784, 200, FieldKind::TextArray, kShownByBoth, {4, 5}},
  {Field::OffsetOnCodes,            "OffsetOnCodes",           1984, 300, FieldKind::TextArray, kShownByBoth, {3, 10}},
  {Field::OffsetOffCodes,           "OffsetOffCodes",          2284, 300, FieldKind::TextArray, kShownByBoth, {3, 10}},
  {Field::BeforeProcessCodes,       "BeforeProcessCodes",      2584, 100, FieldKind::TextArray, kShownByBoth, {10}},
  {Field::AfterProcessCodes,        "AfterProcessCodes",       2684, 100, FieldKind::TextArray, kShownByBoth, {10}},
  {Field::UnsignedIJ,               "UnsignedIJ",              3026,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::ArcModeAbsolute,          "ArcModeAbsolute",         3028,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::ArcModeIncremental,       "ArcModeIncremental",      3030,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::PlusOnIJ,                 "PlusOnIJ",                3032,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::RapidThreshold,           "RapidThreshold",          3056,   8, FieldKind::Double,   kShownByBoth},
  {Field::QuadrantArcsOnly,         "QuadrantArcsOnly",        3064,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::EssiFormat,               "EssiFormat",              3066,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::PlusOnXY,                 "PlusOnXY",                3068,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::IncrementalOnly,          "IncrementalOnly",         3070,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::AbsoluteOnly,             "AbsoluteOnly",            3072,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::IJArcMode,                "IJArcMode",               3074,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::XYAlwaysOnArcs,           "XYAlwaysOnArcs",          3090,   2, FieldKind::Flag16,   kShownByBoth},
  {Field::AbsZeroInit,              "AbsZeroInit",             3092,  20, FieldKind::Text,     kShownByBoth},
  {Field::MinArcRadius,             "MinArcRadius",            3112,   8, FieldKind::Double,   kShownByBoth},
  {Field::MinArcDistance,           "MinArcDistance",          3120,   8, FieldKind::Double,   kShownByBoth},
  {Field::NonModalMotion,           "NonModalMotion",          3158,   2, FieldKind::Flag16,   kShownByWindows},
  {Field::KerfCompIncludesValue,    "KerfCompIncludesValue",   3218,   1, FieldKind::FlagByte, kShownByWindows},
}};
// clang-format on

constexpr const FieldInfo& Info(Field f) {
  return kFields[static_cast<std::size_t>(f)];
}
constexpr std::size_t Offset(Field f) {
  return Info(f).offset;
}
constexpr std::size_t Width(Field f) {
  return Info(f).width;
}

// The most characters a box for a text takes: the text's width less the NUL
// that ends it.  Every element of a text array is a char[10].
inline constexpr int kCodeTypingLimit = static_cast<int>(kCodeTextWidth) - 1;
constexpr int TypingLimit(Field f) {
  const FieldInfo& info = Info(f);
  return info.kind == FieldKind::TextArray ? kCodeTypingLimit : static_cast<int>(info.width) - 1;
}

// Indices an element of the field takes: its array rank, 0 for a plain field.
constexpr int RankOf(const FieldInfo& field) {
  int rank = 0;
  while (rank < static_cast<int>(field.dims.size()) && field.dims[rank] != 0) ++rank;
  return rank;
}

// Offset of one char[10] element of a text array, indices outer to inner
// as the field's dims give them.  Out-of-range indices are a programming
// error and fail constant evaluation or abort.
constexpr std::size_t ElementOffset(Field f, std::span<const int> indices) {
  const FieldInfo& info = Info(f);
  if (info.kind != FieldKind::TextArray || indices.size() != static_cast<std::size_t>(RankOf(info)))
    throw "bad element address";
  std::size_t linear = 0;
  std::size_t axis = 0;
  for (int index : indices) {
    if (index < 0 || index >= info.dims[axis]) throw "element index out of range";
    linear = linear * static_cast<std::size_t>(info.dims[axis]) + static_cast<std::size_t>(index);
    ++axis;
  }
  return info.offset + kCodeTextWidth * linear;
}
constexpr std::size_t ElementOffset(Field f, std::initializer_list<int> indices) {
  return ElementOffset(f, std::span<const int>(indices.begin(), indices.size()));
}

// kFields lists the fields in file order, so a walk through it walks the
// record from its first byte to its last.
static_assert(
    [] {
      for (std::size_t i = 1; i < kFields.size(); ++i)
        if (kFields[i].offset < kFields[i - 1].offset + kFields[i - 1].width) return false;
      return kFields.back().offset + kFields.back().width <= kRecordSize;
    }(),
    "kFields lists the fields in file order, none overlapping the next");

// A byte range of the record that no field covers.
struct UnusedStretch {
  std::size_t first;  // inclusive
  std::size_t last;   // inclusive
  constexpr std::size_t size() const { return last - first + 1; }
};

namespace field_table_detail {

// The gaps between the fields, in file order, written to `gaps` when given;
// their number.
constexpr std::size_t FindGaps(UnusedStretch* gaps) {
  std::size_t count = 0, next = 0;
  auto gap = [&](std::size_t first, std::size_t end) {
    if (end > first) {
      if (gaps) gaps[count] = {first, end - 1};
      ++count;
    }
  };
  for (const FieldInfo& f : kFields) {
    gap(next, f.offset);
    next = f.offset + f.width;
  }
  gap(next, kRecordSize);
  return count;
}

}  // namespace field_table_detail

// The gaps between the fields of kFields, in file order, worked out once
// when the program is built.
inline constexpr auto kUnusedStretches = [] {
  std::array<UnusedStretch, field_table_detail::FindGaps(nullptr)> gaps{};
  field_table_detail::FindGaps(gaps.data());
  return gaps;
}();

// The same, as a vector.
std::vector<UnusedStretch> UnusedStretches();

}  // namespace kpx
