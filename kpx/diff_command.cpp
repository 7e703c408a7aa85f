// kpx diff: the fields whose bytes differ between two records, with both
// values, and the differing bytes of the unused stretches.  Bytes decide, so
// a NaN equals its copy while 0.0 and -0.0 differ, as do two texts that
// differ only behind their NUL.
#include <algorithm>
#include <ostream>

#include "kpx/command.h"
#include "kpx/layout_listing.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"
#include "kpx/value_text.h"

namespace kpx::tool {
namespace {

// One difference, in layout order: a field or element, or an unused
// stretch with its runs of differing bytes.
struct Difference {
  std::optional<Place> place;
  UnusedStretch stretch{};
  std::vector<UnusedStretch> runs;
};

bool SameBytes(const ControllerRecord& a, const ControllerRecord& b, const Place& place) {
  return std::equal(a.at(place.offset), a.at(place.offset) + place.width, b.at(place.offset));
}

std::vector<Difference> Compare(const ControllerRecord& a, const ControllerRecord& b) {
  std::vector<Difference> found;
  for (const LayoutPart& part : LayoutParts()) {
    if (const auto* stretch = std::get_if<UnusedStretch>(&part)) {
      if (auto runs = DifferingRuns(a, b, *stretch); !runs.empty())
        found.push_back({std::nullopt, *stretch, std::move(runs)});
      continue;
    }
    for (const Place& place : PlacesOf(*std::get<const FieldInfo*>(part)))
      if (!SameBytes(a, b, place)) found.push_back({place, {}, {}});
  }
  return found;
}

void PrintText(const std::vector<Difference>& found, const ControllerRecord& a,
               const ControllerRecord& b, const std::string& nameA, const std::string& nameB,
               std::ostream& out) {
  PrintHeading(out, nameA + " -> " + nameB);
  for (const Difference& d : found) {
    if (!d.place) {
      std::string text = d.runs.size() == 1 && d.runs[0].size() == 1 ? "byte " : "bytes ";
      for (std::size_t i = 0; i < d.runs.size(); ++i)
        text += (i ? ", " : "") + RangeText(d.runs[i]);
      PrintRow(out, d.stretch.first, "unused " + RangeText(d.stretch), text + " differ");
      continue;
    }
    std::string shownA = ShownValue(a, *d.place), shownB = ShownValue(b, *d.place);
    // Values that show alike differ in bytes the display does not reach.
    if (shownA == shownB) {
      shownA += " [" + HexBytes(a, *d.place) + "]";
      shownB += " [" + HexBytes(b, *d.place) + "]";
    }
    PrintRow(out, d.place->offset, d.place->Name(), shownA + " -> " + shownB);
  }
}

void PrintJson(const std::vector<Difference>& found, const ControllerRecord& a,
               const ControllerRecord& b, const std::string& nameA, const std::string& nameB,
               std::ostream& out) {
  Json fields = Json::array();
  Json unused = Json::array();
  for (const Difference& d : found) {
    if (d.place) {
      fields.push_back({{"field", d.place->Name()},
                        {"offset", d.place->offset},
                        {"a", PlaceToJson(a, *d.place)},
                        {"b", PlaceToJson(b, *d.place)},
                        {"a_shown", ShownValue(a, *d.place)},
                        {"b_shown", ShownValue(b, *d.place)}});
    }
    for (const UnusedStretch& run : d.runs) {
      unused.push_back({{"unused", RangeText(d.stretch)},
                        {"first", run.first},
                        {"last", run.last},
                        {"a", PackedHex(a.at(run.first), run.size())},
                        {"b", PackedHex(b.at(run.first), run.size())}});
    }
  }
  const Json report{
      {"a", nameA}, {"b", nameB}, {"equal", found.empty()}, {"fields", fields}, {"unused", unused}};
  out << report.dump(2, ' ', true) << "\n";
}

int Diff(const Arguments& arguments, Streams& streams) {
  const std::string& nameA = arguments.operands[0];
  const std::string& nameB = arguments.operands[1];
  const std::optional<ControllerRecord> a = LoadRecord(nameA, "kpx diff", streams.err);
  const std::optional<ControllerRecord> b = LoadRecord(nameB, "kpx diff", streams.err);
  if (!a || !b) return kTrouble;
  const std::vector<Difference> found = Compare(*a, *b);
  if (arguments.Has("--json"))
    PrintJson(found, *a, *b, nameA, nameB, streams.out);
  else if (!found.empty())
    PrintText(found, *a, *b, nameA, nameB, streams.out);
  return found.empty() ? kSuccess : kDiffer;
}

}  // namespace

const Command kDiffCommand{
    "diff",
    "diff [--json] FILE1 FILE2",
    "list the fields in which two records differ",
    "Lists each field (or array element) whose bytes differ, with its offset and\n"
    "both values as show gives them; values that show alike are followed by their\n"
    "bytes.  Differing bytes of the unused stretches are listed as byte ranges.\n"
    "Bytes decide: a NaN equals its copy, 0.0 and -0.0 differ, and so do texts\n"
    "that differ only behind their NUL.  Equal records print nothing.\n"
    "\n"
    "  --json  print the report as JSON: {\"a\", \"b\", \"equal\", \"fields\": [{\"field\",\n"
    "          \"offset\", \"a\", \"b\", \"a_shown\", \"b_shown\"}], \"unused\": [{\"unused\",\n"
    "          \"first\", \"last\", \"a\", \"b\"}]}, values as export writes them\n"
    "\n"
    "Exit status: 0 when the records are equal, 1 when they differ, 2 on trouble.\n",
    {"--json"},
    Diff,
    2,
    2,
};

}  // namespace kpx::tool
