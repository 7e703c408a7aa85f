// kpx check: the values of each record that an editor does not show as they
// are held or does not save back unchanged, one line per finding, for any
// number of records in one process.
#include <ostream>

#include "kpx/command.h"
#include "kpx/record_check.h"
#include "kpx/record_input.h"
#include "kpx/record_names.h"

namespace kpx::tool {
namespace {

// A record file of another length than 3228 bytes is a finding of its own.
std::optional<std::string> LengthFinding(std::uintmax_t size) {
  // The size is that of the file as read, so 3000 bytes gives "holds 3000 bytes, not 3228: " and
  // then what the editors make of it.
  if (size == kRecordSize) return std::nullopt;
  const std::string held =
      "holds " + std::to_string(size) + " bytes, not " + std::to_string(kRecordSize) + ": ";
  if (size < kRecordSize)
    return held + "the desktop editor does not open it, the terminal editor reads the rest as zero";
  return held + "the editors read its first " + std::to_string(kRecordSize);
}

// Goes through the names one by one, writing findings as it meets them, and turns the two flags
// into the exit status at the end.
int Check(const Arguments& arguments, Streams& streams) {
  std::optional<RecordNames> names = RecordNames::Of(arguments, 0, "kpx check", streams);
  if (!names) return kTrouble;
  bool found = false, trouble = false;
  while (const std::optional<std::string> name = names->Next()) {
    const std::string& file = *name;
    const std::optional<LoadedRecord> loaded =
        ReadRecordOperand(file, "kpx check", streams.in, streams.err);
    // One unreadable file does not stop the run; it only marks the final status.
    if (!loaded) {
      trouble = true;
      continue;
    }
    // A wrong length does not end the check: the record loaded from the file is still checked
    // below, so one file can give both kinds of line.
    if (const std::optional<std::string> length = LengthFinding(loaded->size)) {
      streams.out << file << ": length: " << *length << "\n";
      found = true;
    }
    for (const Finding& finding : CheckRecord(loaded->record)) {
      streams.out << file << ": " << finding.place << ": " << finding.what << "\n";
      found = true;
    }
  }
  // The loop also ends when no further name can be had because of a failure, so that is asked for
  // here.
  trouble = trouble || names->failed();
  // Trouble outranks findings: one unreadable file among others with findings gives kTrouble,
  // though the findings have been printed.
  return trouble ? kTrouble : found ? kDiffer : kSuccess;
}

}  // namespace

// The "=" at the end of "--files-from=" marks an option that takes a value. At least one operand
// is needed and -1 sets no upper limit; RunKpx counts a list as one operand, so --files-from alone
// is enough.
const Command kCheckCommand{
    "check",
    "check FILE...",
    "find values the editors cannot keep as they are",
    "Prints one line \"FILE: FIELD: what\" for each value of a record that an editor\n"
    "does not show as it is held or would not save back unchanged: a flag other\n"
    "than 0 or 1 (the desktop editor shows the first choice and saves 0; the\n"
    "terminal editor marks no choice and keeps the value unless the field is\n"
    "entered in Change), a process count outside its range,\n"
    "a text that fills its field with no NUL, a byte the desktop editor shows no\n"
    "character for (a control character, which cannot be typed either), a double\n"
    "that is a NaN or infinite (no box takes back what it shows), and a file of\n"
    "another length than 3228 bytes.  Bytes no editor shows (the unused\n"
    "stretches, the bytes behind a text's NUL) are kept by both and never a\n"
    "finding.  A FILE that cannot be read is said on stderr and the others are\n"
    "still checked.\n"
    "\n"
    "  --files-from LIST  take the FILEs from LIST (\"-\": standard input), one\n"
    "           name a line, read as they are checked, so any number of them\n"
    "           is done in one process; blank lines are passed over\n"
    "  --null, -0  the names in LIST end with a NUL byte (find -print0)\n"
    "\n"
    "Exit status: 0 when no FILE has a finding, 1 when one has, 2 on trouble.\n",
    {"--files-from=", "--null", "-0"},
    Check,
    1,
    -1,
    "check [--null] --files-from LIST",
};

}  // namespace kpx::tool
