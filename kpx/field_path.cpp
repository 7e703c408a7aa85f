/*
 * Turns entries of the field table into places, that is an offset and width with indices, and
 * converts between places, element numbers and written paths. Arrays are handled in layout order,
 * the last index counting fastest, and PlacesOf, PlaceAt and PlaceCount must agree on that order.
 * A path is split into name and indices, checked against the field's dimensions and only then made
 * into a place. A plain field is treated as having rank 0 and exactly one place.
 */
#include "kpx/field_path.h"

#include <charconv>

namespace kpx::tool {
namespace {

// AppendName writes one or two digits and relies on this. An extent of 100 has 99 as its highest
// index; a larger extent in the table stops the build.
static_assert(
    [] {
      for (const FieldInfo& f : kFields)
        for (int extent : f.dims)
          if (extent > 100) return false;
      return true;
    }(),
    "no array axis holds more than 100 elements, so an index has at most two digits");

// The index array has room for three axes, but only the first rank entries mean something, so just
// those are passed on.
std::size_t ElementOffsetOf(const FieldInfo& field, const std::array<int, 3>& index) {
  const int rank = RankOf(field);
  if (rank == 0) return field.offset;
  return ElementOffset(field.id,
                       std::span<const int>(index.data(), static_cast<std::size_t>(rank)));
}

Place MakePlace(const FieldInfo& field, const std::array<int, 3>& index) {
  const bool element = RankOf(field) > 0;
  return {&field, index, ElementOffsetOf(field, index), element ? kCodeTextWidth : field.width};
}

// "[0-2][0-2][0-2]": the indices a field takes.
std::string Shape(const FieldInfo& field) {
  std::string shape;
  for (int axis = 0; axis < RankOf(field); ++axis)
    shape += "[0-" + std::to_string(field.dims[axis] - 1) + "]";
  return shape;
}

}  // namespace

std::string Place::Name() const {
  std::string name;
  AppendName(name);
  return name;
}

void Place::AppendName(std::string& text) const {
  text += field->name;
  for (int axis = 0; axis < RankOf(*field); ++axis) {
    // An index is below 100: no array axis holds more.
    const int i = index[axis];
    text += '[';
    // The tens digit is written only when there is one: 7 gives "7", 42 gives "4" and then "2".
    if (i >= 10) text += static_cast<char>('0' + i / 10);
    text += static_cast<char>('0' + i % 10);
    text += ']';
  }
}

bool Place::IsText() const {
  return field->kind == FieldKind::Text || field->kind == FieldKind::TextArray;
}

std::vector<Place> PlacesOf(const FieldInfo& field) {
  const int rank = RankOf(field);
  std::vector<Place> places;
  std::array<int, 3> index{};
  // Count through the indices like an odometer, the innermost fastest.
  while (true) {
    places.push_back(MakePlace(field, index));
    // Each axis that reaches its extent goes back to 0 and carries to the next one outward.
    // Extents 2 and 3 give 00, 01, 02, 10, 11, 12; then axis falls below 0 and the list is
    // complete. With rank 0 it starts at -1, so the single place is returned at once.
    int axis = rank - 1;
    while (axis >= 0 && ++index[axis] == field.dims[axis]) index[axis--] = 0;
    if (axis < 0) return places;
  }
}

// The element must be below PlaceCount(field). This is not checked here: a larger number would
// give an offset behind the array while the indices wrap round.
Place PlaceAt(const FieldInfo& field, std::size_t element) {
  const int rank = RankOf(field);
  if (rank == 0) return {&field, {}, field.offset, field.width};
  // Elements lie in layout order, the innermost index counting fastest.
  Place place{&field, {}, field.offset + kCodeTextWidth * element, kCodeTextWidth};
  // Remainders give the indices from the innermost outward. With extents 3, 3, 3, element 23 gives
  // 2 (7 left), 1 (2 left) and 2, so [2][1][2].
  for (int axis = rank - 1; axis >= 0; --axis) {
    const auto extent = static_cast<std::size_t>(field.dims[axis]);
    place.index[axis] = static_cast<int>(element % extent);
    element /= extent;
  }
  return place;
}

std::size_t PlaceCount(const FieldInfo& field) {
  std::size_t count = 1;
  for (int axis = 0; axis < RankOf(field); ++axis)
    count *= static_cast<std::size_t>(field.dims[axis]);
  return count;
}

Result<Place> FindPlace(std::string_view path) {
  const std::string_view name = path.substr(0, path.find('['));
  const FieldInfo* field = nullptr;
  for (const FieldInfo& f : kFields)
    if (f.name == name) field = &f;
  if (!field) return Failure("no field is named '" + std::string(name) + "'");

  const int rank = RankOf(*field);
  const std::string usage = "'" + std::string(path) + "': " + std::string(field->name) +
                            (rank ? " takes " + Shape(*field) : " takes no index");
  std::array<int, 3> index{};
  std::string_view rest = path.substr(name.size());
  for (int axis = 0; axis < rank; ++axis) {
    if (!rest.starts_with('[')) return Failure(usage);
    const char* first = rest.data() + 1;
    const char* last = rest.data() + rest.size();
    auto [end, error] = std::from_chars(first, last, index[axis]);
    // The end is compared with last before *end is read, so a path cut off as "[2" is refused
    // without reading past it. The sign check is needed because from_chars accepts a minus for an
    // int.
    if (error != std::errc() || end == last || *end != ']' || index[axis] < 0 ||
        index[axis] >= field->dims[axis])
      return Failure(usage);
    rest.remove_prefix(static_cast<std::size_t>(end + 1 - rest.data()));
  }
  // Whatever is left is one index too many, text behind the last bracket, or an index on a plain
  // field.
  if (!rest.empty()) return Failure(usage);
  return MakePlace(*field, index);
}

// Slots run through cuts, scribes and points in that order, and each kind is counted from 1.
std::string SlotName(ProcessSlot slot) {
  if (slot < kFirstScribeSlot) return "cut " + std::to_string(slot - kFirstCutSlot + 1);
  if (slot < kFirstPointSlot) return "scribe " + std::to_string(slot - kFirstScribeSlot + 1);
  return "point " + std::to_string(slot - kFirstPointSlot + 1);
}

}  // namespace kpx::tool
