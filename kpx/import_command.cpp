// kpx import: a record file from the JSON export writes, byte for byte.
#include <ostream>

#include "kpx/command.h"
#include "kpx/json_document.h"
#include "kpx/operand_text.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"

namespace kpx::tool {
namespace {

// The work runs from text to JSON to record, and output starts only after all three steps have
// succeeded. A refused input therefore leaves OUT untouched.
int Import(const Arguments& arguments, Streams& streams) {
  const std::string& source = arguments.operands[0];
  const std::string& target = arguments.operands[1];
  // This ending is shared by the three refusals below: "; nothing written" for "-", "; a.kpx not
  // written" for an OUT named a.kpx.
  const std::string notWritten =
      "; " + (target == "-" ? "nothing" : target + " not") + " written\n";
  const Result<std::string> text = ReadOperandText(source, streams.in);
  if (!text) {
    streams.err << "kpx import: " << text.error() << notWritten;
    return kTrouble;
  }
  const Result<Json> json = ParseJsonDocument(*text);
  if (!json) {
    streams.err << "kpx import: " << InputName(source) << ": " << json.error() << notWritten;
    return kTrouble;
  }
  ControllerRecord record;
  // A refusal may come when part of the record is already filled, so the record must not be used
  // unless this succeeds.
  if (const Result<void> filled = RecordFromJson(*json, record); !filled) {
    streams.err << "kpx import: " << InputName(source) << ": " << filled.error() << notWritten;
    return kTrouble;
  }
  // The raw bytes go out with no newline or other text, as standard output is the record file
  // here.
  if (target == "-") {
    streams.out.write(reinterpret_cast<const char*>(record.bytes.data()), kRecordSize);
    return kSuccess;
  }
  // The null stands where merge passes the image of a file it has read; import has read no earlier
  // OUT to compare with.
  return SaveRecord(target, record, nullptr, "kpx import", streams.err) ? kSuccess : kTrouble;
}

}  // namespace

const Command kImportCommand{
    "import",
    "import JSON OUT",
    "write a record file from the JSON export writes",
    "Reads JSON as export writes it (\"-\" reads standard input) and saves the\n"
    "record it describes to OUT, 3228 bytes, byte for byte, through a temporary\n"
    "file renamed over OUT; \"-\" as OUT writes the record to standard output.\n"
    "Every field and unused stretch must be there with a value that fits it;\n"
    "otherwise a message names the first one that does not, and nothing is\n"
    "written.  So is a JSON that is not well-formed UTF-8, is cut short, names\n"
    "a key twice in one object, nests deeper than 64 or holds a number too\n"
    "large for a double, and one of an unknown format version.\n",
    {},
    Import,
    2,
    2,
};

}  // namespace kpx::tool
