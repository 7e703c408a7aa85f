// kpx export: the record as lossless JSON on standard output.
#include <ostream>

#include "kpx/command.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"

namespace kpx::tool {
namespace {

int Export(const Arguments& arguments, Streams& streams) {
  const std::optional<ControllerRecord> record =
      LoadRecord(arguments.operands[0], "kpx export", streams.in, streams.err);
  // Returning before any output keeps standard output empty when the record cannot be loaded.
  if (!record) return kTrouble;
  streams.out << RecordToJson(*record).dump(2, ' ', true) << "\n";
  return kSuccess;
}

}  // namespace

// Both operand limits are 1, so RunKpx turns away any other count and Export can index operands[0]
// unchecked.
const Command kExportCommand{
    "export",
    "export FILE",
    "write a record as JSON that keeps every byte",
    "Writes {\"fields\": {...}, \"unused\": {...}} to standard output: every field by\n"
    "name in layout order, arrays as nested lists outer to inner, and every unused\n"
    "stretch as hex under its byte range (\"50-59\").  A text is a string with one\n"
    "character U+0001-U+00FF per byte, or {\"text\", \"tail\"} with the hex of the\n"
    "bytes behind its NUL when they are not all zero; a double is its shortest\n"
    "exact text as a string (\"6.25\"), a NaN {\"value\": \"nan\", \"bytes\": HEX};\n"
    "integers and flags are numbers.  import writes the same bytes back.\n",
    {},
    Export,
    1,
    1,
};

}  // namespace kpx::tool
