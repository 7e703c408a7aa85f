// Running the programs a bench measures: each a fresh process with its
// output thrown away, timed from spawn to exit, and counted by callgrind
// where valgrind is installed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kpx::bench {

struct ProcessRun {
  double ms = 0;    // spawn to exit
  int status = -1;  // exit status; -1 when it did not exit
};

// Runs `command` (its first word a path, or a name looked up in PATH) with
// standard output to /dev/null, standard error too when `quiet`, in `dir`
// when given.
ProcessRun RunProcess(const std::vector<std::string>& command, bool quiet = true,
                      const std::string& dir = "");

// As RunProcess, but exits the bench with a message when the status is not
// one of `accepted`.
double TimedRun(const std::vector<std::string>& command, std::initializer_list<int> accepted,
                const std::string& dir = "");

// The child's own peak resident memory in KiB (its high-water mark read at
// its exit, before the kernel frees its memory: the figure wait4 gives
// also holds the memory of the process it was spawned from).  None when
// it cannot be read.
std::optional<long> PeakKilobytes(const std::vector<std::string>& command,
                                  const std::string& dir = "");

// Whether valgrind is installed.
bool CanCountInstructions();

// The instructions one run executes, counted by callgrind, the processes it
// starts included when `children` is set; none when they cannot be counted.
std::optional<double> Instructions(const std::vector<std::string>& command, bool children = false,
                                   const std::string& dir = "");

}  // namespace kpx::bench
