// TuneKPX start-up to the first painted frame (offscreen) and its Opens of a
// sample record, against a baseline measured in the same run: a bare
// QMainWindow with the same menu bar, tool bar and tab pages and as many
// plain QLineEdit and radio-button children, placed the same way as the
// pages' controls, with the pages' static texts and frames as plain QLabel
// and QFrame children (so the ratio measures our code, not the cost of
// Qt drawing the same captions).  Both start as the shipped program does:
// the application's name, desktop entry and window icon, and TuneKPX with
// its About box as main() leaves it.  Opens measured: the first, the same
// file again, and, after a few, a file other than the one shown (two
// files alternated).  Targets: start-up within 1.05x, each Open within
// 1.15x, peak memory within 1.05x.
//
// Each measurement runs in a fresh child process (this program with
// --child), so start-up includes the application object and peak memory is
// the child's own high-water mark.  The two run in rounds, each once a
// round, and the clock's ratios are medians of the rounds' ratios with
// their quartiles.  The work is the program's own, so where valgrind is
// installed each step is judged by its instructions (callgrind), which do
// not change with the machine's load as the clock does; peak memory by the
// ratio of the medians.
//
// Then the wait a user sees: from exec to the first frame on a real X
// display (a private Xvfb), the shipped TuneKPX and the baseline (this
// program with --window) each a whole process, in three times as many
// rounds, as a paired ratio judged by the clock.
//
//   win_startup_bench [runs]      (default 21 rounds)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench/bench_verdict.h"
#include "bench/x_first_frame.h"
#include "record/kpx_dcl.h"
#include "win/mainForm.h"
#include "win/operator_dialogs.h"
#include "win/pages/misc_settings_page.h"
#include "win/pages/numeric_format_page.h"
#include "win/pages/process_page.h"
#include "win/program_icon.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Answers the open dialog with the sample path; nothing else is asked.
class BenchDialogs : public kpx::desktop::OperatorDialogs {
 public:
  explicit BenchDialogs(QString path) : path(std::move(path)) {}
  std::optional<QString> ChooseFile(const kpx::desktop::FileDialogRequest&) override {
    return path;
  }
  kpx::desktop::MessageAnswer ShowMessage(const kpx::desktop::MessageRequest& request) override {
    std::fprintf(stderr, "unexpected message: %s\n", request.text.toLocal8Bit().constData());
    std::exit(3);
  }
  void ShowModal(QDialog&) override {}
  bool ChoosePrinter(QPrinter&) override { return false; }

  QString path;  // what the open dialog answers
};

// Marks the first paint of the window itself; its children paint right
// after it in the same pass.
class FirstPaint : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void ShowUntilPainted(QWidget& window) {
  FirstPaint watcher;
  window.installEventFilter(&watcher);
  window.show();
  while (!watcher.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  QApplication::processEvents();
  window.removeEventFilter(&watcher);
}

// A page's boxes in the baseline, each with the record element it shows.
struct BaselineCodeBox {
  QLineEdit* box;
  std::size_t offset;
};

// The baseline window: the same furniture (menu bar with the same items,
// tool bar with three icon buttons, tab widget with four pages), as many
// plain boxes and radio buttons as the pages, placed the same way, and the
// pages' captions and frames.
struct Baseline {
  QMainWindow window;
  std::vector<QLineEdit*> boxes;
  std::vector<QRadioButton*> yesButtons;
  std::vector<BaselineCodeBox> codeBoxes;
  std::vector<std::pair<QLineEdit*, kpx::Field>> settingBoxes;
  std::vector<std::pair<QRadioButton*, kpx::Field>> settingYesButtons;

  Baseline() {
    const std::pair<const char*, int> menus[] = {
        {"&File", 8}, {"&Add", 4}, {"&Delete", 4}, {"&Help", 1}};
    for (const auto& [caption, items] : menus) {
      QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(caption));
      for (int i = 0; i < items; ++i) menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto* client = new QWidget(&window);
    client->setFixedSize(654, 499);
    window.setCentralWidget(client);
    auto* toolBar = new QToolBar(client);
    toolBar->setGeometry(0, 2, 654, 29);
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileIcon}) {
      auto* button = new QToolButton(toolBar);
      button->setIcon(window.style()->standardIcon(icon));
      toolBar->addWidget(button);
    }
    auto* tabs = new QTabWidget(client);
    tabs->setGeometry(0, 31, 654, 468);
    QWidget* pages[4];
    for (QWidget*& page : pages) {
      page = new QWidget;
      tabs->addTab(page, QStringLiteral("Page"));
    }

