// Typing in TuneKPX with the Differences window open, against typing with
// no comparison: 40 keys typed into a code box (each followed by the
// repaint it causes, offscreen) with 0, 37 and 217 rows listed.  The 37 are
// SHOP.KPX against ODD.KPX; the 217 against a record made here that differs
// from SHOP.KPX in 217 places.  Target: a key with 217 rows listed costs at
// most 1.2x the instructions of one with no comparison, so the cost of a key
// does not grow with the rows.
//
// Each run is a fresh child process (this program with --child ROWS).
// Prints the clock's medians and their ratios; where valgrind is installed
// also the instructions of the typing alone (callgrind), which do not
// change with the machine's load as time does, and which give the verdict.
//
//   win_typing_bench [rounds]      (default 11 rounds)
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_verdict.h"
#include "record/kpx_dcl.h"
#include "record/record_diff.h"
#include "win/mainForm.h"
#include "win/operator_dialogs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKeys = 40;
constexpr const char* kBox = "EditR1C2B2";

// Answers every file dialog with the next path; nothing else is asked.
class BenchDialogs : public kpx::desktop::OperatorDialogs {
 public:
  std::optional<QString> ChooseFile(const kpx::desktop::FileDialogRequest&) override {
    return paths.empty() ? std::nullopt : std::optional<QString>(paths[next++]);
  }
  kpx::desktop::MessageAnswer ShowMessage(const kpx::desktop::MessageRequest& request) override {
    std::fprintf(stderr, "unexpected message: %s\n", request.text.toLocal8Bit().constData());
    std::exit(3);
  }
  void ShowModal(QDialog&) override {}
  bool ChoosePrinter(QPrinter&) override { return false; }

  std::vector<QString> paths;
  std::size_t next = 0;
};

kpx::ControllerRecord ReadRecord(const char* path) {
  std::ifstream in(path, std::ios::binary);
  kpx::ControllerRecord r;
  in.read(reinterpret_cast<char*>(r.bytes.data()), static_cast<std::streamsize>(r.bytes.size()));
  return r;
}

void WriteRecord(const QString& path, const kpx::ControllerRecord& r) {
  std::ofstream out(path.toStdString(), std::ios::binary);
  out.write(reinterpret_cast<const char*>(r.bytes.data()),
            static_cast<std::streamsize>(r.bytes.size()));
}

// SHOP.KPX with bytes changed in record order until it differs in `rows`
// places; the typed box's element stays as it is.
kpx::ControllerRecord Differing(const kpx::ControllerRecord& shop, std::size_t rows) {
  kpx::ControllerRecord other = shop;
  for (std::size_t offset = 0; offset < kpx::kRecordSize; ++offset) {
    other.bytes[offset] ^= 0x01;
    if (kpx::CompareRecords(shop, other).size() > rows) {
      other.bytes[offset] ^= 0x01;
      continue;
    }
    if (kpx::CompareRecords(shop, other).size() == rows) break;
  }
  return other;
}

void Key(QWidget& box, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&box, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&box, &release);
  QApplication::processEvents();
}

// Typed into the box as an operator types: characters, then rubbed out.
[[gnu::noinline]] void MeasuredTyping(QWidget& box) {
  for (int i = 0; i < kKeys / 2; ++i) Key(box, Qt::Key_1 + i % 9, QString::number(1 + i % 9));
  for (int i = 0; i < kKeys / 2; ++i) Key(box, Qt::Key_Backspace, QString());
}

int Child(int rows, int argc, char** argv) {
  QApplication application(argc, argv);
  QTemporaryDir dir;
  const kpx::ControllerRecord shop = ReadRecord(KPX_SAMPLES_DIR "/SHOP.KPX");
  BenchDialogs dialogs;
  dialogs.paths.push_back(dir.filePath("THIS.KPX"));
  WriteRecord(dialogs.paths.back(), shop);
  if (rows == 37) {
    dialogs.paths.push_back(QStringLiteral(KPX_SAMPLES_DIR "/ODD.KPX"));
  } else if (rows > 0) {
    dialogs.paths.push_back(dir.filePath("OTHER.KPX"));
    WriteRecord(dialogs.paths.back(), Differing(shop, static_cast<std::size_t>(rows)));
  }
  kpx::desktop::TTuneKpxForm form(dialogs);
  form.show();
  form.findChild<QAction*>(QStringLiteral("Open"))->trigger();
  if (rows > 0) form.findChild<QAction*>(QStringLiteral("CompareWith"))->trigger();
  QWidget* box = form.findChild<QLineEdit*>(kBox);
  if (!box) return 4;
  form.findChild<QTabWidget*>()->setCurrentIndex(1);
  form.activateWindow();
  box->setFocus();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  const auto start = Clock::now();
  MeasuredTyping(*box);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%.4f\n", ms);
  return 0;
}

std::string Self() {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
}

double Milliseconds(const std::string& self, int rows) {
  const std::string command = "'" + self + "' --child " + std::to_string(rows) + " 2>/dev/null";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return 0;
  double ms = 0;
  if (std::fscanf(output, "%lf", &ms) != 1) ms = 0;
  pclose(output);
  return ms;
}

double Instructions(const std::string& self, int rows) {
  const std::string command =
      "valgrind --tool=callgrind --collect-atstart=no '--toggle-collect=*MeasuredTyping*' "
      "--callgrind-out-file=/dev/null '" +
      self + "' --child " + std::to_string(rows) + " 2>&1 >/dev/null";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return 0;
  double count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, output))
    if (const char* found = std::strstr(line, "Collected :"))
      count = std::strtod(found + std::strlen("Collected :"), nullptr);
  pclose(output);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_QPA_PLATFORMTHEME", "", 1);
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(std::atoi(argv[2]), 1, argv);

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const std::string self = Self();
  const int rowCounts[] = {0, 37, 217};
  std::vector<double> times[3];
  // Interleaved, so that every count sees the same load.
  for (int run = 0; run < runs; ++run)
    for (int i = 0; i < 3; ++i) times[i].push_back(Milliseconds(self, rowCounts[i]));
  std::printf(
      "typing %d keys into %s, offscreen, %d rounds (clock: paired ratios to no comparison):\n",
      kKeys, kBox, runs);
  for (int i = 0; i < 3; ++i)
    std::printf(
        "  %3d rows listed   %8.2f ms  %s\n", rowCounts[i], kpx::bench::Median(times[i]),
        i == 0 ? "" : kpx::bench::RatioText(kpx::bench::PairRatios(times[i], times[0])).c_str());

  if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
    std::printf("valgrind not installed: no instruction counts, no verdict\n");
    return 0;
  }
  std::printf("instructions of the typing (callgrind), millions per key:\n");
  double counts[3];
  for (int i = 0; i < 3; ++i) counts[i] = Instructions(self, rowCounts[i]);
  for (int i = 0; i < 3; ++i)
    std::printf("  %3d rows listed   %8.3f M  %5.2fx\n", rowCounts[i], counts[i] / kKeys / 1e6,
                counts[i] / counts[0]);
  const double ratio = counts[2] / counts[0];
  std::printf("a key with 217 rows listed: %.2fx a key with no comparison (target 1.20x): %s\n",
              ratio, kpx::bench::VerdictText(kpx::bench::Judge(ratio, 1.2)));
  return 0;
}
