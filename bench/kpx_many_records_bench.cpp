// kpx over a shop's worth of records in one process: `kpx diff REF F...`,
// `kpx table FIELD... -- F...` and `kpx check F...` over 10,000 record files,
// against `cat` of the same files in one process, in the same run, in the
// same directory.  Prints the time per file of each and its ratio to cat's,
// and each one's peak memory over 1,000 and over 10,000 files, which should
// not grow with the number of files beyond what is printed.
//
// Then check and table over 100,000 files named in a list (--files-from -0),
// more than a command line holds, against xargs -0 cat of the same list.
//
//   kpx_many_records_bench [files] [listed files]
//                                     default 10000 and 100000; best of five rounds
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double seconds;
  long peakKilobytes;
};

// Runs the program with its output thrown away; the time it took and its
// peak resident memory.
Run Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  // diff and check end with 1 when they find something; 2 is trouble.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

Run Best(const std::vector<std::string>& arguments, int rounds) {
  Run best{1e9, 0};
  for (int i = 0; i < rounds; ++i) {
    const Run run = Spawn(arguments);
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakKilobytes = std::max(best.peakKilobytes, run.peakKilobytes);
  }
  return best;
}

// Written plainly: the safe save's flush to disk for each of 10,000 files
// would only make the set-up slow.
void Put(const std::string& name, const kpx::ControllerRecord& record) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(record.bytes.data()), kpx::kRecordSize);
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    std::exit(1);
  }
}

// Records as a shop keeps them: copies of one sample, every tenth with its
// rapid threshold changed and every hundredth with a flag neither 0 nor 1.
std::vector<std::string> MakeRecords(std::size_t count) {
  kpx::ControllerRecord sample;
  if (!kpx::ReadRecordFile(KPX_SAMPLES_DIR "/SHOP.KPX", sample, kpx::ReadLength::RequireWhole,
                           kpx::OpenAccess::ReadOnly)
           .ok()) {
    std::fprintf(stderr, "cannot read the sample record\n");
    std::exit(1);
  }
  Put("REF.KPX", sample);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    kpx::ControllerRecord record = sample;
    if (i % 10 == 0) kpx::SetDouble(record, kpx::Field::RapidThreshold, 6.0 + double(i) / 1000);
    if (i % 100 == 0) kpx::SetInt16(record, kpx::Field::PlusOnXY, 2);
    char name[32];
    std::snprintf(name, sizeof name, "R%05zu.KPX", i);
    Put(name, record);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> Command(std::vector<std::string> words,
                                 const std::vector<std::string>& files, std::size_t count) {
  words.insert(words.end(), files.begin(), files.begin() + static_cast<long>(count));
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  const std::size_t few = std::max<std::size_t>(1, count / 10);
  constexpr int kRounds = 5;
  std::string scratch = (fs::temp_directory_path() / "kpx-bench-XXXXXX").string();
  if (!::mkdtemp(scratch.data())) return 1;
  fs::current_path(scratch);  // short relative names keep the command lines small
  const std::vector<std::string> files = MakeRecords(count);

  const struct {
    const char* name;
    std::vector<std::string> words;
  } commands[] = {
      {"cat", {"cat"}},
      {"kpx diff REF", {KPX_PROGRAM, "diff", "REF.KPX"}},
      {"kpx table",
       {KPX_PROGRAM, "table", "RapidThreshold", "EndOfFile", "CutSeqCodes[0][0][1]", "--"}},
      {"kpx check", {KPX_PROGRAM, "check"}},
  };
  // A spawned program's peak memory starts from that of the program that
  // spawned it (this one): the floor, shown as that of `true`.
  const Run floor = Spawn({"true"});
  std::printf("%zu record files, best of %d rounds; peak memory over %zu and %zu files\n", count,
              kRounds, few, count);
  std::printf("(a peak includes this program's own %ld kB, the peak of `true` spawned alike)\n",
              floor.peakKilobytes);
  std::printf("%-14s %12s %10s %12s %12s\n", "", "per file", "x cat", "peak (few)", "peak (all)");
  double catPerFile = 0;
  for (const auto& c : commands) {
    const Run all = Best(Command(c.words, files, count), kRounds);
    const Run some = Best(Command(c.words, files, few), 1);
    const double perFile = all.seconds / double(count);
    if (catPerFile == 0) catPerFile = perFile;
    std::printf("%-14s %9.1f us %9.2fx %9ld kB %9ld kB\n", c.name, perFile * 1e6,
                perFile / catPerFile, some.peakKilobytes, all.peakKilobytes);
  }

  // More names than a command line holds, through --files-from: check over
  // the list of 100,000 files against xargs handing the same list to cat,
  // and peak memory over a tenth of the list and over all of it.
  const std::size_t listed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
  const std::vector<std::string> more = MakeRecords(listed);
  for (const std::size_t n : {std::max<std::size_t>(1, listed / 10), listed}) {
    std::ofstream list(n == listed ? "ALL.LIST" : "FEW.LIST", std::ios::binary);
    for (std::size_t i = 0; i < n; ++i) list << more[i] << '\0';
  }
  const Run listFloor = Spawn({"true"});
  std::printf("\n%zu record files named in a list (NUL-separated), best of %d rounds\n", listed,
              kRounds);
  std::printf("(a peak includes this program's own %ld kB now, the peak of `true` spawned alike)\n",
              listFloor.peakKilobytes);
  std::printf("%-30s %12s %10s %12s %12s\n", "", "per file", "x cat", "peak (tenth)", "peak (all)");
  const struct {
    const char* name;
    std::vector<std::string> words;  // the list's name follows
  } listCommands[] = {
      {"xargs -0 cat", {"xargs"}},
      {"kpx check --files-from -0", {KPX_PROGRAM, "check", "-0", "--files-from"}},
      {"kpx table --files-from -0", {KPX_PROGRAM, "table", "-0", "RapidThreshold", "--files-from"}},
  };
  double xargsPerFile = 0;
  for (const auto& c : listCommands) {
    std::vector<std::string> all = c.words, few = c.words;
    // xargs reads the list with -a; the others take it as --files-from's value.
    if (c.words.front() == "xargs") {
      all = {"xargs", "-0", "-a", "ALL.LIST", "cat"};
      few = {"xargs", "-0", "-a", "FEW.LIST", "cat"};
    } else {
      all.push_back("ALL.LIST");
      few.push_back("FEW.LIST");
    }
    const Run whole = Best(all, kRounds);
    const Run tenth = Best(few, 1);
    const double perFile = whole.seconds / double(listed);
    if (xargsPerFile == 0) xargsPerFile = perFile;
    std::printf("%-30s %9.1f us %9.2fx %9ld kB %9ld kB\n", c.name, perFile * 1e6,
                perFile / xargsPerFile, tenth.peakKilobytes, whole.peakKilobytes);
  }
  fs::current_path("/");
  fs::remove_all(scratch);
  return 0;
}
