// Start-up benchmark of tune-kpx: from exec to the first full frame and peak
// memory, each in an 80x25 pseudo-terminal, against a minimal ncurses
// program that draws the same start-up screen and against hexedit on a
// sample record (when it is installed), all measured in the same run.  A
// frame counts as full when its last text has arrived: tune-kpx's help line
// "Read a KPX File" on row 25, hexedit's status line.  The programs run in
// rounds, each once per round, and each ratio is the median of the rounds'
// ratios with its quartiles.  Start-up is judged by the instructions each
// program runs to its first frame where valgrind is installed (callgrind;
// they repeat where the clock does not), the clock's paired ratio beside
// it; peak memory by its paired ratio.  Then where the time goes.
//
//   tunekpx_startup_bench [TUNE-KPX [BASELINE [RUNS]]]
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
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_verdict.h"

namespace {

struct Sample {
  double startupMs = 0;
  long peakKb = 0;
  long pageFaults = 0;  // minor faults, a start-up cost that instructions do not show
  bool ok = false;
};

// A program under test: its command line, the text that ends its first
// frame, the key that ends it, and how many screen updates its first frame
// takes (watched once under callgrind: the dumps present when the text
// arrived).
struct Program {
  std::vector<std::string> command;
  std::string marker;
  char quitKey;
  int firstFrameUpdates;
};

// Runs one program in a fresh pty until its first frame shows, then sends
// the key that ends it.
Sample RunOnce(const Program& program, const std::string& workDir) {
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
    std::vector<char*> argv;
    for (const std::string& word : program.command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  const std::string& marker = program.marker;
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
    ssize_t written = ::write(master, &program.quitKey, 1);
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
  sample.pageFaults = usage.ru_minflt;
  sample.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return sample;
}

// A program from PATH, or nothing when it is not installed.
std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t end = std::min(rest.find(':', start), rest.size());
    const std::string candidate = rest.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// Instructions from exec to the end of the screen update that completes the
// program's first frame (callgrind, which repeats where the clock does not):
// tune-kpx and the baseline send their whole first frame in their first
// update, hexedit clears the screen in its first and draws in its second.
// Nothing when the run fails.
std::optional<long> InstructionsToFirstFrame(const std::string& valgrind, const Program& program,
                                             const std::string& workDir) {
  char scratch[] = "/tmp/tunekpx-bench-XXXXXX";
  if (!::mkdtemp(scratch)) return std::nullopt;
  const std::string dir = scratch;
  Program counted = program;
  counted.command.insert(counted.command.begin(),
                         {valgrind, "--tool=callgrind", "--dump-after=doupdate_sp",
                          "--callgrind-out-file=" + dir + "/counts"});
  std::optional<long> instructions;
  // One dump after each update, each counting from the dump before.
  if (RunOnce(counted, workDir).ok) {
    for (int update = 1; update <= program.firstFrameUpdates; ++update) {
      std::FILE* file = std::fopen((dir + "/counts." + std::to_string(update)).c_str(), "r");
      if (!file) {
        instructions.reset();
        break;
      }
      char line[256];
      while (std::fgets(line, sizeof line, file)) {
        long value = 0;
        if (std::sscanf(line, "summary: %ld", &value) == 1)
          instructions = instructions.value_or(0) + value;
      }
      std::fclose(file);
    }
  }
  std::filesystem::remove_all(dir);
  return instructions;
}

struct Measured {
  std::vector<double> ms;
  std::vector<double> kb;
  std::vector<double> faults;
  std::optional<long> instructions;
};

}  // namespace

int main(int argc, char** argv) {
  // Absolute, since each run starts in a scratch directory.
  const std::string program = std::filesystem::absolute(argc > 1 ? argv[1] : TUNEKPX_PROGRAM);
  const std::string baseline = std::filesystem::absolute(argc > 2 ? argv[2] : TUNEKPX_BASELINE);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100;
  const std::string workDir = std::filesystem::temp_directory_path().string();

  std::vector<std::pair<std::string, Program>> programs{
      {"tune-kpx", {{program}, "Read a KPX File", 'q', 1}},
      {"baseline", {{baseline}, "Read a KPX File", 'q', 1}},
  };
  // Ctrl+C leaves hexedit without saving; its status line ends its frame.
  const std::optional<std::string> hexedit = FindProgram("hexedit");
  if (hexedit) programs.push_back({"hexedit", {{*hexedit, KPX_SAMPLE_RECORD}, "0%", '\x03', 2}});

  std::vector<Measured> measured(programs.size());
  for (int i = 0; i < runs; ++i) {
    // Round after round, each program once: the runs of one round see the
    // same load, so their ratios pair.
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Sample sample = RunOnce(programs[p].second, workDir);
      if (!sample.ok) {
        std::fprintf(stderr, "run %d of %s failed\n", i, programs[p].first.c_str());
        return 1;
      }
      measured[p].ms.push_back(sample.startupMs);
      measured[p].kb.push_back(static_cast<double>(sample.peakKb));
      measured[p].faults.push_back(static_cast<double>(sample.pageFaults));
    }
  }
  const std::optional<std::string> valgrind = FindProgram("valgrind");
  if (valgrind)
    for (std::size_t p = 0; p < programs.size(); ++p)
      measured[p].instructions = InstructionsToFirstFrame(*valgrind, programs[p].second, workDir);

