// kpx import: a record file from the JSON export writes, byte for byte.
#include <fstream>
#include <istream>
#include <ostream>

#include "kpx/command.h"
#include "kpx/record_input.h"
#include "kpx/record_json.h"

namespace kpx::tool {
namespace {

std::optional<Json> ParseJson(std::istream& in, const std::string& name, std::ostream& err) {
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    what.erase(0, what.find("] ") == std::string::npos ? 0 : what.find("] ") + 2);
    err << "kpx import: " << name << ": " << what << "\n";
  }
  return std::nullopt;
}

int Import(const Arguments& arguments, Streams& streams) {
  const std::string& source = arguments.operands[0];
  const std::string& target = arguments.operands[1];
  std::optional<Json> json;
  if (source == "-") {
    json = ParseJson(streams.in, "standard input", streams.err);
  } else {
    std::ifstream file(source, std::ios::binary);
    if (!file) {
      streams.err << "kpx import: " << source << " could not be opened\n";
      return kTrouble;
    }
    json = ParseJson(file, source, streams.err);
  }
  if (!json) return kTrouble;
  ControllerRecord record;
  if (const Result<void> filled = RecordFromJson(*json, record); !filled) {
    streams.err << "kpx import: " << source << ": " << filled.error() << "; " << target
                << " not written\n";
    return kTrouble;
  }
  return SaveRecord(target, record, "kpx import", streams.err) ? kSuccess : kTrouble;
}

}  // namespace

const Command kImportCommand{
    "import",
    "import JSON OUT",
    "write a record file from the JSON export writes",
    "Reads JSON as export writes it (\"-\" reads standard input) and saves the\n"
    "record it describes to OUT, 3228 bytes, byte for byte, through a temporary\n"
    "file renamed over OUT.  Every field and unused stretch must be there with\n"
    "a value that fits it; otherwise a message names the first one that does\n"
    "not, and nothing is written.\n",
    {},
    Import,
    2,
    2,
};

}  // namespace kpx::tool
