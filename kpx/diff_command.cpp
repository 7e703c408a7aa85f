// kpx diff: the differences the record library finds between two records,
// each field with both values, the unused stretches with their differing
// bytes.
#include <ostream>

#include "kpx/command.h"
#include "kpx/layout_listing.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"
#include "kpx/record_names.h"
#include "kpx/value_text.h"
#include "record/record_diff.h"
#include "record/shown_value.h"

namespace kpx::tool {
namespace {

// The place a differing field or element is listed by.
Place PlaceOf(const FieldDifference& d) {
  // The distance from the field's start divided by the element width is the element's number: with
  // 10-byte elements, a difference 20 bytes into the array is element 2. A plain field has one
  // place, which PlaceAt returns whatever the quotient.
  return PlaceAt(*d.field, (d.offset - d.field->offset) / kCodeTextWidth);
}

// Diff calls this only when found is not empty, so a heading is not left standing without rows.
// Rows keep the order of found, with fields and unused stretches mixed as they come.
void PrintText(const std::vector<RecordDifference>& found, const ControllerRecord& a,
               const ControllerRecord& b, const std::string& nameA, const std::string& nameB,
               std::ostream& out) {
  PrintHeading(out, nameA + " -> " + nameB);
  for (const RecordDifference& difference : found) {
    if (const auto* unused = std::get_if<UnusedDifference>(&difference)) {
      const std::vector<UnusedStretch>& runs = unused->runs;
      // The singular is only for one run of one byte; two runs of one byte each still read "bytes
      // 41, 50".
      std::string text = runs.size() == 1 && runs[0].size() == 1 ? "byte " : "bytes ";
      for (std::size_t i = 0; i < runs.size(); ++i) text += (i ? ", " : "") + RangeText(runs[i]);
      PrintRow(out, unused->stretch.first, "unused " + RangeText(unused->stretch),
               text + " differ");
      continue;
    }
    const Place place = PlaceOf(std::get<FieldDifference>(difference));
    // TellApart gets the records and the byte range besides the two texts, because values that
    // look the same can only be told apart by their bytes.
    const ShownPair shown =
        TellApart({ShownValue(a, place), ShownValue(b, place)}, a, b, place.offset, place.width);
    PrintRow(out, place.offset, place.Name(), shown.a + " -> " + shown.b);
  }
}

void PrintJson(const std::vector<RecordDifference>& found, const ControllerRecord& a,
               const ControllerRecord& b, const std::string& nameA, const std::string& nameB,
               std::ostream& out) {
  // Fields and unused runs go into separate arrays, each in the order of found, so their order
  // relative to one another is not kept here; the offsets still give it.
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
    // One entry is made for each run, not for each stretch, and the stretch's range is repeated in
    // it. A stretch 40-59 differing at 41-42 and 50 gives two entries, both with "unused" as
    // "40-59", holding two bytes and one byte of each record.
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
  // Non-ASCII characters are written as escapes, and bytes that are not valid UTF-8, which a file
  // name may hold, are replaced. With the library's default handler, dump would throw on them.
  out << report.dump(2, ' ', true, Json::error_handler_t::replace) << "\n";
}

// Each FILE against REF, one after another, so memory stays that of two
// records; a FILE that cannot be read is said and the rest still compared.
int Diff(const Arguments& arguments, Streams& streams) {
  std::optional<RecordNames> names = RecordNames::Of(arguments, 1, "kpx diff", streams);
  if (!names) return kTrouble;
  const std::string& nameA = arguments.operands[0];
  // REF is read once and kept for the whole loop. Without it there is nothing to compare with, so
  // failing here ends the command, while an unreadable FILE does not.
  const std::optional<ControllerRecord> a = LoadRecord(nameA, "kpx diff", streams.in, streams.err);
  if (!a) return kTrouble;
  const bool json = arguments.Has("--json");
  bool differ = false, trouble = false, printed = false;
  // Each pass reads one name and one record, and b is gone before the next. The loop ends when
  // Next gives no name; whether that was due to a failure is asked after it.
  while (const std::optional<std::string> name = names->Next()) {
    const std::string& nameB = *name;
    const std::optional<ControllerRecord> b =
        LoadRecord(nameB, "kpx diff", streams.in, streams.err);
    if (!b) {
      trouble = true;
      continue;
    }
    const std::vector<RecordDifference> found = CompareRecords(*a, *b);
    differ = differ || !found.empty();
    if (json) {
      // JSON gets a report for every FILE that was read, equal ones included with "equal" true.
      // The text form stays silent about equal files.
      PrintJson(found, *a, *b, nameA, nameB, streams.out);
    } else if (!found.empty()) {
      // The flag is set by a printed report, not by a compared file, so equal files before or
      // between the reports add no blank lines.
      if (printed) streams.out << "\n";  // a blank line between two files' reports
      PrintText(found, *a, *b, nameA, nameB, streams.out);
      printed = true;
    }
  }
  trouble = trouble || names->failed();
  // Trouble outranks a difference: if one FILE differs and another cannot be read, the status is
  // 2, since 1 would suggest that everything was compared.
  return trouble ? kTrouble : differ ? kDiffer : kSuccess;
}

}  // namespace

// At least two operands are needed, REF and one FILE, and -1 leaves the number of FILEs open.
const Command kDiffCommand{
    "diff",
    "diff [--json] REF FILE...",
    "list the fields in which records differ from a reference",
    "Compares each FILE with REF and lists, under the heading \"REF -> FILE\",\n"
    "each field (or array element) whose bytes differ, with its offset and both\n"
    "values as show gives them; values that show alike are followed by their\n"
    "bytes.  Differing bytes of the unused stretches are listed as byte ranges.\n"
    "Bytes decide: a NaN equals its copy, 0.0 and -0.0 differ, and so do texts\n"
    "that differ only behind their NUL.  A FILE equal to REF prints nothing; a\n"
    "blank line parts the reports of two files.  A FILE that cannot be read is\n"
    "said on stderr and the others are still compared.\n"
    "\n"
    "  --json  print one report per FILE as JSON: {\"a\", \"b\", \"equal\", \"fields\":\n"
    "          [{\"field\", \"offset\", \"a\", \"b\", \"a_shown\", \"b_shown\"}], \"unused\":\n"
    "          [{\"unused\", \"first\", \"last\", \"a\", \"b\"}]}, values as export\n"
    "          writes them\n"
    "  --files-from LIST  take the FILEs from LIST (\"-\": standard input), one\n"
    "           name a line, read as they are compared, so any number of them\n"
    "           is done in one process; blank lines are passed over\n"
    "  --null, -0  the names in LIST end with a NUL byte (find -print0)\n"
    "\n"
    "Exit status: 0 when every FILE equals REF, 1 when any differs, 2 on trouble\n"
    "(a FILE that could not be read among them).\n",
    {"--json", "--files-from=", "--null", "-0"},
    Diff,
    2,
    -1,
    "diff [--json] [--null] REF --files-from LIST",
};

}  // namespace kpx::tool