    for (const kpx::desktop::NumericControl& c : kpx::desktop::NumericFormatLayout()) {
      const auto& g = c.geometry;
      if (c.edit) {
        auto* box = new QLineEdit(pages[0]);
        box->setGeometry(g.left, g.top, g.width, g.height);
        boxes.push_back(box);
      } else {
        auto* no = new QRadioButton(QStringLiteral("No"), pages[0]);
        no->setGeometry(g.left, g.top, g.width / 2, g.height);
        auto* yes = new QRadioButton(QStringLiteral("Yes"), pages[0]);
        yes->setGeometry(g.left + g.width / 2, g.top, g.width / 2, g.height);
        yesButtons.push_back(yes);
      }
    }
    AddCodeBoxes(*pages[1], kpx::desktop::kCutScribePage.rows,
                 kpx::desktop::kCutScribePage.firstSlot);
    AddCodeBoxes(*pages[2], kpx::desktop::kPointProcessPage.rows,
                 kpx::desktop::kPointProcessPage.firstSlot);
    AddSettings(*pages[3]);

    for (const kpx::desktop::Geometry& g : kpx::desktop::NumericFormatFrames()) {
      auto* frame = new QFrame(pages[0]);
      frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
      frame->setGeometry(g.left, g.top, g.width, g.height);
    }
    AddLabels(*pages[0], kpx::desktop::NumericFormatTexts());
    for (auto [page, rows] : {std::pair{pages[1], kpx::desktop::kCutScribePage.rows},
                              std::pair{pages[2], kpx::desktop::kPointProcessPage.rows}})
      for (const kpx::desktop::ProcessRowLayout& row : rows)
        if (!row.label.text.empty()) AddLabels(*page, {&row.label, 1});
    AddLabels(*pages[3], kpx::desktop::MiscSettingsTexts());
  }

  // Plain labels as large as their captions, each measured once as the
  // pages measure theirs.
  static void AddLabels(QWidget& page, std::span<const kpx::desktop::StaticText> texts) {
    for (const kpx::desktop::StaticText& t : texts) {
      QString caption = kpx::desktop::Caption(t.text);
      auto* label = new QLabel(caption.replace(QStringLiteral("&&"), QStringLiteral("&")), &page);
      label->setGeometry(QRect(QPoint(t.left, t.top), kpx::desktop::PlainLabelSize(*label)));
    }
  }

  // The Misc. Settings page's controls: a box for every text and a pair of
  // buttons for every flag that the desktop editor shows and the Numeric
  // Format page does not, in two columns of their own.
  void AddSettings(QWidget& page) {
    auto onNumericPage = [](kpx::Field f) {
      for (const kpx::desktop::NumericControl& c : kpx::desktop::NumericFormatLayout())
        if (c.field == f) return true;
      return false;
    };
    for (const kpx::FieldInfo& info : kpx::kFields) {
      if (!(info.shownBy & kpx::kShownByWindows) || onNumericPage(info.id)) continue;
      if (info.kind == kpx::FieldKind::Text) {
        const int i = static_cast<int>(settingBoxes.size());
        auto* box = new QLineEdit(&page);
        box->setGeometry(112 + 216 * (i / 6), 24 + 26 * (i % 6), 90, 21);
        settingBoxes.push_back({box, info.id});
      } else if (info.kind == kpx::FieldKind::Flag16 || info.kind == kpx::FieldKind::FlagByte) {
        const int i = static_cast<int>(settingYesButtons.size());
        const int left = 192 + 296 * (i / 7), top = 192 + 32 * (i % 7);
        auto* no = new QRadioButton(QStringLiteral("No"), &page);
        no->setGeometry(left, top, 64, 33);
        auto* yes = new QRadioButton(QStringLiteral("Yes"), &page);
        yes->setGeometry(left + 64, top, 64, 33);
        settingYesButtons.push_back({yes, info.id});
      }
    }
  }

  void AddCodeBoxes(QWidget& page, std::span<const kpx::desktop::ProcessRowLayout> rows,
                    kpx::ProcessSlot firstSlot) {
    for (int column = 1; column <= kpx::desktop::kProcessColumns; ++column)
      for (const kpx::desktop::ProcessRowLayout& row : rows)
        for (int box = 0; box < kpx::BoxesIn(row.row); ++box)
          if (const auto offset = kpx::GridBoxOffset(row.row, box, firstSlot + column - 1)) {
            auto* edit = new QLineEdit(&page);
            edit->setGeometry(kpx::desktop::ColumnLeft(column), row.top + 20 * box, 81, 21);
            codeBoxes.push_back({edit, *offset});
          }
  }

  // Reads the record and sets every box and button from it.
  void Open(const std::string& path) {
    kpx::ControllerRecord record;
    kpx::ReadRecordFile(path, record, kpx::ReadLength::RequireWhole, kpx::OpenAccess::ReadWrite);
    std::size_t box = 0, group = 0;
    for (const kpx::desktop::NumericControl& c : kpx::desktop::NumericFormatLayout()) {
      if (c.edit)
        boxes[box++]->setText(QString::number(kpx::GetInt16(record, c.field)));
      else
        yesButtons[group++]->setChecked(kpx::GetInt16(record, c.field) == 1);
    }
    for (const auto& [box, field] : settingBoxes)
      box->setText(QString::fromLatin1(kpx::GetText(record, field)));
    for (const auto& [yes, field] : settingYesButtons)
      yes->setChecked(*record.at(kpx::Offset(field)) == 1);
    for (const BaselineCodeBox& b : codeBoxes)
      b.box->setText(QString::fromLatin1(kpx::GetCode(record, b.offset)));
  }
};

