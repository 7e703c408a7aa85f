// Start-up benchmark of tune-kpx: time from start to the first full frame
// and peak memory, each in an 80x25 pseudo-terminal, against a minimal
// ncurses program that draws the same start-up screen and against hexedit
// on a sample record (when it is installed), all measured in the same run.
// A frame counts as full when its last text has arrived: tune-kpx's help
// line "Read a KPX File" on row 25, hexedit's status line.  Prints medians,
// ratios and targets, then where the time goes: page faults and, when
// valgrind is installed, the instructions each editor runs to its first
// frame.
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

namespace {

struct Sample {
  double startupMs = 0;
  long peakKb = 0;
  long pageFaults = 0;  // minor faults, a start-up cost that instructions do not show
  bool ok = false;
};

// A program under test: its command line, the text that ends its first
// frame and the key that ends it.
struct Program {
  std::vector<std::string> command;
  std::string marker;
  char quitKey;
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

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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

// Instructions from exec to the end of the program's first screen update
// (callgrind, which repeats where the clock does not): tune-kpx and the
// baseline both send their whole first frame in their first update.
// Nothing when the run fails.
std::optional<long> InstructionsToFirstUpdate(const std::string& valgrind, const Program& program,
                                              const std::string& workDir) {
  char scratch[] = "/tmp/tunekpx-bench-XXXXXX";
  if (!::mkdtemp(scratch)) return std::nullopt;
  const std::string dir = scratch;
  Program counted = program;
  counted.command.insert(counted.command.begin(),
                         {valgrind, "--tool=callgrind", "--dump-after=doupdate_sp",
                          "--callgrind-out-file=" + dir + "/counts"});
  std::optional<long> instructions;
  if (RunOnce(counted, workDir).ok) {
    std::FILE* file = std::fopen((dir + "/counts.1").c_str(), "r");
    char line[256];
    while (file && std::fgets(line, sizeof line, file)) {
      long value = 0;
      if (std::sscanf(line, "summary: %ld", &value) == 1) instructions = value;
    }
    if (file) std::fclose(file);
  }
  std::filesystem::remove_all(dir);
  return instructions;
}

struct Measured {
  std::vector<double> ms;
  std::vector<long> kb;
  std::vector<long> faults;
};

}  // namespace

int main(int argc, char** argv) {
  // Absolute, since each run starts in a scratch directory.
  const std::string program = std::filesystem::absolute(argc > 1 ? argv[1] : TUNEKPX_PROGRAM);
  const std::string baseline = std::filesystem::absolute(argc > 2 ? argv[2] : TUNEKPX_BASELINE);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100;
  const std::string workDir = std::filesystem::temp_directory_path().string();

  std::vector<std::pair<std::string, Program>> programs{
      {"tune-kpx", {{program}, "Read a KPX File", 'q'}},
      {"baseline", {{baseline}, "Read a KPX File", 'q'}},
  };
  // Ctrl+C leaves hexedit without saving; its status line ends its frame.
  const std::optional<std::string> hexedit = FindProgram("hexedit");
  if (hexedit) programs.push_back({"hexedit", {{*hexedit, KPX_SAMPLE_RECORD}, "0%", '\x03'}});

  std::vector<Measured> measured(programs.size());
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so that all see the same machine load.
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Sample sample = RunOnce(programs[p].second, workDir);
      if (!sample.ok) {
        std::fprintf(stderr, "run %d of %s failed\n", i, programs[p].first.c_str());
        return 1;
      }
      measured[p].ms.push_back(sample.startupMs);
      measured[p].kb.push_back(sample.peakKb);
      measured[p].faults.push_back(sample.pageFaults);
    }
  }
  std::vector<double> ms;
  std::vector<long> kb, faults;
  for (const Measured& m : measured) {
    ms.push_back(Median(m.ms));
    kb.push_back(Median(m.kb));
    faults.push_back(Median(m.faults));
  }

  std::printf("tune-kpx start-up to first full frame (median of %d runs in an 80x25 pty)\n", runs);
  for (std::size_t p = 0; p < programs.size(); ++p)
    std::printf("  %-9s %6.2f ms %7ld KB %5ld page faults\n", programs[p].first.c_str(), ms[p],
                kb[p], faults[p]);
  if (!hexedit) std::printf("  hexedit   not installed (scripts/setup.sh installs it)\n");
  struct Ratio {
    const char* what;
    double value;
    double target;
  };
  std::vector<Ratio> ratios{
      {"start-up / baseline", ms[0] / ms[1], 1.05},
      {"peak RSS / baseline", static_cast<double>(kb[0]) / static_cast<double>(kb[1]), 1.10},
  };
  if (hexedit) ratios.push_back({"start-up / hexedit", ms[0] / ms[2], 1.00});
  bool allMet = true;
  for (const Ratio& r : ratios) {
    const bool met = r.value <= r.target;
    allMet &= met;
    std::printf("  %-20s %5.2fx  target <= %.2fx  %s\n", r.what, r.value, r.target,
                met ? "met" : "MISSED");
  }
  std::printf("targets: %s\n", allMet ? "met" : "NOT met");

  // Where the time goes: the figures behind the ratios, printed whatever
  // they are, since the clock's medians move by a few per cent between runs.
  std::printf("where it goes:\n");
  std::printf("  page faults: tune-kpx %+ld against the baseline", faults[0] - faults[1]);
  if (hexedit) std::printf(", the baseline %+ld against hexedit", faults[1] - faults[2]);
  std::printf("\n");
  if (const std::optional<std::string> valgrind = FindProgram("valgrind")) {
    const std::optional<long> ours =
        InstructionsToFirstUpdate(*valgrind, programs[0].second, workDir);
    const std::optional<long> theirs =
        InstructionsToFirstUpdate(*valgrind, programs[1].second, workDir);
    if (ours && theirs) {
      std::printf(
          "  instructions to the first frame (callgrind): tune-kpx %.3f M, baseline %.3f M, "
          "%.3fx\n",
          *ours / 1e6, *theirs / 1e6, static_cast<double>(*ours) / static_cast<double>(*theirs));
    }
  } else {
    std::printf("  instructions not counted: valgrind is not installed\n");
  }
  if (hexedit) {
    // The baseline is the least an ncurses program does to show this screen
    // in a UTF-8 terminal; what it pays beyond hexedit no drawing of ours
    // can take back.
    std::printf(
        "  the baseline itself is %.2fx hexedit: hexedit draws through the narrow curses\n"
        "  library and loads no locale (4-byte cells, 24 KB for its three 80x25 windows);\n"
        "  the box-drawing characters of a UTF-8 screen need the wide library (28-byte\n"
        "  cells, 168 KB) and the locale\n",
        ms[1] / ms[2]);
  }
  return 0;
}
