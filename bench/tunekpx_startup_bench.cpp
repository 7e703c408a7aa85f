// Start-up benchmark of tune-kpx: time from start to the first full frame
// and peak memory, each in an 80x25 pseudo-terminal, against a minimal
// ncurses program that draws the same start-up screen, measured in the
// same run.  The frame counts as full when its last text, the help line
// "Read a KPX File" on row 25, has arrived.  Prints medians and ratios.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Sample {
  double startupMs = 0;
  long peakKb = 0;
  bool ok = false;
};

// Runs one program in a fresh pty until its first frame shows, then sends
// the key that ends it ("q" is Quit in tune-kpx, any key ends the baseline).
Sample RunOnce(const std::string& program, const std::string& workDir) {
  Sample sample;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return sample;
  if (pid == 0) {
    if (::chdir(workDir.c_str()) != 0) _exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string marker = "Read a KPX File";
  std::string output;
  bool seen = false;
  while (!seen) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 5000) <= 0) break;
    char buffer[4096];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    seen = output.find(marker) != std::string::npos;
  }
  auto shown = std::chrono::steady_clock::now();
  if (seen) {
    ssize_t written = ::write(master, "q", 1);
    (void)written;
  }
  // Drain until the child closes the terminal, so it never blocks on output.
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 2000) <= 0) break;
    char buffer[4096];
    if (::read(master, buffer, sizeof buffer) <= 0) break;
  }
  int status = 0;
  rusage usage{};
  if (!seen) ::kill(pid, SIGKILL);
  ::wait4(pid, &status, 0, &usage);
  ::close(master);
  sample.startupMs = std::chrono::duration<double, std::milli>(shown - start).count();
  sample.peakKb = usage.ru_maxrss;
  sample.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return sample;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Absolute, since each run starts in a scratch directory.
  const std::string program = std::filesystem::absolute(argc > 1 ? argv[1] : TUNEKPX_PROGRAM);
  const std::string baseline = std::filesystem::absolute(argc > 2 ? argv[2] : TUNEKPX_BASELINE);
  const int runs = argc > 3 ? std::atoi(argv[3]) : 40;
  const std::string workDir = std::filesystem::temp_directory_path().string();

  std::vector<double> programMs, baselineMs;
  std::vector<long> programKb, baselineKb;
  for (int i = 0; i < runs; ++i) {
    // Alternate so that both see the same machine load.
    Sample a = RunOnce(program, workDir);
    Sample b = RunOnce(baseline, workDir);
    if (!a.ok || !b.ok) {
      std::fprintf(stderr, "run %d failed (tune-kpx %s, baseline %s)\n", i, a.ok ? "ok" : "failed",
                   b.ok ? "ok" : "failed");
      return 1;
    }
    programMs.push_back(a.startupMs);
    baselineMs.push_back(b.startupMs);
    programKb.push_back(a.peakKb);
    baselineKb.push_back(b.peakKb);
  }
  double ms = Median(programMs), baseMs = Median(baselineMs);
  long kb = Median(programKb), baseKb = Median(baselineKb);
  std::printf("tune-kpx start-up to first full frame (median of %d runs in an 80x25 pty)\n", runs);
  std::printf("  start-up: tune-kpx %.2f ms, baseline %.2f ms, ratio %.2f (target <= 1.20)\n", ms,
              baseMs, ms / baseMs);
  std::printf("  peak RSS: tune-kpx %ld KB, baseline %ld KB, ratio %.2f (target <= 1.20)\n", kb,
              baseKb, static_cast<double>(kb) / static_cast<double>(baseKb));
  return 0;
}