// The steps measured, each a function of its own so that callgrind can
// count it alone (--toggle-collect); the window is either kind.
template <class Window>
[[gnu::noinline]] void MeasuredStartUp(std::optional<QApplication>& application, int& argc,
                                       char** argv, std::optional<Window>& window,
                                       BenchDialogs& dialogs) {
  application.emplace(argc, argv);
  // As the shipped main() starts.
  QCoreApplication::setApplicationName(QStringLiteral("TuneKPX"));
  QApplication::setDesktopFileName(QStringLiteral("tunekpx"));
  QApplication::setWindowIcon(kpx::desktop::ProgramIcon());
  if constexpr (std::is_same_v<Window, kpx::desktop::TTuneKpxForm>) {
    window.emplace(dialogs);
    ShowUntilPainted(*window);
  } else {
    window.emplace();
    ShowUntilPainted(window->window);
  }
}

template <class Window>
void OpenAndPaint(Window& window, BenchDialogs& dialogs, const QString& path) {
  if constexpr (std::is_same_v<Window, kpx::desktop::TTuneKpxForm>) {
    dialogs.path = path;
    window.OpenClick();
  } else {
    window.Open(path.toStdString());
  }
  QApplication::processEvents();
}

// The step each Open function marks, so that no two of them are the same
// code, which the compiler would fold into one.
volatile int gStep = 0;

template <class Window>
[[gnu::noinline]] void MeasuredFirstOpen(Window& w, BenchDialogs& d, const QString& path) {
  gStep = 1;
  OpenAndPaint(w, d, path);
}
template <class Window>
[[gnu::noinline]] void MeasuredSameFileAgain(Window& w, BenchDialogs& d, const QString& path) {
  gStep = 2;
  OpenAndPaint(w, d, path);
}
template <class Window>
[[gnu::noinline]] void MeasuredOtherFile(Window& w, BenchDialogs& d, const QString& path) {
  gStep = 3;
  OpenAndPaint(w, d, path);
}

// This process's own peak resident memory, KiB.
long OwnPeakKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  long peak = 0;
  char line[256];
  while (status && std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld", &peak) == 1) break;
  if (status) std::fclose(status);
  return peak;
}

