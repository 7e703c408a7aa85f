// kpx merge: the record library's three-way merge of two records changed
// from one base, saved as set saves, the conflicts listed as diff lists
// values; git's merge driver for record files.
#include <ostream>

#include "kpx/command.h"
#include "kpx/layout_listing.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"
#include "kpx/value_text.h"
#include "record/record_merge.h"
#include "record/shown_value.h"

namespace kpx::tool {
namespace {

constexpr const char* kWho = "kpx merge";

// Out() returns a reference into this object, so the object must outlive every use of it.
struct MergeOperands {
  std::string base, ours, theirs;
  // None means that -o was not given, which is not the same as -o naming OURS: Merge refuses OURS
  // from standard input only in the first case.
  std::optional<std::string> out;
  std::optional<std::string> name;  // the record's, for the report
  const std::string& Out() const { return out ? *out : ours; }
};

// BASE OURS THEIRS with "-o OUT" before, between or after them (not after
// "--"); OUT is OURS when not given.
std::optional<MergeOperands> SortOperands(const Arguments& arguments, std::ostream& err) {
  std::vector<std::string> files;
  std::optional<std::string> out;
  const std::vector<std::string>& operands = arguments.operands;
  // Without a "--" every operand counts as standing before it, so "-o" is recognised at any
  // position.
  const std::size_t optionsEnd = arguments.optionsEnd.value_or(operands.size());
  for (std::size_t i = 0; i < operands.size(); ++i) {
    // From optionsEnd on, "-o" is an ordinary file name.
    if (i >= optionsEnd || operands[i] != "-o") {
      files.push_back(operands[i]);
      continue;
    }
    // OUT must also stand before the "--". For "BASE OURS THEIRS -o -- X", optionsEnd is 4 and the
    // "-o" is at 3, so it is refused although X follows.
    if (out || i + 1 >= optionsEnd) {
      err << kWho << ": " << (out ? "-o is given twice" : "-o needs OUT") << " (see '" << kWho
          << " --help')\n";
      return std::nullopt;
    }
    // Stepping over OUT here keeps it from being counted as one of the three files.
    out = operands[++i];
  }
  // The exact number can be checked only now, with -o and its OUT taken out of the operands.
  if (files.size() != 3) {
    err << kWho << ": usage: kpx " << kMergeCommand.synopsis << " (see '" << kWho << " --help')\n";
    return std::nullopt;
  }
  return MergeOperands{files[0], files[1], files[2], out, arguments.Value("--name")};
}

// A side of the merge, read whole; a file of another length is refused, as
// merging its missing bytes as zero (or without its tail) would write a
// record neither side holds.  An empty BASE is git's for a file both
// branches added: there is no base to merge from.
std::optional<LoadedRecord> ReadSide(const std::string& operand, bool isBase, std::istream& in,
                                     std::ostream& err) {
  // A file of another length still comes back as loaded, with its true length in size, so the
  // length has to be checked here.
  std::optional<LoadedRecord> loaded = ReadRecordOperand(operand, kWho, in, err);
  if (!loaded) return std::nullopt;
  if (loaded->size == kRecordSize) return loaded;
  const std::string name = operand == "-" ? "standard input" : operand;
  if (isBase && loaded->size == 0)
    err << kWho << ": the base " << name << " is empty, as git gives it for a record both "
        << "sides added: there is no base to merge from; kpx diff compares the two\n";
  else
    err << kWho << ": " << name << " holds " << loaded->size << " bytes, not " << kRecordSize
        << "; it is not a record to merge\n";
  return std::nullopt;
}

// The quotient indexes the list PlacesOf builds, so the offset must lie within the field, and for
// a plain field, whose list has one entry, the quotient must be 0.
Place PlaceOf(const FieldDifference& d) {
  return PlacesOf(*d.field)[(d.offset - d.field->offset) / kCodeTextWidth];
}

// These are references only; the records live in Merge's read array, which must outlive this
// object.
struct Sides {
  const ControllerRecord &base, &ours, &theirs;
};

// The three values as diff shows them, with their bytes where two that
// differ show alike.
std::string ThreeValues(const Sides& sides, const Place& place) {
  // The order must match that of shown, as TellApart pairs texts and records by position. It
  // changes the texts in place, so they are joined only after the call.
  const ControllerRecord* const records[] = {&sides.base, &sides.ours, &sides.theirs};
  std::string shown[3];
  for (int i = 0; i < 3; ++i) shown[i] = ShownValue(*records[i], place);
  TellApart(shown, records, place.offset, place.width);
  return shown[0] + " | " + shown[1] + " | " + shown[2];
}

// A conflict over the count alone has no slots and adds nothing. With the third cut as firstSlot
// and two slots the text is "; with the columns of cut 3 to cut 4", the last slot being firstSlot
// + slots - 1.
std::string ColumnsText(const ProcessCountConflict& unit) {
  if (unit.slots == 0) return "";
  if (unit.slots == 1) return "; with the column of " + SlotName(unit.firstSlot);
  return "; with the columns of " + SlotName(unit.firstSlot) + " to " +
         SlotName(unit.firstSlot + unit.slots - 1);
}

std::string RunsText(const std::vector<UnusedStretch>& runs) {
  std::string text = runs.size() == 1 && runs[0].size() == 1 ? "byte " : "bytes ";
  for (std::size_t i = 0; i < runs.size(); ++i) text += (i ? ", " : "") + RangeText(runs[i]);
  return text;
}

// Merge calls this only when there are conflicts and after the result has been written, so the
// wording can say where ours now stands.
void PrintConflicts(const RecordMerge& merge, const Sides& sides, const MergeOperands& names,
                    std::ostream& err) {
  const std::size_t count = merge.conflicts.size();
  err << kWho << ": ";
  // Under git the files are its temporary copies; the record is --name.
  if (names.name)
    err << *names.name << ": " << count << (count == 1 ? " conflict" : " conflicts")
        << " between ours and theirs, ";
  else
    err << count << (count == 1 ? " conflict" : " conflicts") << " between ours (" << names.ours
        << ") and theirs (" << names.theirs << "), ";
  // The names are compared as text, so giving -o the same name as OURS reads the same as leaving
  // it out.
  if (names.Out() == names.ours)
    err << "kept as ours:\n";
  else
    err << (names.Out() == "-" ? "standard output" : names.Out()) << " holding ours:\n";
  PrintHeading(err, "base | ours | theirs");
  for (const MergeConflict& conflict : merge.conflicts) {
    if (const auto* field = std::get_if<FieldDifference>(&conflict)) {
      const Place place = PlaceOf(*field);
      PrintRow(err, place.offset, place.Name(), ThreeValues(sides, place));
    } else if (const auto* unused = std::get_if<UnusedDifference>(&conflict)) {
      // For an unused stretch only the differing ranges are listed, not the bytes; the JSON report
      // holds the bytes of all three sides.
      PrintRow(err, unused->stretch.first, "unused " + RangeText(unused->stretch),
               "changed on both sides; ours and theirs differ at " + RunsText(unused->runs));
    } else {
      const auto& unit = std::get<ProcessCountConflict>(conflict);
      const Place count = PlacesOf(Info(unit.count)).front();
      PrintRow(err, count.offset, count.Name(), ThreeValues(sides, count) + ColumnsText(unit));
      // The column texts belong to the count above them, so they are indented under it. They are
      // not conflicts of their own and are not in the number given in the first line.
      for (const FieldDifference& element : unit.elements) {
        const Place place = PlaceOf(element);
        PrintRow(err, place.offset, "    " + place.Name(), ThreeValues(sides, place));
      }
    }
  }
}

Json PlaceJson(const Sides& sides, const Place& place) {
  return {{"field", place.Name()},
          {"offset", place.offset},
          {"base", PlaceToJson(sides.base, place)},
          {"ours", PlaceToJson(sides.ours, place)},
          {"theirs", PlaceToJson(sides.theirs, place)},
          {"base_shown", ShownValue(sides.base, place)},
          {"ours_shown", ShownValue(sides.ours, place)},
          {"theirs_shown", ShownValue(sides.theirs, place)}};
}

// Each kind of conflict gets its own shape: a field is a plain place object, an unused stretch has
// ranges and bytes, and a count is a place object with two more keys.
Json ConflictJson(const MergeConflict& conflict, const Sides& sides) {
  if (const auto* field = std::get_if<FieldDifference>(&conflict))
    return PlaceJson(sides, PlaceOf(*field));
  if (const auto* unused = std::get_if<UnusedDifference>(&conflict)) {
    const UnusedStretch& s = unused->stretch;
    Json runs = Json::array();
    for (const UnusedStretch& run : unused->runs)
      runs.push_back({{"first", run.first}, {"last", run.last}});
    // The bytes cover the whole stretch, because it is merged whole, and "runs" says where in it
    // ours and theirs differ. Diff's report instead gives the bytes run by run.
    return {{"unused", RangeText(s)},
            {"first", s.first},
            {"last", s.last},
            {"base", PackedHex(sides.base.at(s.first), s.size())},
            {"ours", PackedHex(sides.ours.at(s.first), s.size())},
            {"theirs", PackedHex(sides.theirs.at(s.first), s.size())},
            {"runs", runs}};
  }
  const auto& unit = std::get<ProcessCountConflict>(conflict);
  Json json = PlaceJson(sides, PlacesOf(Info(unit.count)).front());
  Json processes = Json::array();
  // "slot" is the bare slot number, while "process" is the name counted from 1 within its kind.
  // With no slots the loop does not run and "columns" is an empty array.
  for (ProcessSlot slot = unit.firstSlot; slot < unit.firstSlot + unit.slots; ++slot)
    processes.push_back({{"slot", slot}, {"process", SlotName(slot)}});
  Json elements = Json::array();
  for (const FieldDifference& element : unit.elements)
    elements.push_back(PlaceJson(sides, PlaceOf(element)));
  json["columns"] = processes;
  json["elements"] = elements;
  return json;
}

void PrintJson(const RecordMerge& merge, const Sides& sides, const MergeOperands& names,
               std::ostream& out) {
  Json conflicts = Json::array();
  for (const MergeConflict& conflict : merge.conflicts)
    conflicts.push_back(ConflictJson(conflict, sides));
  const Json report{{"base", names.base},
                    {"ours", names.ours},
                    {"theirs", names.theirs},
                    {"out", names.Out()},
                    {"clean", merge.conflicts.empty()},
                    {"conflicts", conflicts}};
  // The file names come from the command line and need not be valid UTF-8, so bad bytes are
  // replaced rather than letting dump throw before anything is saved.
  out << report.dump(2, ' ', true, Json::error_handler_t::replace) << "\n";
}

// All checks of the operands come before any file is read, and all three files are read before
// anything is written. Each early return thus leaves OUT as it was.
int Merge(const Arguments& arguments, Streams& streams) {
  const std::optional<MergeOperands> names = SortOperands(arguments, streams.err);
  if (!names) return kTrouble;
  const bool json = arguments.Has("--json");
  const std::string& out = names->Out();
  // The report and the record's raw bytes would be mixed in one stream, and neither could be read
  // back.
  if (json && out == "-") {
    streams.err << kWho << ": --json and -o - would both write to standard output\n";
    return kTrouble;
  }
  // Without -o the result goes back to OURS, and standard input is no file to save to. An explicit
  // "-o -" passes this check.
  if (!names->out && names->ours == "-") {
    streams.err << kWho << ": OURS on standard input cannot be saved back; give -o OUT (-o - for "
                << "standard output)\n";
    return kTrouble;
  }
  const std::string files[] = {names->base, names->ours, names->theirs};
  // Standard input can be consumed only once, so a second "-" among the three would have nothing
  // left to read.
  if (!ReadsStandardInputOnce(files, kWho, streams.err)) return kTrouble;
  // The loaded records stay here until the end: sides refers into them, and the save may need the
  // image of one of them. Index 0 is BASE, the only side for which an empty file gets its own
  // message.
  std::optional<LoadedRecord> read[3];
  for (int i = 0; i < 3; ++i)
    if (!(read[i] = ReadSide(files[i], i == 0, streams.in, streams.err))) return kTrouble;
  const Sides sides{read[0]->record, read[1]->record, read[2]->record};

  const RecordMerge merge = MergeRecords(sides.base, sides.ours, sides.theirs);
  // The report goes out before the save, so that a report that cannot be
  // written leaves OUT as it was, as every other trouble does.
  if (json) {
    PrintJson(merge, sides, *names, streams.out);
    // The flush pushes out what is still buffered, so that a full disk or closed pipe shows now
    // and not after OUT has been replaced.
    if (!streams.out.flush()) {
      streams.err << kWho << ": the report could not be written to standard output; " << out
                  << " not written\n";
      return kTrouble;
    }
  }
  if (out == "-") {
    streams.out.write(reinterpret_cast<const char*>(merge.merged.bytes.data()), kRecordSize);
  } else {
    // Over a file it read (OURS, as git has it), the save writes only while
    // that file still holds what was read.
    const RecordFileImage* readFromOut = nullptr;
    // The loop runs downward so that the lowest matching index wins: with BASE, OURS and THEIRS
    // given as a, b, b and OUT as b, the image of OURS is used. If OUT is none of the three names,
    // the pointer stays null and there is nothing read to compare with.
    for (int i = 2; i >= 0; --i)
      if (files[i] == out) readFromOut = &read[i]->image;
    // A failed save returns before the conflicts are listed, as that list would say OUT holds
    // ours.
    if (!SaveRecord(out, merge.merged, readFromOut, kWho, streams.err)) return kTrouble;
  }

  // With --json the conflicts are already in the report, so they are not listed a second time on
  // stderr.
  if (!json && !merge.conflicts.empty()) PrintConflicts(merge, sides, *names, streams.err);
  // Conflicts do not prevent the save: status 1 means that the result was written with ours in the
  // places in conflict.
  return merge.conflicts.empty() ? kSuccess : kConflicts;
}

}  // namespace

// "-o" is not among the options because it reaches Merge as an operand, where SortOperands picks
// it out with its OUT. For the same reason the number of operands has no upper limit here.
const Command kMergeCommand{
    "merge",
    "merge [--json] [--name NAME] BASE OURS THEIRS [-o OUT]",
    "merge by field what two records changed from one base",
    "Merges what OURS and THEIRS each changed from BASE, field by field, on the\n"
    "comparison diff makes: every field, array element and unused stretch on its\n"
    "own, bytes deciding.  A place changed on one side takes that side's bytes;\n"
    "changed alike on both, those bytes; changed differently on both, it is a\n"
    "conflict and keeps OURS's bytes.  An unused stretch is merged whole.  A\n"
    "process count is merged with the columns it adds or removes as one unit\n"
    "where apart the record would be one neither editor writes: when both sides\n"
    "changed the count differently, or one removed processes and the other\n"
    "changed a text of a removed column, the count and those columns are one\n"
    "conflict and keep OURS's values (see kpx(1)).\n"
    "\n"
    "The result is saved whole through a temporary file renamed over OUT, which is\n"
    "OURS unless given, as git's merge driver (kpx merge --name %P %O %A %B) wants\n"
    "it; \"-o -\" writes it to standard output.  Over a file it read, the save\n"
    "writes only while that file holds what merge read: one another program\n"
    "changed meanwhile is left as that program left it (status 2).  The conflicts\n"
    "are listed on stderr, one line each with its offset and the values of BASE,\n"
    "OURS and THEIRS as diff shows them; a count merged with its columns is\n"
    "followed by the column texts that differ between OURS and THEIRS.  A file\n"
    "that cannot be read or is not exactly 3228 bytes long is said on stderr and\n"
    "nothing is written.  OURS of \"-\" (standard input) needs -o.\n"
    "\n"
    "  -o OUT  save the result to OUT instead of OURS\n"
    "  --name NAME\n"
    "          name the record NAME in the list of conflicts, instead of naming\n"
    "          OURS and THEIRS (git's temporary copies under its merge driver,\n"
    "          whose %P is the record's path)\n"
    "  --json  print the report as JSON on standard output: {\"base\", \"ours\",\n"
    "          \"theirs\", \"out\", \"clean\", \"conflicts\": [{\"field\", \"offset\",\n"
    "          \"base\", \"ours\", \"theirs\", \"base_shown\", \"ours_shown\",\n"
    "          \"theirs_shown\"} with \"columns\" and \"elements\" for a count, or\n"
    "          {\"unused\", \"first\", \"last\", \"base\", \"ours\", \"theirs\", \"runs\"}]}\n"
    "\n"
    "Exit status: 0 for a clean merge, 1 with conflicts, 2 on trouble (nothing\n"
    "written).\n",
    {"--json", "--name="},
    Merge,
    3,
    -1,
};

}  // namespace kpx::tool
