// kpx as git's text conversion.  First one `kpx show --no-path` of a record
// against a program that does nothing, linked as kpx is (the C++ runtime
// loaded), and against `xxd`: judged by instructions (callgrind), since the
// work is the program's own, the clock's paired ratio beside.  Then `git log
// -p` over 200 commits of one record with the documented set-up (kpx show
// --no-path as the text conversion, its results cached) against plain `git
// log -p` of the same repository (--no-textconv), with the first run that
// fills the cache, the conversion uncached and xxd as the conversion beside
// (those in fewer rounds, each run converting 400 times), and the cached and
// plain runs again once `git gc` has packed the history:
// git's work is processes and files, so its verdict is the clock's paired
// ratio; the instructions of the cached and plain runs are counted beside.
//
//   kpx_git_bench [rounds]      default 21 rounds, each program once a round
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_verdict.h"
#include "record/kpx_dcl.h"

namespace {

namespace fs = std::filesystem;
namespace bench = kpx::bench;

constexpr int kCommits = 200;

void Run(const std::vector<std::string>& command, const std::string& dir) {
  bench::TimedRun(command, {0}, dir);
}

std::vector<std::string> Git(const std::string& repository, std::vector<std::string> words) {
  words.insert(words.begin(), {"git", "-C", repository});
  return words;
}

// A repository whose one record changed in each of 200 commits, as a shop's
// would: a value and now and then a code.
void MakeRepository(const std::string& dir) {
  kpx::ControllerRecord record;
  if (!kpx::ReadRecordFile(KPX_SAMPLES_DIR "/SHOP.KPX", record, kpx::ReadLength::RequireWhole,
                           kpx::OpenAccess::ReadOnly)
           .ok()) {
    std::fprintf(stderr, "cannot read the sample record\n");
    std::exit(1);
  }
  fs::create_directories(dir);
  Run({"git", "init", "-q", dir}, "");
  for (const char* setting : {"user.name=Bench", "user.email=bench@example.invalid"}) {
    const std::string s = setting;
    const std::size_t equals = s.find('=');
    Run(Git(dir, {"config", s.substr(0, equals), s.substr(equals + 1)}), "");
  }
  // The documented set-up.
  std::FILE* attributes = std::fopen((dir + "/.gitattributes").c_str(), "w");
  std::fputs("*.KPX diff=kpx\n", attributes);
  std::fclose(attributes);
  Run(Git(dir, {"config", "diff.kpx.textconv", std::string(KPX_PROGRAM) + " show --no-path"}), "");
  Run(Git(dir, {"config", "diff.kpx.cachetextconv", "true"}), "");
  const std::string path = dir + "/TABLE.KPX";
  for (int i = 0; i < kCommits; ++i) {
    kpx::SetDouble(record, kpx::Field::RapidThreshold, 6.0 + i / 100.0);
    if (i % 7 == 0) kpx::SetText(record, kpx::Field::EndOfFile, i % 2 ? "M30" : "M02");
    if (!kpx::WriteRecordFile(path, record, kpx::WriteMode::Replace).ok()) std::exit(1);
    Run(Git(dir, {"add", "-A"}), "");
    Run(Git(dir, {"commit", "-q", "-m", "change " + std::to_string(i)}), "");
  }
}

struct Subject {
  const char* name;
  std::vector<std::string> command;
  std::vector<double> ms;
};

// Runs the subjects in rounds, each once a round.
void Measure(std::vector<Subject>& subjects, int rounds) {
  for (int round = 0; round < rounds; ++round)
    for (Subject& s : subjects) s.ms.push_back(bench::TimedRun(s.command, {0}));
}

void PrintRow(const char* what, const std::string& instructions, const bench::PairedRatio& clock,
              double target, const char* by, bench::Verdict verdict) {
  char targetText[16] = "-";
  if (target > 0) std::snprintf(targetText, sizeof targetText, "%.2fx", target);
  std::printf(
      "  %-34s %13s %36s %7s  %s\n", what, instructions.c_str(), bench::RatioText(clock).c_str(),
      targetText,
      target > 0 ? (std::string(bench::VerdictText(verdict)) + " (" + by + ")").c_str() : "");
}

std::string RatioOf(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3fx", *a / *b);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  std::string scratch = (fs::temp_directory_path() / "kpx-git-bench-XXXXXX").string();
  if (!::mkdtemp(scratch.data())) return 1;
  const std::string record = KPX_SAMPLES_DIR "/SHOP.KPX";

  // One conversion.
  std::vector<Subject> one{
      {"kpx show --no-path", {KPX_PROGRAM, "show", "--no-path", record}, {}},
      {"nothing, linked as kpx", {KPX_EMPTY_WITH_RUNTIME}, {}},
      {"xxd", {"xxd", record}, {}},
  };
  Measure(one, rounds * 10);
  std::vector<std::optional<double>> counted;
  for (const Subject& s : one) counted.push_back(bench::Instructions(s.command));
  std::printf("one text conversion, %d rounds\n", rounds * 10);
  for (std::size_t i = 0; i < one.size(); ++i)
    std::printf("  %-24s %7.3f ms  %10.0f instructions\n", one[i].name, bench::Median(one[i].ms),
                counted[i].value_or(0));
  std::printf("  %-34s %13s %36s %7s  %s\n", "", "instructions",
              "clock, paired (quartiles, median)", "target", "verdict");
  {
    const bench::PairedRatio clock = bench::PairRatios(one[0].ms, one[1].ms);
    const bool byInstructions = counted[0] && counted[1];
    PrintRow(
        "kpx show / nothing linked as kpx", RatioOf(counted[0], counted[1]), clock, 1.30,
        byInstructions ? "instructions" : "clock",
        byInstructions ? bench::Judge(*counted[0] / *counted[1], 1.30) : bench::Judge(clock, 1.30));
    PrintRow("kpx show / xxd", RatioOf(counted[0], counted[2]),
             bench::PairRatios(one[0].ms, one[2].ms), 0, "", bench::Verdict::Met);
  }

  // git log -p over the commits.
  const std::string repository = scratch + "/shop";
  MakeRepository(repository);
  const std::vector<std::string> log = Git(repository, {"log", "-p"});
  auto with = [&](std::vector<std::string> options) {
    std::vector<std::string> command = Git(repository, options);
    command.insert(command.end(), {"log", "-p"});
    return command;
  };
  std::vector<std::string> plain = log;
  plain.push_back("--no-textconv");
  Subject fill{"kpx show, filling the cache", log, {}};
  fill.ms.push_back(bench::TimedRun(log, {0}));  // the first run writes the cache
  std::vector<Subject> logs{
      {"plain git log -p", plain, {}},
      {"kpx show, cached (documented)", log, {}},
  };
  Measure(logs, rounds);
  // Each of these runs 400 conversions: a few rounds tell the story.
  std::vector<Subject> uncached{
      {"plain git log -p", plain, {}},
      {"kpx show, not cached", with({"-c", "diff.kpx.cachetextconv=false"}), {}},
      {"xxd, not cached",
       with({"-c", "diff.kpx.cachetextconv=false", "-c", "diff.kpx.textconv=xxd"}),
       {}},
  };
  const int fewRounds = std::min(rounds, 3);
  Measure(uncached, fewRounds);
  const std::optional<double> plainCount = bench::Instructions(logs[0].command, true);
  const std::optional<double> cachedCount = bench::Instructions(logs[1].command, true);
  std::printf("git log -p over %d commits of one record, %d rounds (uncached %d)\n", kCommits,
              rounds, fewRounds);
  std::printf("  %-34s %7.1f ms (once)\n", fill.name, fill.ms[0]);
  for (const Subject& s : logs) std::printf("  %-34s %7.1f ms\n", s.name, bench::Median(s.ms));
  for (std::size_t i = 1; i < uncached.size(); ++i)
    std::printf("  %-34s %7.1f ms\n", uncached[i].name, bench::Median(uncached[i].ms));
  std::printf("  %-34s %13s %36s %7s  %s\n", "", "instructions",
              "clock, paired (quartiles, median)", "target", "verdict");
  const bench::PairedRatio cached = bench::PairRatios(logs[1].ms, logs[0].ms);
  PrintRow("cached / plain", RatioOf(cachedCount, plainCount), cached, 1.50, "clock",
           bench::Judge(cached, 1.50));
  PrintRow("not cached / plain", "-", bench::PairRatios(uncached[1].ms, uncached[0].ms), 0, "",
           bench::Verdict::Met);
  PrintRow("not cached / xxd not cached", "-", bench::PairRatios(uncached[1].ms, uncached[2].ms), 0,
           "", bench::Verdict::Met);

  // The same history packed, as a clone or `git gc` leaves it: plain log
  // then reads every blob from one file, while the cached conversion still
  // diffs two listings of some 14 KB for each commit.
  Run(Git(repository, {"gc", "-q"}), "");
  std::vector<Subject> packed{
      {"plain git log -p", plain, {}},
      {"kpx show, cached (documented)", log, {}},
  };
  Measure(packed, rounds);
  const std::optional<double> packedPlainCount = bench::Instructions(packed[0].command, true);
  const std::optional<double> packedCachedCount = bench::Instructions(packed[1].command, true);
  std::printf("the same, packed by git gc, %d rounds\n", rounds);
  for (const Subject& s : packed) std::printf("  %-34s %7.1f ms\n", s.name, bench::Median(s.ms));
  const bench::PairedRatio packedRatio = bench::PairRatios(packed[1].ms, packed[0].ms);
  PrintRow("cached / plain, packed", RatioOf(packedCachedCount, packedPlainCount), packedRatio,
           1.50, "clock", bench::Judge(packedRatio, 1.50));
  fs::remove_all(scratch);
  return 0;
}
