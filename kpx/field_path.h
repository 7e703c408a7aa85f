// The places of the record that hold one value: a field, or one char[10]
// element of a text array, named as in the field table with 0-based indices
// outer to inner ("CutSeqCodes[2][1][0]").  Everything here is derived from
// the field table.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/result.h"

namespace kpx::tool {

struct Place {
  const FieldInfo* field = nullptr;
  std::array<int, 3> index{};  // the element's indices; none for a plain field
  std::size_t offset = 0;
  std::size_t width = 0;

  std::string Name() const;  // "RapidThreshold", "CutSeqCodes[2][1][0]"
  void AppendName(std::string& text) const;
  bool IsText() const;  // a text field or an array element
};

// The field itself, or every element of an array in layout order.
std::vector<Place> PlacesOf(const FieldInfo& field);

// Element `element` of PlacesOf(field), made alone; 0 for a plain field.
Place PlaceAt(const FieldInfo& field, std::size_t element);

// How many places PlacesOf(field) gives.
std::size_t PlaceCount(const FieldInfo& field);

// The place a path names, or a message saying what is wrong with the path.
Result<Place> FindPlace(std::string_view path);

// "cut 1", "scribe 2", "point 5": the slot as the editors count processes.
std::string SlotName(ProcessSlot slot);

}  // namespace kpx::tool
