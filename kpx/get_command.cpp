// kpx get: one value of a record, in the form set takes back unchanged.
#include <ostream>

#include "kpx/command.h"
#include "kpx/record_input.h"
#include "kpx/value_text.h"

namespace kpx::tool {
namespace {

int Get(const Arguments& arguments, Streams& streams) {
  // The path is resolved before the file is opened, so a misspelt field or an index out of range
  // is reported without reading the record or consuming standard input.
  const Result<Place> place = FindPlace(arguments.operands[1]);
  if (!place) {
    streams.err << "kpx get: " << place.error() << "\n";
    return kTrouble;
  }
  const std::optional<ControllerRecord> record =
      LoadRecord(arguments.operands[0], "kpx get", streams.in, streams.err);
  if (!record) return kTrouble;
  // ExactValue is used rather than the display form, because what is printed here has to be
  // accepted by set. The line break is added after the value and is not part of it.
  streams.out << ExactValue(*record, *place) << "\n";
  return kSuccess;
}

}  // namespace

const Command kGetCommand{
    "get",
    "get FILE FIELD",
    "print one value of a record",
    "Prints the value of one field, or of one element of a text array with its\n"
    "indices 0-based, outer to inner (CutSeqCodes[2][1][0]), without loss: a\n"
    "double as its shortest exact text (6.25, -0, nan), a text with \\\\ \\\" \\n \\r\n"
    "\\t \\xHH for bytes that do not print, integers and flags in decimal.  set\n"
    "takes every value get prints (but a NaN or an infinity) back unchanged.\n",
    {},
    Get,
    2,
    2,
};

}  // namespace kpx::tool
