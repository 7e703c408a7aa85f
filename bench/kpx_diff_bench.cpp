// kpx start-up: one `kpx diff` of two records that differ in two fields,
// against `cmp -l` of the same files, each a fresh process, measured
// interleaved in the same run.  Beside the shipped kpx (the C++ runtime
// loaded as a shared library, as Debian wants it) it runs the same program
// linked with the runtime built in, and two programs that do nothing, one
// loading the runtime and one not, so the output says how much of kpx's
// time is loading the runtime.  Prints medians and paired ratios (the
// median of the rounds' ratios, with quartiles); where valgrind is
// installed it counts each one's instructions (callgrind), which unlike
// wall time do not change with the machine's load, and judges by them.
//
//   kpx_diff_bench [runs]      (default 200 runs of each)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_verdict.h"
#include "record/kpx_dcl.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs a command with its output to /dev/null; milliseconds, or a negative
// number when it did not end with one of the expected statuses.
double RunOnce(const std::vector<std::string>& command, int expectedStatus) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus ? ms : -1;
}

// The instructions one run of the command executes, counted by callgrind;
// 0 when it cannot be counted.
double Instructions(const std::vector<std::string>& command) {
  std::string line = "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
  for (const std::string& word : command) line += " '" + word + "'";
  line += " 2>&1 >/dev/null";
  FILE* output = popen(line.c_str(), "r");
  if (!output) return 0;
  double count = 0;
  std::array<char, 512> text{};
  while (std::fgets(text.data(), text.size(), output)) {
    const char* found = std::strstr(text.data(), "Collected :");
    if (found) count = std::strtod(found + std::strlen("Collected :"), nullptr);
  }
  pclose(output);
  return count;
}

struct Subject {
  const char* name;
  std::vector<std::string> command;
  int status;
  std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kpx_diff_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "A.KPX").string(), b = (dir / "B.KPX").string();
  kpx::ControllerRecord record;
  if (!kpx::ReadRecordFile(KPX_SAMPLE_RECORD, record, kpx::ReadLength::RequireWhole,
                           kpx::OpenAccess::ReadOnly)
           .ok() ||
      !kpx::WriteRecordFile(a, record, kpx::WriteMode::Replace).ok())
    return 1;
  kpx::SetDouble(record, kpx::Field::RapidThreshold, 7.5);
  kpx::SetText(record, kpx::Field::StartOfFile, "%%");
  if (!kpx::WriteRecordFile(b, record, kpx::WriteMode::Replace).ok()) return 1;

  std::vector<Subject> subjects{
      {"cmp -l", {"/usr/bin/cmp", "-l", a, b}, 1, {}},
      {"kpx diff (shipped)", {KPX_PROGRAM, "diff", a, b}, 1, {}},
      {"kpx diff, runtime built in", {KPX_STATIC_PROGRAM, "diff", a, b}, 1, {}},
      {"nothing, runtime loaded", {KPX_EMPTY_WITH_RUNTIME}, 0, {}},
      {"nothing, no runtime", {KPX_EMPTY_WITHOUT_RUNTIME}, 0, {}},
  };
  for (int run = 0; run < runs; ++run) {
    for (Subject& s : subjects) {  // each once a round, so drift hits all alike
      const double ms = RunOnce(s.command, s.status);
      if (ms < 0) {
        std::fprintf(stderr, "%s failed\n", s.name);
        return 1;
      }
      s.ms.push_back(ms);
    }
  }
  const bool counted = std::system("valgrind --version >/dev/null 2>&1") == 0;
  std::vector<double> instructions;
  if (counted)
    for (const Subject& s : subjects) instructions.push_back(Instructions(s.command));
  std::filesystem::remove_all(dir);

  std::printf("kpx diff of two records against cmp -l (%d rounds, a process each)\n", runs);
  std::vector<double> median;
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    median.push_back(kpx::bench::Median(subjects[i].ms));
    std::printf("  %-28s %7.3f ms", subjects[i].name, median.back());
    if (counted) std::printf("  %10.0f instructions", instructions[i]);
    std::printf("\n");
  }
  // The work is the program's own: judged by instructions where they were
  // counted, the clock's paired ratio beside.
  constexpr double kTarget = 1.20;
  std::printf("  %-30s %13s %36s %7s  %s\n", "", "instructions",
              "clock, paired (quartiles, median)", "target", "verdict");
  for (const std::size_t kpx : {std::size_t{1}, std::size_t{2}}) {
    const kpx::bench::PairedRatio clock = kpx::bench::PairRatios(subjects[kpx].ms, subjects[0].ms);
    std::string counts = "-";
    kpx::bench::Verdict verdict = kpx::bench::Judge(clock, kTarget);
    const char* by = "clock";
    if (counted) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2fx", instructions[kpx] / instructions[0]);
      counts = text;
      verdict = kpx::bench::Judge(instructions[kpx] / instructions[0], kTarget);
      by = "instructions";
    }
    std::printf("  %-30s %13s %36s %6.2fx  %s (%s)%s\n",
                kpx == 1 ? "kpx diff (shipped) / cmp" : "runtime built in / cmp", counts.c_str(),
                kpx::bench::RatioText(clock).c_str(), kTarget, kpx::bench::VerdictText(verdict), by,
                kpx == 2 ? ", not shipped" : "");
  }
  auto share = [&](const char* what, const std::vector<double>& v) {
    std::printf(
        "  where it goes, by %s: loading the C++ runtime alone %.0f%% of a diff,"
        " kpx's own work %.0f%% of it\n",
        what, 100 * (v[3] - v[4]) / v[1], 100 * (v[2] - v[4]) / v[1]);
  };
  share("time", median);
  if (counted) share("instructions", instructions);
  std::printf("(Debian wants the C++ runtime as a shared library, so the shipped kpx loads it.)\n");
  return 0;
}
