/*
 * Runs kpx inside the test process against record files in a scratch folder. Sample loads a
 * record, Write puts it in the folder, Kpx works on it by path, and Read fetches the bytes back
 * for comparison. String streams stand in for standard input, output and error, so a test compares
 * status and text directly.
 */
#include "kpx/tests/kpx_test_support.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "kpx/command.h"

namespace kpx::tool {

namespace fs = std::filesystem;

// A file that cannot be opened reads as no bytes, without failing the test.
Bytes KpxTest::Read(const std::string& name) const {
  std::ifstream in(directory_ / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void KpxTest::Write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(directory_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void KpxTest::Write(const std::string& name, const ControllerRecord& record) const {
  Write(name, BytesOf(record));
}

bool KpxTest::Exists(const std::string& name) const {
  return fs::exists(directory_ / name);
}

ControllerRecord KpxTest::Sample(const std::string& name) {
  ControllerRecord record;
  // EXPECT, since ASSERT cannot leave a function that returns a value; the record is returned even
  // after a failed read.
  EXPECT_TRUE(ReadRecordFile((fs::path(KPX_SAMPLES_DIR) / name).string(), record,
                             ReadLength::RequireWhole, OpenAccess::ReadOnly)
                  .ok())
      << name;
  return record;
}

Outcome Kpx(const std::vector<std::string>& arguments, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  Streams streams{in, out, err};
  const int status = RunKpx(arguments, streams);
  return {status, out.str(), err.str()};
}

Bytes BytesOf(const ControllerRecord& record) {
  return Bytes(record.bytes.begin(), record.bytes.end());
}

}  // namespace kpx::tool
