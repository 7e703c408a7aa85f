// Fuzz target: any bytes as a record file.  Reading it either way, writing
// it back either way, and rewriting every text of the field table with the
// text read from it must never change a byte of the record.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/kpx_dcl.h"

namespace {

// Runs each input through scratch files and aborts on the first broken expectation, which the
// fuzzer reports as a crash. The input is read leniently and strictly, compared with a record
// built directly in memory, has its texts rewritten, and is then written and read back in both
// modes. Scratch names carry the process id, so parallel runs do not share files.
std::string ScratchPath(const char* tag) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/kpx-fuzz-" + std::to_string(::getpid()) + tag;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  // The close comes first in the condition so that it also runs after a short write, and its
  // result catches data that failed to flush.
  return std::fclose(f) == 0 && ok;
}

void RewriteEveryText(kpx::ControllerRecord& r) {
  for (const kpx::FieldInfo& f : kpx::kFields) {
    if (f.kind == kpx::FieldKind::Text) {
      kpx::SetText(r, f.id, kpx::GetText(r, f.id));
    } else if (f.kind == kpx::FieldKind::TextArray) {
      for (std::size_t at = f.offset; at < f.offset + f.width; at += kpx::kCodeTextWidth)
        kpx::SetCode(r, at, kpx::GetCode(r, at));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = ScratchPath(".in"), output = ScratchPath(".out");
  // A scratch file that cannot be written says nothing about the record code, so the input is
  // skipped.
  if (!WriteFile(input, data, size)) return 0;

  kpx::ControllerRecord expected;
  std::copy_n(data, std::min(size, kpx::kRecordSize), expected.bytes.begin());

  kpx::ControllerRecord lenient, strict;
  auto a =
      kpx::ReadRecordFile(input, lenient, kpx::ReadLength::AllowShort, kpx::OpenAccess::ReadOnly);
  auto b =
      kpx::ReadRecordFile(input, strict, kpx::ReadLength::RequireWhole, kpx::OpenAccess::ReadWrite);
  Check(a.ok());
  Check(b.ok() == (size >= kpx::kRecordSize));
  // The strict read must deliver the same bytes even when it reports failure for a short file.
  Check(lenient == expected && strict == expected);

  RewriteEveryText(lenient);
  Check(lenient == expected);

  // Replace runs first, so InPlace meets an output file that already exists.
  for (kpx::WriteMode mode : {kpx::WriteMode::Replace, kpx::WriteMode::InPlace}) {
    Check(kpx::WriteRecordFile(output, lenient, mode).ok());
    kpx::ControllerRecord back;
    Check(
        kpx::ReadRecordFile(output, back, kpx::ReadLength::RequireWhole, kpx::OpenAccess::ReadOnly)
            .ok());
    Check(back == expected);
  }
  std::remove(input.c_str());
  std::remove(output.c_str());
  return 0;
}
