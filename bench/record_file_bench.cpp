// The record file layer's own cost over the system calls it makes: reading
// a record through ReadRecordFile (its calls made through the layer's
// system-call table) against the same calls made directly (open, fstat,
// pread, close), in the same run, on the same file.  Reading has no flush,
// so the calls themselves are as cheap as they get and the layer's share
// shows most.
//
//   record_file_bench [reads]     reads per round, default 20000; five rounds
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The calls ReadRecordFile makes for a whole file, made directly.
bool ReadDirectly(const std::string& path, kpx::ControllerRecord& record) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            ::pread(fd, record.bytes.data(), kpx::kRecordSize, 0) ==
                static_cast<ssize_t>(kpx::kRecordSize);
  return ::close(fd) == 0 && ok;
}

bool ReadThroughTheLayer(const std::string& path, kpx::ControllerRecord& record) {
  return kpx::ReadRecordFile(path, record, kpx::ReadLength::RequireWhole, kpx::OpenAccess::ReadOnly)
      .ok();
}

template <typename Read>
double TimeReads(Read read, const std::string& path, long reads) {
  kpx::ControllerRecord record;
  const auto start = Clock::now();
  for (long i = 0; i < reads; ++i) {
    if (!read(path, record)) {
      std::fprintf(stderr, "read failed\n");
      std::exit(1);
    }
  }
  return Seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const long reads = argc > 1 ? std::atol(argv[1]) : 20000;
  const char* tmp = std::getenv("TMPDIR");
  const std::string path =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/kpx-bench-" + std::to_string(::getpid());
  kpx::ControllerRecord record;
  if (!kpx::WriteRecordFile(path, record, kpx::WriteMode::Replace).ok()) return 1;

  std::vector<double> ratios;
  double direct = 0, layer = 0;
  for (int round = 0; round < 5; ++round) {
    const double d = TimeReads(ReadDirectly, path, reads);
    const double l = TimeReads(ReadThroughTheLayer, path, reads);
    direct += d;
    layer += l;
    ratios.push_back(l / d);
  }
  ::unlink(path.c_str());
  std::sort(ratios.begin(), ratios.end());
  std::printf("%ld reads per round, 5 rounds\n", reads);
  std::printf("direct calls:       %.2f us per read\n", 1e6 * direct / (5.0 * reads));
  std::printf("ReadRecordFile:     %.2f us per read\n", 1e6 * layer / (5.0 * reads));
  std::printf("ratio (median):     %.3f\n", ratios[2]);
  return 0;
}
