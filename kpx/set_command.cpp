// kpx set: changes values of a record file by the editors' rules and saves
// it whole through a temporary file, or changes nothing at all.
#include <ostream>

#include "kpx/command.h"
#include "kpx/record_input.h"
#include "kpx/value_text.h"

namespace kpx::tool {
namespace {

// Every change is made to a copy in memory and the one save comes after the last pair, so a
// refusal at any pair leaves FILE untouched.
int Set(const Arguments& arguments, Streams& streams) {
  const std::vector<std::string>& operands = arguments.operands;
  // FILE and its pairs make an odd count: FILE A 1 has 3 operands, while FILE A 1 B has 4 and
  // leaves B without a VALUE. An odd count also means that operands[0] exists.
  if (operands.size() % 2 == 0) {
    streams.err << "kpx set: each FIELD needs a VALUE (see 'kpx set --help')\n";
    return kTrouble;
  }
  const std::string& path = operands[0];
  std::optional<LoadedRecord> loaded = LoadRecordToChange(
      path, arguments.Has("--force") ? OtherLength::SaveAsRecord : OtherLength::Refuse, "kpx set",
      streams.err);
  if (!loaded) return kTrouble;
  ControllerRecord& record = loaded->record;
  for (std::size_t i = 1; i < operands.size(); i += 2) {
    const Result<Place> place = FindPlace(operands[i]);
    // A name that is not found takes the same way out as a value that does not convert: its error
    // becomes the error of the store, and *place is read only when there is a place.
    const Result<void> stored =
        place ? StoreValue(record, *place, operands[i + 1]) : Failure(place.error());
    if (!stored) {
      // Pairs before this one may already be stored in the record, but returning here drops it
      // before anything is saved.
      streams.err << "kpx set: " << operands[i] << ": " << stored.error() << "; " << path
                  << " left as it is\n";
      return kTrouble;
    }
  }
  // The image kept from loading goes along so that the save can tell whether another program
  // changed FILE in the meantime.
  return SaveRecord(path, record, &loaded->image, "kpx set", streams.err) ? kSuccess : kTrouble;
}

}  // namespace

const Command kSetCommand{
    "set",
    "set [--force] FILE FIELD VALUE [FIELD VALUE]...",
    "change values of a record file",
    "Sets each FIELD (or array element, as get names it) to the VALUE after it,\n"
    "converted as the editors convert what is typed: a double as the desktop\n"
    "editor reads it with \".\" (1.5, -2e-3); an integer as a decimal or a $, x or\n"
    "0x hexadecimal 32-bit number of which the field keeps the low 16 bits; a\n"
    "flag as 0 or 1; a text (escapes as get prints them) of at most 9 bytes, 19\n"
    "in a 20-byte field, written with one NUL behind it and the bytes further\n"
    "behind kept.  A value that does not convert is refused with a message that\n"
    "quotes it, and the file is left as it is; so is every value when one is\n"
    "refused.  The record is saved whole through a temporary file renamed over\n"
    "FILE, unless another program changed FILE after set read it: then FILE is\n"
    "left as that program left it, and set exits with status 2.\n"
    "\n"
    "  --force  also change a file that is not exactly 3228 bytes long: a short\n"
    "           one is read with the missing bytes as zero, a long one without its\n"
    "           extra bytes, and either is saved as 3228 bytes\n",
    {"--force"},
    Set,
    3,
    -1,
};

}  // namespace kpx::tool
