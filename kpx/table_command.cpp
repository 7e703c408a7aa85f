// kpx table: chosen values of many records, one line per record, in one
// process.  Each record is read, printed and let go before the next, so
// memory does not grow with the number of files.
#include <algorithm>
#include <ostream>

#include "kpx/command.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"
#include "kpx/record_names.h"
#include "kpx/value_text.h"

namespace kpx::tool {
namespace {

// A file name in a tab-separated line: as it is, unless a tab or line break
// (or another control byte) would break the line.
std::string CellText(const std::string& name) {
  // Without the cast, a byte of 0x80 or more would be negative where char is signed, and every
  // UTF-8 name beyond ASCII would count as having control bytes.
  const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  return plain ? name : EscapeBytes(name);
}

// Fields and the source of names are checked before the first output, so a usage error prints no
// heading. After that a FILE that cannot be read costs only its own row and the exit status.
int Table(const Arguments& arguments, Streams& streams) {
  const std::vector<std::string>& operands = arguments.operands;
  // With a list the fields need no "--" after them.
  const bool listed = arguments.Value(kFilesFrom).has_value();
  // The operands before "--" are the fields: A B -- F gives 2. Without "--" all operands are
  // fields when there is a list; otherwise the count is 0, which the next test refuses.
  const std::size_t fieldCount = arguments.optionsEnd.value_or(listed ? operands.size() : 0);
  if (fieldCount == 0 || (!listed && fieldCount == operands.size())) {
    streams.err << "kpx table: FIELD... -- FILE... (see 'kpx table --help')\n";
    return kTrouble;
  }
  std::vector<Place> places;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    const Result<Place> place = FindPlace(operands[i]);
    if (!place) {
      streams.err << "kpx table: " << place.error() << "\n";
      return kTrouble;
    }
    places.push_back(*place);
  }
  // Places are compared by offset rather than by the text typed. In JSON a repeated field would
  // fall together with the first under one key.
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (places[i].offset == places[j].offset) {
        streams.err << "kpx table: " << places[i].Name() << " is named twice\n";
        return kTrouble;
      }
  // The operands from fieldCount on are the FILEs; any found there beside a list are refused by
  // this call.
  std::optional<RecordNames> names = RecordNames::Of(arguments, fieldCount, "kpx table", streams);
  if (!names) return kTrouble;

  const bool json = arguments.Has("--json");
  if (json) {
    streams.out << "[";
  } else {
    streams.out << "file";
    for (const Place& place : places) streams.out << '\t' << place.Name();
    streams.out << '\n';
  }
  // first turns false only after a row is written, so an unreadable FILE at the start leaves no
  // stray comma in the JSON.
  bool trouble = false, first = true;
  while (const std::optional<std::string> name = names->Next()) {
    const std::string& file = *name;
    const std::optional<ControllerRecord> record =
        LoadRecord(file, "kpx table", streams.in, streams.err);
    if (!record) {
      trouble = true;
      continue;
    }
    if (json) {
      Json row{{"file", file}};
      for (const Place& place : places) row[place.Name()] = PlaceToJson(*record, place);
      // A file name need not be UTF-8, and dump would throw on one that is not; replace puts a
      // substitute character there instead.
      streams.out << (first ? "\n  " : ",\n  ")
                  << row.dump(-1, ' ', true, Json::error_handler_t::replace);
    } else {
      streams.out << CellText(file);
      for (const Place& place : places) streams.out << '\t' << ExactValue(*record, place);
      streams.out << '\n';
    }
    first = false;
  }
  // With no rows this closes the opening bracket at once, giving [] on one line.
  if (json) streams.out << (first ? "]\n" : "\n]\n");
  // Next() ends the loop in the same way for a finished list and for one that broke off, so
  // failed() has to be asked afterwards.
  return trouble || names->failed() ? kTrouble : kSuccess;
}

}  // namespace

const Command kTableCommand{
    "table",
    "table [--json] FIELD... -- FILE...",
    "print chosen values of many records, one line each",
    "Prints a header line, \"file\" and the FIELDs (array elements named as get\n"
    "names them), then one line per FILE: its name and the values as get prints\n"
    "them, separated by tabs.  A FILE that cannot be read is said on stderr and\n"
    "left out; the others are still printed.\n"
    "\n"
    "  --json  print a JSON array of {\"file\": NAME, FIELD: VALUE, ...}, the values\n"
    "          as export writes them\n"
    "  --files-from LIST  take the FILEs from LIST (\"-\": standard input), one\n"
    "           name a line, read as they are printed, so any number of them\n"
    "           is done in one process; blank lines are passed over\n"
    "  --null, -0  the names in LIST end with a NUL byte (find -print0)\n"
    "\n"
    "Exit status: 0 when every FILE was read, 2 on trouble.\n",
    {"--json", "--files-from=", "--null", "-0"},
    Table,
    2,
    -1,
    "table [--json] [--null] FIELD... --files-from LIST",
};

}  // namespace kpx::tool
