// kpx over a shop's worth of records in one process: `kpx diff REF F...`,
// `kpx table FIELD... -- F...` and `kpx check F...` over 10,000 record files,
// against the I/O floor (a small C program that opens, reads and closes each
// file) in the same run, in the same directory.  The four run in rounds,
// each once per round, and each ratio is the median of the rounds' ratios
// with its quartiles: the work is mostly system calls, which instruction
// counts do not see, so the clock's paired ratio is the verdict, the
// instructions per file (callgrind, where valgrind is installed) beside it.
// Then each one's own peak memory over all the files and over a tenth,
// which should not grow with the number of files beyond the argument list.
// Then the same over 100,000 files named in a list (--files-from -0), more
// than a command line holds, the floor reading the same list.
//
//   kpx_many_records_bench [files [listed files [rounds]]]
//                          default 10000, 100000 and 21 rounds
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_verdict.h"
#include "record/kpx_dcl.h"

namespace {

namespace fs = std::filesystem;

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

// One program measured over many files: the command over all of them, over
// a tenth (for the peak memory) and, where instructions per file are
// counted, over one.
struct Subject {
  const char* name;
  std::vector<std::string> all, tenth, one;
  double target = 0;  // none when 0
  std::vector<double> ms;
};

// Runs the subjects in rounds, each once a round, and prints each against
// the first, the floor.
void MeasureAndPrint(std::vector<Subject>& subjects, std::size_t count, int rounds) {
  // diff and check end with 1 when they find something.
  for (int round = 0; round < rounds; ++round)
    for (Subject& s : subjects) s.ms.push_back(kpx::bench::TimedRun(s.all, {0, 1}));
  std::printf("%-28s %9s %36s %7s %-18s %16s %10s %10s\n", "", "per file",
              "x floor, paired (quartiles, median)", "target", "verdict", "instructions/file",
              "own peak", "(a tenth)");
  // Instructions per file: the run over a tenth less the run over one.
  const std::size_t tenth = std::max<std::size_t>(2, count / 10);
  auto perFile = [&](const Subject& s) -> std::optional<double> {
    if (s.one.empty()) return std::nullopt;
    const auto many = kpx::bench::Instructions(s.tenth);
    const auto one = kpx::bench::Instructions(s.one);
    if (!many || !one) return std::nullopt;
    return (*many - *one) / double(tenth - 1);
  };
  const std::optional<double> floor = perFile(subjects[0]);
  for (const Subject& s : subjects) {
    const kpx::bench::PairedRatio ratio = kpx::bench::PairRatios(s.ms, subjects[0].ms);
    char target[16] = "-";
    std::string verdict;
    if (s.target > 0) {
      std::snprintf(target, sizeof target, "%.2fx", s.target);
      verdict = kpx::bench::VerdictText(kpx::bench::Judge(ratio, s.target));
      verdict += " (clock)";
    }
    char instructions[48] = "-";
    if (const std::optional<double> counted = perFile(s)) {
      if (floor && &s != &subjects[0])
        std::snprintf(instructions, sizeof instructions, "%.0f (%.0fx)", *counted,
                      *counted / *floor);
      else
        std::snprintf(instructions, sizeof instructions, "%.0f", *counted);
    }
    const std::optional<long> peakAll = kpx::bench::PeakKilobytes(s.all);
    const std::optional<long> peakTenth = kpx::bench::PeakKilobytes(s.tenth);
    std::printf("%-28s %6.2f us %36s %7s %-18s %16s %7ld kB %7ld kB\n", s.name,
                kpx::bench::Median(s.ms) / double(count) * 1e3,
                kpx::bench::RatioText(ratio).c_str(), target, verdict.c_str(), instructions,
                peakAll.value_or(-1), peakTenth.value_or(-1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count =
      argc > 1 ? std::max<std::size_t>(2, std::strtoul(argv[1], nullptr, 10)) : 10000;
  const std::size_t listed =
      argc > 2 ? std::max<std::size_t>(2, std::strtoul(argv[2], nullptr, 10)) : 100000;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
  const std::size_t tenth = std::max<std::size_t>(2, count / 10);
  std::string scratch = (fs::temp_directory_path() / "kpx-bench-XXXXXX").string();
  if (!::mkdtemp(scratch.data())) return 1;
  fs::current_path(scratch);  // short relative names keep the command lines small
  const std::vector<std::string> files = MakeRecords(count);

  auto subject = [&](const char* name, const std::vector<std::string>& words, double target) {
    return Subject{name,
                   Command(words, files, count),
                   Command(words, files, tenth),
                   Command(words, files, 1),
                   target,
                   {}};
  };
  std::vector<Subject> named{
      subject("I/O floor", {KPX_IO_FLOOR}, 0),
      subject("kpx diff REF", {KPX_PROGRAM, "diff", "REF.KPX"}, 1.5),
      subject("kpx table",
              {KPX_PROGRAM, "table", "RapidThreshold", "EndOfFile", "CutSeqCodes[0][0][1]", "--"},
              0),
      subject("kpx check", {KPX_PROGRAM, "check"}, 0),
  };
  std::printf("%zu record files named on the command line, %d rounds (each program once a round)\n",
              count, rounds);
  MeasureAndPrint(named, count, rounds);

  // More names than a command line holds, through --files-from: the floor
  // reads the same list.
  const std::vector<std::string> more = MakeRecords(listed);
  for (const std::size_t n : {std::max<std::size_t>(2, listed / 10), listed}) {
    std::ofstream list(n == listed ? "ALL.LIST" : "TENTH.LIST", std::ios::binary);
    for (std::size_t i = 0; i < n; ++i) list << more[i] << '\0';
  }
  auto fromList = [&](const char* name, const std::vector<std::string>& words) {
    std::vector<std::string> all = words, part = words;
    all.push_back("ALL.LIST");
    part.push_back("TENTH.LIST");
    return Subject{name, all, part, {}, 0, {}};
  };
  std::vector<Subject> lists{
      fromList("I/O floor, from the list", {KPX_IO_FLOOR, "-0"}),
      fromList("kpx diff --files-from -0", {KPX_PROGRAM, "diff", "-0", "REF.KPX", "--files-from"}),
      fromList("kpx check --files-from -0", {KPX_PROGRAM, "check", "-0", "--files-from"}),
      fromList("kpx table --files-from -0",
               {KPX_PROGRAM, "table", "-0", "RapidThreshold", "--files-from"}),
  };
  const int listRounds = std::max(5, rounds / 3);
  std::printf("\n%zu record files named in a list (NUL-separated), %d rounds\n", listed,
              listRounds);
  MeasureAndPrint(lists, listed, listRounds);
  fs::current_path("/");
  fs::remove_all(scratch);
  return 0;
}