template <class Window>
int RunChild(const char* first, const char* second, int argc, char** argv) {
  const QString a = QString::fromLocal8Bit(first), b = QString::fromLocal8Bit(second);
  BenchDialogs dialogs(a);
  std::optional<QApplication> application;
  std::optional<Window> window;
  Clock::time_point start = Clock::now();
  MeasuredStartUp(application, argc, argv, window, dialogs);
  const double startup = MillisecondsSince(start);
  start = Clock::now();
  MeasuredFirstOpen(*window, dialogs, a);
  const double firstOpen = MillisecondsSince(start);
  start = Clock::now();
  MeasuredSameFileAgain(*window, dialogs, a);
  const double sameAgain = MillisecondsSince(start);
  // Into the steady state of two files alternated.
  for (const QString& path : {b, a, b}) OpenAndPaint(*window, dialogs, path);
  start = Clock::now();
  MeasuredOtherFile(*window, dialogs, a);
  const double otherFile = MillisecondsSince(start);
  if constexpr (std::is_same_v<Window, kpx::desktop::TTuneKpxForm>)
    if (window->FileName() != a) return 4;
  std::printf("%.3f %.3f %.3f %.3f %ld\n", startup, firstOpen, sameAgain, otherFile,
              OwnPeakKilobytes());
  window.reset();
  return 0;
}

// The baseline as a program of its own: started as the shipped program
// starts, until it is ended.
int RunBaselineWindow(int argc, char** argv) {
  BenchDialogs dialogs(QString{});
  std::optional<QApplication> application;
  std::optional<Baseline> window;
  MeasuredStartUp(application, argc, argv, window, dialogs);
  return QApplication::exec();
}

int Child(bool tunekpx, const char* first, const char* second, int argc, char** argv) {
  return tunekpx ? RunChild<kpx::desktop::TTuneKpxForm>(first, second, argc, argv)
                 : RunChild<Baseline>(first, second, argc, argv);
}

constexpr int kMeasures = 5;  // start-up, three Opens, peak memory
constexpr const char* kMeasuredSteps[] = {"MeasuredStartUp", "MeasuredFirstOpen",
                                          "MeasuredSameFileAgain", "MeasuredOtherFile"};

struct Sample {
  double values[kMeasures];
};

std::optional<Sample> RunChild(const char* self, const char* variant, const char* first,
                               const char* second) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // Qt's start-up notices would drown the table; a failed child shows in its exit status.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* args[] = {const_cast<char*>(self),    const_cast<char*>("--child"),
                  const_cast<char*>(variant), const_cast<char*>(first),
                  const_cast<char*>(second),  nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  Sample s{};
  if (std::sscanf(output.c_str(), "%lf %lf %lf %lf %lf", &s.values[0], &s.values[1], &s.values[2],
                  &s.values[3], &s.values[4]) != 5)
    return std::nullopt;
  return s;
}

