// The chief header of the record library: the record type, process slots
// and element addressing, typed access by field, the fixed-text rules and
// whole-record file access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/little_endian.h"
#include "record/controller_record.h"
#include "record/field_table.h"
#include "record/record_file.h"

namespace kpx {

// Index of every per-process array: 0-2 cut, 3-4 scribe, 5-9 point processes.
using ProcessSlot = int;
inline constexpr int kProcessSlots = 10;
inline constexpr ProcessSlot kFirstCutSlot = 0;
inline constexpr ProcessSlot kFirstScribeSlot = 3;
inline constexpr ProcessSlot kFirstPointSlot = 5;
inline constexpr int kMaxCuts = 3;
inline constexpr int kMaxScribes = 2;
inline constexpr int kMaxPoints = 5;

// Element offsets of the process arrays (each element is char[10]).
constexpr std::size_t ProcessNameOffset(ProcessSlot p) {
  return ElementOffset(Field::ProcessName, {p});
}
constexpr std::size_t CutSeqCodeOffset(int seq, int code, int cut) {
  return ElementOffset(Field::CutSeqCodes, {seq, code, cut});
}
constexpr std::size_t ScribeSeqCodeOffset(int seq, int code, int scribe) {
  return ElementOffset(Field::ScribeSeqCodes, {seq, code, scribe});
}
constexpr std::size_t PointActivateCodeOffset(int code, int point) {
  return ElementOffset(Field::PointActivateCodes, {code, point});
}
constexpr std::size_t OffsetOnCodeOffset(int code, ProcessSlot p) {
  return ElementOffset(Field::OffsetOnCodes, {code, p});
}
constexpr std::size_t OffsetOffCodeOffset(int code, ProcessSlot p) {
  return ElementOffset(Field::OffsetOffCodes, {code, p});
}
constexpr std::size_t BeforeProcessCodeOffset(ProcessSlot p) {
  return ElementOffset(Field::BeforeProcessCodes, {p});
}
constexpr std::size_t AfterProcessCodeOffset(ProcessSlot p) {
  return ElementOffset(Field::AfterProcessCodes, {p});
}

// Typed access to the numeric fields, by field or by raw offset.
inline std::int16_t GetInt16(const ControllerRecord& r, std::size_t offset) {
  return LoadInt16LE(r.at(offset));
}
inline void SetInt16(ControllerRecord& r, std::size_t offset, std::int16_t v) {
  StoreInt16LE(r.at(offset), v);
}
inline double GetDouble(const ControllerRecord& r, std::size_t offset) {
  return LoadDoubleLE(r.at(offset));
}
inline void SetDouble(ControllerRecord& r, std::size_t offset, double v) {
  StoreDoubleLE(r.at(offset), v);
}
inline std::int16_t GetInt16(const ControllerRecord& r, Field f) {
  return GetInt16(r, Offset(f));
}
inline void SetInt16(ControllerRecord& r, Field f, std::int16_t v) {
  SetInt16(r, Offset(f), v);
}
inline double GetDouble(const ControllerRecord& r, Field f) {
  return GetDouble(r, Offset(f));
}
inline void SetDouble(ControllerRecord& r, Field f, double v) {
  SetDouble(r, Offset(f), v);
}

// A flag field's stored value.  Flags are 16-bit fields but for one that is
// a single byte (FieldKind::FlagByte); each is read and written at its own
// width, a one-byte flag never wider.  SetFlag keeps the bits that fit.
inline int GetFlag(const ControllerRecord& r, Field f) {
  if (Info(f).kind == FieldKind::FlagByte) return *r.at(Offset(f));
  return GetInt16(r, f);
}
inline void SetFlag(ControllerRecord& r, Field f, int value) {
  if (Info(f).kind == FieldKind::FlagByte)
    *r.at(Offset(f)) = static_cast<std::uint8_t>(value);
  else
    SetInt16(r, f, static_cast<std::int16_t>(value));
}

// The bytes of a text field or of one char[10] array element.
inline std::span<std::uint8_t> TextBytes(ControllerRecord& r, std::size_t offset,
                                         std::size_t width) {
  return {r.at(offset), width};
}
inline std::span<const std::uint8_t> TextBytes(const ControllerRecord& r, std::size_t offset,
                                               std::size_t width) {
  return {r.at(offset), width};
}
inline std::string GetText(const ControllerRecord& r, Field f) {
  return ReadFixedText(TextBytes(r, Offset(f), Width(f)));
}
inline void SetText(ControllerRecord& r, Field f, std::string_view text) {
  WriteFixedText(TextBytes(r, Offset(f), Width(f)), text);
}
inline std::string GetCode(const ControllerRecord& r, std::size_t elementOffset) {
  return ReadFixedText(TextBytes(r, elementOffset, kCodeTextWidth));
}
inline void SetCode(ControllerRecord& r, std::size_t elementOffset, std::string_view text) {
  WriteFixedText(TextBytes(r, elementOffset, kCodeTextWidth), text);
}

}  // namespace kpx