  std::printf("tune-kpx start-up to its first full frame in an 80x25 pty, %d rounds\n", runs);
  std::printf("  %-9s %9s %9s %12s %14s\n", "", "median ms", "peak KB", "page faults",
              "instructions");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const Measured& m = measured[p];
    std::printf("  %-9s %9.2f %9.0f %12.0f", programs[p].first.c_str(), kpx::bench::Median(m.ms),
                kpx::bench::Median(m.kb), kpx::bench::Median(m.faults));
    if (m.instructions)
      std::printf(" %12.3f M\n", static_cast<double>(*m.instructions) / 1e6);
    else
      std::printf(" %14s\n", "-");
  }
  if (!hexedit) std::printf("  hexedit   not installed (scripts/setup.sh installs it)\n");
  if (!valgrind) std::printf("  instructions not counted: valgrind is not installed\n");

  // Start-up is judged by its instructions where they were counted (they
  // repeat), else by the clock's paired ratios; the clock's figure, the
  // user's wait, is printed beside either way.  A peak moves by a few pages
  // from run to run whatever the load, so pairing does not steady it: peak
  // memory is judged by the ratio of the medians, the paired spread beside.
  std::printf("  %-22s %14s %36s %8s  %s\n", "", "instructions",
              "clock, paired (quartiles, median)", "target", "verdict");
  bool allMet = true;
  auto row = [&](const char* what, std::size_t ours, std::size_t theirs, double target) {
    const kpx::bench::PairedRatio clock =
        kpx::bench::PairRatios(measured[ours].ms, measured[theirs].ms);
    const std::optional<long>& a = measured[ours].instructions;
    const std::optional<long>& b = measured[theirs].instructions;
    std::string counted = "-";
    kpx::bench::Verdict verdict = kpx::bench::Judge(clock, target);
    const char* by = "by the clock";
    if (a && b) {
      const double ratio = static_cast<double>(*a) / static_cast<double>(*b);
      char text[32];
      std::snprintf(text, sizeof text, "%.3fx", ratio);
      counted = text;
      verdict = kpx::bench::Judge(ratio, target);
      by = "by instructions";
    }
    allMet &= verdict == kpx::bench::Verdict::Met;
    std::printf("  %-22s %14s %36s %7.2fx  %s (%s)\n", what, counted.c_str(),
                kpx::bench::RatioText(clock).c_str(), target, kpx::bench::VerdictText(verdict), by);
  };
  row("start-up / baseline", 0, 1, 1.05);
  if (hexedit) row("start-up / hexedit", 0, 2, 1.00);
  const double memory = kpx::bench::Median(measured[0].kb) / kpx::bench::Median(measured[1].kb);
  const kpx::bench::Verdict memoryVerdict = kpx::bench::Judge(memory, 1.10);
  allMet &= memoryVerdict == kpx::bench::Verdict::Met;
  std::printf("  %-22s %13.3fx %36s %7.2fx  %s (by median peaks)\n", "peak RSS / baseline", memory,
              kpx::bench::RatioText(kpx::bench::PairRatios(measured[0].kb, measured[1].kb)).c_str(),
              1.10, kpx::bench::VerdictText(memoryVerdict));
  std::printf("targets: %s\n", allMet ? "met" : "NOT met");

  std::printf("where it goes:\n");
  std::printf("  page faults: tune-kpx %+.0f against the baseline",
              kpx::bench::Median(measured[0].faults) - kpx::bench::Median(measured[1].faults));
  if (hexedit)
    std::printf(", the baseline %+.0f against hexedit",
                kpx::bench::Median(measured[1].faults) - kpx::bench::Median(measured[2].faults));
  std::printf("\n");
  if (hexedit) {
    // The baseline is the least an ncurses program does to show this screen
    // in a UTF-8 terminal; what it pays beyond hexedit no drawing of ours
    // can take back.
    std::printf(
        "  the baseline itself is %s hexedit by the clock: hexedit draws through the\n"
        "  narrow curses library and loads no locale (4-byte cells, 24 KB for its three\n"
        "  80x25 windows); the box-drawing characters of a UTF-8 screen need the wide\n"
        "  library (28-byte cells, 168 KB) and the locale\n",
        kpx::bench::RatioText(kpx::bench::PairRatios(measured[1].ms, measured[2].ms)).c_str());
  }
  return 0;
}
