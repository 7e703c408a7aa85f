// Fuzz target: any bytes as the JSON that `kpx import - -` reads.  The
// command must end with a record (status 0, the 3228 bytes on its output,
// nothing on its error stream) or with a refusal (status 2, a message, no
// output at all); a record it writes exports to JSON that imports to the
// same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kpx/command.h"
#include "kpx/json_document.h"
#include "kpx/record_json.h"

namespace {

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run Import(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  kpx::tool::Streams streams{in, out, err};
  const std::vector<std::string> arguments{"import", "-", "-"};
  const int status = kpx::tool::RunKpx(arguments, streams);
  return {status, out.str(), err.str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Run run = Import(std::string(reinterpret_cast<const char*>(data), size));
  if (run.status == kpx::tool::kTrouble) {
    if (run.err.empty() || !run.out.empty()) std::abort();
    return 0;
  }
  if (run.status != kpx::tool::kSuccess || !run.err.empty() || run.out.size() != kpx::kRecordSize)
    std::abort();

  kpx::ControllerRecord record;
  std::copy(run.out.begin(), run.out.end(), record.bytes.begin());
  const Run again = Import(kpx::tool::RecordToJson(record).dump());
  if (again.status != kpx::tool::kSuccess || again.out != run.out) std::abort();
  return 0;
}
