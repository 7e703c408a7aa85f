// Fuzz target: any bytes as a record.  Its JSON, written out as text and
// read back into a record that held other bytes, must give every byte back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kpx/record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kpx::ControllerRecord record;
  std::copy_n(data, std::min(size, kpx::kRecordSize), record.bytes.begin());
  const std::string text = kpx::tool::RecordToJson(record).dump(2, ' ', true);

  kpx::ControllerRecord back;
  back.bytes.fill(0xA5);  // a byte import does not write would show
  if (!kpx::tool::RecordFromJson(kpx::tool::Json::parse(text), back)) std::abort();
  if (!(back == record)) std::abort();
  return 0;
}