// The instructions of one measured step of one child run under callgrind;
// 0 when they cannot be counted.
double StepInstructions(const char* self, const char* variant, const char* step, const char* first,
                        const char* second) {
  const std::string command = std::string("valgrind --tool=callgrind --collect-atstart=no") +
                              " '--toggle-collect=*" + step +
                              "*' --callgrind-out-file=/dev/null '" + self + "' --child " +
                              variant + " '" + first + "' '" + second + "' 2>&1 >/dev/null";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return 0;
  double count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, output)) {
    if (const char* found = std::strstr(line, "Collected :"))
      count = std::strtod(found + std::strlen("Collected :"), nullptr);
  }
  pclose(output);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_QPA_PLATFORMTHEME", "", 1);
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
    return Child(std::strcmp(argv[2], "tunekpx") == 0, argv[3], argv[4], 1, argv);
  if (argc == 2 && std::strcmp(argv[1], "--window") == 0) return RunBaselineWindow(argc, argv);

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const char* first = KPX_SAMPLES_DIR "/SHOP.KPX";
  const char* second = KPX_SAMPLES_DIR "/ODD.KPX";
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  self[length] = '\0';

  std::vector<double> values[2][kMeasures];
  const char* variants[2] = {"baseline", "tunekpx"};
  for (int run = 0; run < runs; ++run) {
    for (int v = 0; v < 2; ++v) {  // each once a round, so drift hits both alike
      std::optional<Sample> s = RunChild(self, variants[v], first, second);
      if (!s) {
        std::fprintf(stderr, "the %s run failed\n", variants[v]);
        return 1;
      }
      for (int m = 0; m < kMeasures; ++m) values[v][m].push_back(s->values[m]);
    }
  }
  const bool counted = std::system("valgrind --version >/dev/null 2>&1") == 0;

  std::printf("TuneKPX against a bare window with the same furniture and boxes, %d rounds\n", runs);
  std::printf("%-30s %9s %9s %20s %36s %7s  %s\n", "", "baseline", "TuneKPX", "instructions",
              "clock, paired (quartiles, median)", "target", "verdict");
  const struct {
    const char* what;
    double target;
  } rows[kMeasures] = {{"start-up to first frame, ms", 1.05},
                       {"first Open, ms", 1.15},
                       {"the same file again, ms", 1.15},
                       {"two files alternated, ms", 1.15},
                       {"peak memory, KiB", 1.05}};
  bool within = true;
  for (int m = 0; m < kMeasures; ++m) {
    const double base = kpx::bench::Median(values[0][m]), ours = kpx::bench::Median(values[1][m]);
    const kpx::bench::PairedRatio clock = kpx::bench::PairRatios(values[1][m], values[0][m]);
    std::string instructions = "-";
    kpx::bench::Verdict verdict{};
    const char* by = "";
    if (m == kMeasures - 1) {
      // A peak moves by a few pages whatever the load: the medians' ratio.
      verdict = kpx::bench::Judge(ours / base, rows[m].target);
      char ratio[48];
      std::snprintf(ratio, sizeof ratio, "%.3fx of the medians", ours / base);
      std::printf("%-30s %9.0f %9.0f %20s %36s %6.2fx  %s (medians)\n", rows[m].what, base, ours,
                  "-", ratio, rows[m].target, kpx::bench::VerdictText(verdict));
      within &= verdict == kpx::bench::Verdict::Met;
      continue;
    }
    if (counted) {
      const double b = StepInstructions(self, variants[0], kMeasuredSteps[m], first, second);
      const double o = StepInstructions(self, variants[1], kMeasuredSteps[m], first, second);
      char text[48];
      std::snprintf(text, sizeof text, "%.2f/%.2fM %.2fx", o / 1e6, b / 1e6, o / b);
      instructions = text;
      verdict = kpx::bench::Judge(o / b, rows[m].target);
      by = "instructions";
    } else {
      verdict = kpx::bench::Judge(clock, rows[m].target);
      by = "clock";
    }
    within &= verdict == kpx::bench::Verdict::Met;
    std::printf("%-30s %9.2f %9.2f %20s %36s %6.2fx  %s (%s)\n", rows[m].what, base, ours,
                instructions.c_str(), kpx::bench::RatioText(clock).c_str(), rows[m].target,
                kpx::bench::VerdictText(verdict), by);
  }

  // The user's wait: exec to the first frame on a real X display.
  kpx::bench::XFirstFrame display;
  if (!display.Usable()) {
    std::printf("exec to the first frame on X not measured: %s\n", display.Problem().c_str());
  } else {
    char scratch[] = "/tmp/win-startup-bench-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    const std::string home = scratch;
    // Private settings for both, no platform theme, the real X platform.
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb",
                                               "QT_QPA_PLATFORMTHEME=",
                                               "HOME=" + home,
                                               "XDG_CONFIG_HOME=" + home + "/config",
                                               "XDG_CACHE_HOME=" + home + "/cache",
                                               "XDG_DATA_HOME=" + home + "/data"};
    const std::vector<std::string> commands[2] = {{self, "--window"}, {TUNEKPX_PROGRAM}};
    std::vector<double> ms[2];
    // A run takes a fraction of a second and the clock spreads widely on a
    // busy machine: three times the rounds.
    for (int run = 0; run < 3 * runs; ++run)
      for (int v = 0; v < 2; ++v) {
        const std::optional<double> frame =
            display.MillisecondsToFirstFrame(commands[v], environment);
        if (!frame) {
          std::fprintf(stderr, "the %s window drew nothing on X\n", variants[v]);
          return 1;
        }
        ms[v].push_back(*frame);
      }
    std::filesystem::remove_all(home);
    const kpx::bench::PairedRatio clock = kpx::bench::PairRatios(ms[1], ms[0]);
    const kpx::bench::Verdict verdict = kpx::bench::Judge(clock, rows[0].target);
    within &= verdict == kpx::bench::Verdict::Met;
    std::printf("the user's wait, exec to the first frame on Xvfb, whole processes:\n");
    std::printf("%-30s %9.2f %9.2f %20s %36s %6.2fx  %s (clock)\n", "start-up to first frame, ms",
                kpx::bench::Median(ms[0]), kpx::bench::Median(ms[1]), "",
                kpx::bench::RatioText(clock).c_str(), rows[0].target,
                kpx::bench::VerdictText(verdict));
  }
  std::printf("targets: %s\n", within ? "met" : "NOT met");
  return 0;
}
