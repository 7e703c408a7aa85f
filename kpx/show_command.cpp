// kpx show: every field in layout order with its offset and its value as the
// editors show it, the process arrays grouped by process, and the unused
// stretches as byte ranges.
#include <algorithm>
#include <map>
#include <ostream>

#include "kpx/command.h"
#include "kpx/layout_listing.h"
#include "kpx/record_input.h"
#include "kpx/value_text.h"

namespace kpx::tool {
namespace {

constexpr std::size_t kHexPerLine = 16;

// What a listing gives for each field and unused stretch.
enum class Listing {
  Values,          // the values as the editors show them
  ValuesAndBytes,  // and every byte in hex (--raw)
};

void Line(std::ostream& out, std::size_t offset, int indent, const std::string& name,
          const std::string& value) {
  PrintRow(out, offset, std::string(static_cast<std::size_t>(indent), ' ') + name, value);
}

std::string Value(const ControllerRecord& record, const Place& place, Listing listing) {
  std::string value = ShownValue(record, place);
  if (listing == Listing::ValuesAndBytes) value += "  [" + HexBytes(record, place) + "]";
  return value;
}

void ShowArray(std::ostream& out, const ControllerRecord& record, const FieldInfo& field,
               Listing listing) {
  std::string shape;
  for (int axis = 0; axis < RankOf(field); ++axis)
    shape += "[" + std::to_string(field.dims[axis]) + "]";
  Line(out, field.offset, 0, std::string(field.name),
       shape + " texts of " + std::to_string(kCodeTextWidth) + " bytes, by process");

  std::map<ProcessSlot, std::vector<Place>> bySlot;
  for (const Place& place : PlacesOf(field)) bySlot[SlotOf(place).value_or(-1)].push_back(place);
  for (const auto& [slot, places] : bySlot) {
    const std::string process = SlotName(slot) + " (slot " + std::to_string(slot) + ")";
    if (places.size() == 1) {
      Line(out, places[0].offset, 2, places[0].Name(),
           Value(record, places[0], listing) + "  " + process);
      continue;
    }
    out << std::string(10, ' ') << process << "\n";
    for (const Place& place : places)
      Line(out, place.offset, 4, place.Name(), Value(record, place, listing));
  }
}

void ShowUnused(std::ostream& out, const ControllerRecord& record, const UnusedStretch& s,
                Listing listing) {
  const auto nonZero = std::count_if(record.at(s.first), record.at(s.last) + 1,
                                     [](std::uint8_t b) { return b != 0; });
  std::string note = std::to_string(s.size()) + " bytes, ";
  note += nonZero ? "not all zero (" + std::to_string(nonZero) + " non-zero)" : "all zero";
  Line(out, s.first, 0, "unused " + RangeText(s), note);
  if (listing == Listing::Values) return;
  for (std::size_t at = s.first; at <= s.last; at += kHexPerLine) {
    const std::size_t count = std::min(kHexPerLine, s.last + 1 - at);
    Line(out, at, 2, HexBytes(record, at, count), "");
  }
}

int Show(const Arguments& arguments, Streams& streams) {
  const std::string& path = arguments.operands[0];
  const std::optional<ControllerRecord> record =
      LoadRecord(path, "kpx show", streams.in, streams.err);
  if (!record) return kTrouble;
  const Listing listing = arguments.Has("--raw") ? Listing::ValuesAndBytes : Listing::Values;
  if (!arguments.Has("--no-path")) streams.out << path << "\n";
  PrintHeading(streams.out, listing == Listing::ValuesAndBytes ? "value  [bytes]" : "value");
  for (const LayoutPart& part : LayoutParts()) {
    if (const auto* stretch = std::get_if<UnusedStretch>(&part)) {
      ShowUnused(streams.out, *record, *stretch, listing);
    } else if (const FieldInfo& field = *std::get<const FieldInfo*>(part); RankOf(field) > 0) {
      ShowArray(streams.out, *record, field, listing);
    } else {
      const Place place = PlacesOf(field).front();
      Line(streams.out, place.offset, 0, place.Name(), Value(*record, place, listing));
    }
  }
  return kSuccess;
}

}  // namespace

const Command kShowCommand{
    "show",
    "show [--raw] [--no-path] FILE",
    "list every field of a record with its offset and value",
    "Lists the record in layout order: each field's name, offset and value as the\n"
    "editors show it (doubles rounded as the desktop editor shows them, with \".\";\n"
    "\"(stored ...)\" follows when that display is not the stored value; texts in\n"
    "quotes with \\\\ \\\" \\n \\r \\t \\xHH for bytes that do not print).  The\n"
    "process arrays are grouped by process.  Unused stretches are listed as byte\n"
    "ranges, noted where they are not all zero.\n"
    "\n"
    "  --raw      add every field's bytes in hex, and the bytes of the unused\n"
    "             stretches\n"
    "  --no-path  leave out the first line, FILE as given: as git's text\n"
    "             conversion, where the old side is a temporary file, the listing\n"
    "             then depends on the record alone\n"
    "\n"
    "A file of another length than 3228 bytes is said on stderr and listed from\n"
    "the bytes it has, the rest taken as zero.\n",
    {"--raw", "--no-path"},
    Show,
    1,
    1,
};

}  // namespace kpx::tool
