/*
 * Runs a command as a child process and measures it in one of three ways: spawned against the
 * steady clock, forked under ptrace for its peak memory, or run by a shell under valgrind for its
 * instruction count. The first two hand an argument vector to exec, while the third builds a shell
 * line and so has to quote the words. A failed start shows as status -1 or an empty optional,
 * which TimedRun turns into the end of the bench unless that status is accepted.
 */
#include "bench/bench_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace kpx::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow the strings of `command`, which must outlive the result unchanged; exec
// needs the closing null.
std::vector<char*> Argv(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// A quote inside the word closes the quoting, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// VmHWM of a living process, in KiB.
std::optional<long> HighWaterMark(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return std::nullopt;
}

}  // namespace

ProcessRun RunProcess(const std::vector<std::string>& command, bool quiet, const std::string& dir) {
  std::vector<char*> argv = Argv(command);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  ProcessRun run;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // A child killed by a signal keeps status -1 although its time is set.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

double TimedRun(const std::vector<std::string>& command, std::initializer_list<int> accepted,
                const std::string& dir) {
  const ProcessRun run = RunProcess(command, true, dir);
  for (int status : accepted)
    if (run.status == status) return run.ms;
  std::fprintf(stderr, "%s ended with status %d\n", command[0].c_str(), run.status);
  std::exit(1);
}

std::optional<long> PeakKilobytes(const std::vector<std::string>& command, const std::string& dir) {
  std::vector<char*> argv = Argv(command);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    // Stopped at exec, then at exit, where its memory is still its own.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  std::optional<long> peak;
  int status = 0;
  // A child that could not reach exec has exited with 127 instead of stopping, and this wait has
  // already reaped it.
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return std::nullopt;
  // Options can be set only while the child is stopped, so this comes before the first continue.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int signal = WSTOPSIG(status);
    // WSTOPSIG is SIGTRAP for the exit event and for a plain trap alike; only the event number
    // above it tells them apart: 5 | 6 << 8 = 1541.
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = HighWaterMark(pid);
      signal = 0;
    } else if (signal == SIGTRAP) {
      signal = 0;
    }
    // Signals other than traps are delivered here, as they would be untraced; the loop ends once
    // the wait reports the child's end.
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  return peak;
}

bool CanCountInstructions() {
  static const bool installed = std::system("valgrind --version >/dev/null 2>&1") == 0;
  return installed;
}

std::optional<double> Instructions(const std::vector<std::string>& command, bool children,
                                   const std::string& dir) {
  if (!CanCountInstructions()) return std::nullopt;
  std::string line = dir.empty() ? "" : "cd " + Quoted(dir) + " && ";
  line += "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
  if (children) line += " --trace-children=yes";
  for (const std::string& word : command) line += " " + Quoted(word);
  // The order matters: standard error takes over the pipe first, then standard output alone goes
  // to /dev/null, leaving valgrind's report to read.
  line += " 2>&1 >/dev/null";
  FILE* output = popen(line.c_str(), "r");
  if (!output) return std::nullopt;
  // One "Collected" line for each process counted.
  std::optional<double> count;
  char text[512];
  while (std::fgets(text, sizeof text, output))
    if (const char* found = std::strstr(text, "Collected :"))
      count = count.value_or(0) + std::strtod(found + std::strlen("Collected :"), nullptr);
  pclose(output);
  return count;
}

}  // namespace kpx::bench
