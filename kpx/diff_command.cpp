// kpx diff: the differences the record library finds between two records,
// each field with both values, the unused stretches with their differing
// bytes.
#include <ostream>

#include "kpx/command.h"
#include "kpx/layout_listing.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"
#include "kpx/value_text.h"
#include "record/record_diff.h"

namespace kpx::tool {
namespace {

// The place a differing field or element is listed by.
Place PlaceOf(const FieldDifference& d) {
  return PlacesOf(*d.field)[(d.offset - d.field->offset) / kCodeTextWidth];
}

void PrintText(const std::vector<RecordDifference>& found, const ControllerRecord& a,
               const ControllerRecord& b, const std::string& nameA, const std::string& nameB,
               std::ostream& out) {
  PrintHeading(out, nameA + " -> " + nameB);
  for (const RecordDifference& difference : found) {
    if (const auto* unused = std::get_if<UnusedDifference>(&difference)) {
      const std::vector<UnusedStretch>& runs = unused->runs;
      std::string text = runs.size() == 1 && runs[0].size() == 1 ? "byte " : "bytes ";
      for (std::size_t i = 0; i < runs.size(); ++i) text += (i ? ", " : "") + RangeText(runs[i]);
      PrintRow(out, unused->stretch.first, "unused " + RangeText(unused->stretch),
               text + " differ");
      continue;
    }
    const Place place = PlaceOf(std::get<FieldDifference>(difference));
    std::string shownA = ShownValue(a, place), shownB = ShownValue(b, place);
    // Values that show alike differ in bytes the display does not reach.
    if (shownA == shownB) {
      shownA += " [" + HexBytes(a, place) + "]";
      shownB += " [" + HexBytes(b, place) + "]";
    }
    PrintRow(out, place.offset, place.Name(), shownA + " -> " + shownB);
  }
}

void PrintJson(const std::vector<RecordDifference>& found, const ControllerRecord& a,
               const ControllerRecord& b, const std::string& nameA, const std::string& nameB,
               std::ostream& out) {
  Json fields = Json::array();
  Json unused = Json::array();
  for (const RecordDifference& difference : found) {
    if (const auto* field = std::get_if<FieldDifference>(&difference)) {
      const Place place = PlaceOf(*field);
      fields.push_back({{"field", place.Name()},
                        {"offset", place.offset},
                        {"a", PlaceToJson(a, place)},
                        {"b", PlaceToJson(b, place)},
                        {"a_shown", ShownValue(a, place)},
                        {"b_shown", ShownValue(b, place)}});
      continue;
    }
    const auto& stretch = std::get<UnusedDifference>(difference);
    for (const UnusedStretch& run : stretch.runs) {
      unused.push_back({{"unused", RangeText(stretch.stretch)},
                        {"first", run.first},
                        {"last", run.last},
                        {"a", PackedHex(a.at(run.first), run.size())},
                        {"b", PackedHex(b.at(run.first), run.size())}});
    }
  }
  const Json report{
      {"a", nameA}, {"b", nameB}, {"equal", found.empty()}, {"fields", fields}, {"unused", unused}};
  out << report.dump(2, ' ', true, Json::error_handler_t::replace) << "\n";
}

int Diff(const Arguments& arguments, Streams& streams) {
  const std::string& nameA = arguments.operands[0];
  const std::string& nameB = arguments.operands[1];
  if (!ReadsStandardInputOnce(arguments.operands, "kpx diff", streams.err)) return kTrouble;
  const std::optional<ControllerRecord> a = LoadRecord(nameA, "kpx diff", streams.in, streams.err);
  const std::optional<ControllerRecord> b = LoadRecord(nameB, "kpx diff", streams.in, streams.err);
  if (!a || !b) return kTrouble;
  const std::vector<RecordDifference> found = CompareRecords(*a, *b);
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
