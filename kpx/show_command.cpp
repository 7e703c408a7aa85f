// kpx show: every field in layout order with its offset and its value as the
// editors show it, the process arrays grouped by process, and the unused
// stretches as byte ranges.
#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#include "kpx/command.h"
#include "kpx/layout_listing.h"
#include "kpx/record_input.h"
#include "kpx/value_text.h"
#include "record/process_grid.h"

namespace kpx::tool {
namespace {

// The hex of an unused stretch is broken into rows of this many bytes, each with its own offset:
// 40 bytes give rows of 16, 16 and 8.
constexpr std::size_t kHexPerLine = 16;

// The most elements a text array has.
constexpr std::size_t kMostElements = [] {
  std::size_t most = 0;
  for (const FieldInfo& f : kFields)
    if (f.kind == FieldKind::TextArray) most = std::max(most, f.width / kCodeTextWidth);
  return most;
}();

// What a listing gives for each field and unused stretch.
enum class Listing {
  Values,          // the values as the editors show them
  ValuesAndBytes,  // and every byte in hex (--raw)
};

// The listing, written into one text and sent at the end, row by row from
// two scratch texts that keep their storage.
class ShowText {
 public:
  // A listing is about 12 KB, 24 KB with the bytes: room for it at once.
  ShowText(const ControllerRecord& record, Listing listing) : record_(record), listing_(listing) {
    text_.reserve(listing == Listing::Values ? 16384 : 32768);
  }

  const std::string& Text() const { return text_; }

  // The path line, when given, then the heading.
  void Heading(const std::string* path) {
    if (path) {
      text_ += *path;
      text_ += '\n';
    }
    AppendHeading(text_, listing_ == Listing::ValuesAndBytes ? "value  [bytes]" : "value");
  }

  void Field(const FieldInfo& field) {
    if (RankOf(field) > 0)
      Array(field);
    else
      PlaceRow(PlaceAt(field, 0), 0, "");
  }

  void Unused(const UnusedStretch& s) {
    const auto nonZero = std::count_if(record_.at(s.first), record_.at(s.last) + 1,
                                       [](std::uint8_t b) { return b != 0; });
    name_ = "unused ";
    name_ += RangeText(s);
    value_ = std::to_string(s.size()) + " bytes, ";
    value_ += nonZero ? "not all zero (" + std::to_string(nonZero) + " non-zero)" : "all zero";
    AppendRow(text_, s.first, 0, name_, value_);
    if (listing_ == Listing::Values) return;
    for (std::size_t at = s.first; at <= s.last; at += kHexPerLine) {
      name_.clear();
      AppendHexBytes(name_, record_, at, std::min(kHexPerLine, s.last + 1 - at));
      AppendRow(text_, at, 2, name_, "");
    }
  }

 private:
  // The value, then `after`.
  void PlaceRow(const Place& place, std::size_t indent, std::string_view after) {
    name_.clear();
    place.AppendName(name_);
    value_.clear();
    AppendShownValue(value_, record_, place);
    if (listing_ == Listing::ValuesAndBytes) {
      value_ += "  [";
      AppendHexBytes(value_, record_, place.offset, place.width);
      value_ += ']';
    }
    value_ += after;
    AppendRow(text_, place.offset, indent, name_, value_);
  }

  // The elements grouped by the process each belongs to, in slot order
  // (those of no process first), each group in layout order.
  void Array(const FieldInfo& field) {
    value_.clear();
    for (int axis = 0; axis < RankOf(field); ++axis)
      value_ += "[" + std::to_string(field.dims[axis]) + "]";
    value_ += " texts of " + std::to_string(kCodeTextWidth) + " bytes, by process";
    AppendRow(text_, field.offset, 0, field.name, value_);

    const std::size_t count = PlaceCount(field);
    std::array<ProcessSlot, kMostElements> slots;
    for (std::size_t e = 0; e < count; ++e) {
      const std::optional<GridBox> box = GridBoxOfElement(field, e);
      slots[e] = box ? box->slot : -1;
    }
    for (ProcessSlot slot = -1; slot < kProcessSlots; ++slot) {
      const auto inSlot =
          static_cast<std::size_t>(std::count(slots.begin(), slots.begin() + count, slot));
      if (inSlot == 0) continue;
      const std::size_t first = static_cast<std::size_t>(
          std::find(slots.begin(), slots.begin() + count, slot) - slots.begin());
      const std::string process = SlotName(slot) + " (slot " + std::to_string(slot) + ")";
      if (inSlot == 1) {
        PlaceRow(PlaceAt(field, first), 2, "  " + process);
        continue;
      }
      text_.append(10, ' ');
      text_ += process;
      text_ += '\n';
      for (std::size_t e = first; e < count; ++e)
        if (slots[e] == slot) PlaceRow(PlaceAt(field, e), 4, "");
    }
  }

  const ControllerRecord& record_;
  Listing listing_;
  std::string text_, name_, value_;
};

int Show(const Arguments& arguments, Streams& streams) {
  const std::string& path = arguments.operands[0];
  const std::optional<ControllerRecord> record =
      LoadRecord(path, "kpx show", streams.in, streams.err);
  if (!record) return kTrouble;
  const Listing listing = arguments.Has("--raw") ? Listing::ValuesAndBytes : Listing::Values;
  ShowText show(*record, listing);
  show.Heading(arguments.Has("--no-path") ? nullptr : &path);
  for (const LayoutPart& part : LayoutParts()) {
    if (const auto* stretch = std::get_if<UnusedStretch>(&part))
      show.Unused(*stretch);
    else
      show.Field(*std::get<const FieldInfo*>(part));
  }
  streams.out.write(show.Text().data(), static_cast<std::streamsize>(show.Text().size()));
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
