// The controller record: one packed, little-endian 3228-byte block, the
// only document of both editors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "record/field_table.h"

namespace kpx {

struct ControllerRecord {
  std::array<std::uint8_t, kRecordSize> bytes{};

  std::uint8_t* at(std::size_t offset) { return bytes.data() + offset; }
  const std::uint8_t* at(std::size_t offset) const { return bytes.data() + offset; }
  friend bool operator==(const ControllerRecord&, const ControllerRecord&) = default;
};
static_assert(sizeof(ControllerRecord) == kRecordSize);

}  // namespace kpx
