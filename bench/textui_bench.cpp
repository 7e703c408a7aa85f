// Terminal output of the text-mode library against plain ncurses, through a
// pseudo-terminal: bytes written and time for drawing a full form page the
// first time, for changing one field's value and redrawing that field, and
// for changing it again and redrawing the whole page.  The baseline is a
// minimal ncurses program drawing the same cells (taken from the in-memory
// console) with the same colours.  Both run in this one process tree, in
// the same run, under each terminal type.
//
//   textui_bench [runs]          runs per program and terminal, default 15
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_verdict.h"
#include "common/little_endian.h"
#include "dos/textui/cp437.h"
#include "dos/textui/form_page.h"
#include "dos/textui/ncurses_console.h"
#include "dos/textui/screen.h"
#include "dos/textui/virtual_console.h"

namespace {

using namespace kpx::textui;

// A page like the program's first one: a titled frame, two column heads,
// twenty labelled numbers, radio rows and buttons.
const char* const kNoYes[] = {"No", "Yes"};
const char* const kInchMetric[] = {"Inch", "Metric"};

// Raw storage for the page's values: twelve 8-byte doubles and eight 2-byte integers, kept as
// bytes and filled through the little-endian store helpers. Double(i) and Int(i) do no range
// check, so i must stay below 12 and 8.
struct Record {
  std::array<std::uint8_t, 8 * 12> doubles{};
  std::array<std::uint8_t, 2 * 8> ints{};
  std::uint8_t* Double(int i) { return doubles.data() + 8 * i; }
  std::uint8_t* Int(int i) { return ints.data() + 2 * i; }
};

// The descriptors returned hold pointers into r, so r must outlive the page and stay where it is.
// Order matters too: kChangedField picks an entry by its position in this list.
std::vector<FieldDescriptor> BuildPage(Record& r) {
  auto entry = [](FieldType type, int lr, int lc, const char* label, int vr, int vc,
                  void* value = nullptr, const char* format = "",
                  const char* const* choices = nullptr, int count = 0) {
    FieldDescriptor d = PlainDescriptor(type, lr, lc, label, vr, vc);
    d.value = value;
    d.format = format;
    d.choices = choices;
    d.choiceCount = static_cast<std::int16_t>(count);
    return d;
  };
  std::vector<FieldDescriptor> page = {
      entry(NEWPAGE, 1, 1, "", 22, 80),
      entry(BOX, 1, 1, " Numeric Format Information ", 22, 80),
      entry(CENTERTEXT, 2, 2, "Inch", 2, 40),
      entry(CENTERTEXT, 2, 41, "Metric", 2, 79),
      entry(HLINE, 3, 2, "", 3, 79),
  };
  const char* const labels[] = {"Implied decimals", "Decimal format",     "Decimal shift",
                                "Extra precision",  "Feed rate decimals", "Feed rate shift"};
  // Each pass adds the Inch entry and then the Metric one. After the five entries above, pass i
  // lands at indexes 5 + 2i and 6 + 2i, using doubles i and 6 + i.
  for (int i = 0; i < 6; ++i) {
    page.push_back(entry(DECIMAL, 4 + i, 3, labels[i], 4 + i, 28, r.Double(i), "%-8.2f"));
    page.push_back(entry(DECIMAL, 4 + i, 42, labels[i], 4 + i, 67, r.Double(6 + i), "%-8.4f"));
  }
  for (int i = 0; i < 4; ++i) {
    // Integers 0 to 3 back the number fields and 4 to 7 the radio rows, so the two columns never
    // share storage.
    page.push_back(entry(INTEGER, 11 + i, 3, "Sequence number step", 11 + i, 28, r.Int(i), "%-6d"));
    page.push_back(entry(RADIOROW, 11 + i, 42, "Absolute only", 11 + i, 57, r.Int(4 + i), "",
                         i % 2 ? kInchMetric : kNoYes, 2));
  }
  page.push_back(entry(DOUBLEHLINE, 16, 2, "", 16, 79));
  page.push_back(entry(TEXT, 17, 3, "Rapid threshold distance (in.)", 0, 0));
  page.push_back(entry(ENDBUTTON, 20, 20, " End ", 0, 0));
  page.push_back(entry(ESCBUTTON, 20, 34, " Esc ", 0, 0));
  page.push_back(entry(PGDNBUTTON, 20, 48, " PgDn ", 0, 0));
  // DrawFormPage is handed a pointer without a length, so this end entry has to stay last.
  page.push_back(entry(ENDFORM, 0, 0, "", 0, 0));
  // Doubles run from 1.25 to 6.75 in steps of 0.5; the field changed later starts at 1.75, so
  // storing kNewValue really alters its cells.
  for (int i = 0; i < 12; ++i) kpx::StoreDoubleLE(r.Double(i), 0.5 * i + 1.25);
  for (int i = 0; i < 8; ++i)
    kpx::StoreInt16LE(r.Int(i), static_cast<std::int16_t>(i % 2 + 10 * i));
  return page;
}

// 5 leading entries + 2 * 1 = 7, which is double 1 at row 5, column 28. Adding or removing an
// entry ahead of it in BuildPage means changing this index.
constexpr int kChangedField = 7;  // the second Inch decimal
constexpr double kNewValue = 12.75;

// The steps both programs take, each ended by a report to the parent.
enum Step { kStartUp, kFirstPage, kOneField, kWholePage, kSteps };
// The most bytes a one-field change may send: "a few dozen".
constexpr long kFewDozenBytes = 60;
constexpr const char* kStepNames[kSteps] = {"start-up", "first full page",
                                            "one field changed, field redrawn",
                                            "one field changed, page redrawn"};

// Child side of the step protocol: report the step's time, wait for "go".
struct Steps {
  int reportFd;
  int goFd;
  // The first step is timed from construction in main, so the exec and program loading before it
  // are not counted.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  // Call this only after the step's output has been flushed, because the parent credits bytes to a
  // step by when its report arrives. The clock restarts after the go byte, which keeps the
  // parent's draining out of the next step's time.
  void Done(int step) {
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%d %.1f\n", step, us);
    if (write(reportFd, line, static_cast<std::size_t>(n)) != n) std::_Exit(3);
    char go;
    if (read(goFd, &go, 1) != 1) std::_Exit(3);
    start = std::chrono::steady_clock::now();
  }
};

// The steps must run in the order of the Step values, since the parent advances its own step
// counter from each report.
void RunLibrary(Steps& steps) {
  Record record;
  std::vector<FieldDescriptor> page = BuildPage(record);
  std::string error;
  auto console = NcursesConsole::Open(&error);
  if (!console) std::_Exit(4);
  UseConsole(*console);
  console->Flush();
  steps.Done(kStartUp);

  DrawFormPage(page.data(), 1);
  console->Flush();
  steps.Done(kFirstPage);

  // What the field editor does as it leaves a field: store, then show.
  const FieldDescriptor& field = page[kChangedField];
  StoreDouble(field, kNewValue);
  char text[kDisplayTextSize];
  SetColors(FieldColors);
  FormatValue(text, field);
  PutStringAt(text, field.valueRow, field.valueCol);
  console->Flush();
  steps.Done(kOneField);

  // A second new value, 13.75, gives the full redraw one changed field; with the old value the
  // page would be identical to what is already shown.
  StoreDouble(field, kNewValue + 1);
  DrawFormPage(page.data(), 1);
  console->Flush();
  steps.Done(kWholePage);
  console->Close();
}

// The cells the library would show, from the in-memory console.
using Screen = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

// At counts rows and columns from 1 and the array from 0, hence the shifts by one. The result is a
// copy, so later drawing on the console does not touch it.
Screen CellsOf(VirtualConsole& vc) {
  Screen cells;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) cells[r - 1][c - 1] = vc.At(r, c);
  }
  return cells;
}

// Draws the cells whose linear index, row * kScreenColumns + column, lies from first to last, both
// included. The single refresh at the end lets curses send just what differs from the screen it
// last showed.
void BaselineDraw(const Screen& cells, int first, int last) {
  // The attribute's colour bits put blue at 1 and red at 4, while curses numbers them the other
  // way round, so this table translates.
  constexpr short kColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  // Static, so a pair is set up once per process and later calls reuse it. The highest pair is 7 *
  // 16 + 15 + 1 = 128, hence 129 entries.
  static bool made[129] = {};
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const int index = r * kScreenColumns + c;
      if (index < first || index > last) continue;
      const Cell cell = cells[r][c];
      const int fg = cell.attribute & 15, bg = (cell.attribute >> 4) & 7;
      // The 1 added keeps clear of pair 0, which curses reserves for the default colours.
      // Attribute 0x1F gives fg 15, bg 1 and pair 32.
      const short pair = static_cast<short>(bg * 16 + fg + 1);
      if (!made[pair]) {
        init_pair(pair, static_cast<short>(kColor[fg & 7] + (fg & 8)), kColor[bg]);
        made[pair] = true;
      }
      wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
      cchar_t cc;
      setcchar(&cc, glyph, A_NORMAL, pair, nullptr);
      mvadd_wch(r, c, &cc);
    }
  }
  refresh();
}

// All three screens are drawn in memory and copied before curses starts, so the timed drawing
// steps contain curses work and no form code.
void RunBaseline(Steps& steps) {
  Record record;
  std::vector<FieldDescriptor> page = BuildPage(record);
  VirtualConsole vc;
  UseConsole(vc);
  DrawFormPage(page.data(), 1);
  const Screen first = CellsOf(vc);
  const FieldDescriptor& field = page[kChangedField];
  StoreDouble(field, kNewValue);
  DrawFormPage(page.data(), 1);
  const Screen second = CellsOf(vc);
  StoreDouble(field, kNewValue + 1);
  DrawFormPage(page.data(), 1);
  const Screen third = CellsOf(vc);
  // From 1-based position to 0-based index: row 5, column 28 on an 80-column screen gives 4 * 80 +
  // 27 = 347, so the field covers 347 to 354.
  const int fieldFirst = (field.valueRow - 1) * kScreenColumns + field.valueCol - 1;

  // Must come before newterm: curses takes the character encoding from the locale, and the
  // box-drawing glyphs need UTF-8.
  setlocale(LC_CTYPE, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) std::_Exit(4);
  raw();
  noecho();
  start_color();
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  refresh();
  steps.Done(kStartUp);
  steps.start = std::chrono::steady_clock::now();
  BaselineDraw(first, 0, kScreenRows * kScreenColumns - 1);
  steps.Done(kFirstPage);
  BaselineDraw(second, fieldFirst, fieldFirst + 7);  // the field's 8 cells
  steps.Done(kOneField);
  BaselineDraw(third, 0, kScreenRows * kScreenColumns - 1);
  steps.Done(kWholePage);
  endwin();
  delscreen(screen);
}

// Both arrays are indexed by Step. A step the child never reported keeps a time of zero.
struct Measure {
  long bytes[kSteps] = {};
  double micros[kSteps] = {};
};

// Runs one program in a pty of 80 x 25 and counts what it writes per step.
Measure RunInPty(const char* self, const char* program, const char* term) {
  // report carries step lines from child to parent, go carries the one-byte permission back.
  int report[2], go[2];
  if (pipe(report) != 0 || pipe(go) != 0) std::exit(1);
  winsize size{};
  size.ws_row = kScreenRows;
  size.ws_col = kScreenColumns;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) std::exit(1);
  if (child == 0) {
    close(report[0]);
    close(go[1]);
    setenv("TERM", term, 1);
    setenv("LANG", "C.UTF-8", 1);
    // LC_ALL and LC_CTYPE take precedence over LANG, so leaving either set could undo the UTF-8
    // locale chosen above.
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    // The pipe descriptors stay open across exec, so passing their numbers is enough. With the
    // program name they make argc 4, which main takes as child mode.
    const std::string reportFd = std::to_string(report[1]), goFd = std::to_string(go[0]);
    execl(self, self, program, reportFd.c_str(), goFd.c_str(), static_cast<char*>(nullptr));
    std::_Exit(5);
  }
  // The parent drops its copies of the child's ends; otherwise it would never see end of file on
  // report once the child is gone.
  close(report[1]);
  close(go[0]);
  Measure m;
  int step = 0;
  std::string pending;
  char buffer[65536];
  bool open = true;
  while (open) {
    pollfd fds[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    // Five seconds without output or a report, or a poll error, ends the run with the figures
    // gathered so far.
    if (poll(fds, 2, 5000) <= 0) break;
    // A hangup must be read as well: once the child has closed the terminal, the read returns no
    // data and ends the loop.
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) {
        open = false;
      } else if (step < kSteps) {
        m.bytes[step] += got;
      }
    }
    if (fds[1].revents & POLLIN) {
      char line[64];
      // One read holds one whole report, because the child sends the next line only after
      // receiving its go byte.
      const ssize_t got = read(report[0], line, sizeof line - 1);
      if (got <= 0) continue;
      line[got] = '\0';
      int done;
      double us;
      if (std::sscanf(line, "%d %lf", &done, &us) != 2) continue;
      // The step's writes have all reached the pty: take what is left.
      for (;;) {
        // Twenty milliseconds of silence counts as drained. The child is blocked in Done
        // meanwhile, so these bytes belong to the reported step.
        pollfd rest{master, POLLIN, 0};
        if (poll(&rest, 1, 20) <= 0) break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        m.bytes[done] += n;
      }
      m.micros[done] = us;
      // Advance before sending go, so output that follows is counted for the next step. After the
      // last step this equals kSteps, and the bytes of closing down are left out.
      step = done + 1;
      if (write(go[1], "g", 1) != 1) break;
    }
  }
  // Closing these ends before waitpid releases a child still waiting in Done: its read fails to
  // get a byte and it exits.
  close(master);
  close(report[0]);
  close(go[1]);
  int status;
  waitpid(child, &status, 0);
  return m;
}

// Takes a copy to sort and needs at least one value. With 15 values it returns index 7; with an
// even count, the upper of the two middle ones.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4) {
    Steps steps{std::atoi(argv[2]), std::atoi(argv[3])};
    if (std::strcmp(argv[1], "library") == 0) RunLibrary(steps);
    if (std::strcmp(argv[1], "baseline") == 0) RunBaseline(steps);
    return 0;
  }
  // At least one run, so Median has input and run 0 fills the byte counts. An argument that is not
  // a number becomes 0 and then 1.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    std::printf("TERM=%s, %d runs each, times are medians\n", term, runs);
    std::printf("  %-34s %9s %9s %7s %10s %10s %7s\n", "step", "lib B", "base B", "ratio", "lib us",
                "base us", "ratio");
    Measure library[2], baseline[2];
    std::vector<double> libraryTimes[kSteps], baselineTimes[kSteps];
    for (int run = 0; run < runs; ++run) {
      const Measure l = RunInPty(argv[0], "library", term);
      const Measure b = RunInPty(argv[0], "baseline", term);
      if (run == 0) {
        library[0] = l;
        baseline[0] = b;
      }
      for (int s = 0; s < kSteps; ++s) {
        libraryTimes[s].push_back(l.micros[s]);
        baselineTimes[s].push_back(b.micros[s]);
      }
    }
    for (int s = 0; s < kSteps; ++s) {
      const long lb = library[0].bytes[s], bb = baseline[0].bytes[s];
      const double lt = Median(libraryTimes[s]), bt = Median(baselineTimes[s]);
      // A zero baseline prints a ratio of 0.00 instead of dividing by zero.
      std::printf("  %-34s %9ld %9ld %7.2f %10.1f %10.1f %7.2f\n", kStepNames[s], lb, bb,
                  bb ? static_cast<double>(lb) / bb : 0.0, lt, bt, bt > 0 ? lt / bt : 0.0);
    }
    // Judged by the bytes, which repeat; the times are beside.
    const double firstPage = static_cast<double>(library[0].bytes[kFirstPage]) /
                             static_cast<double>(std::max(1L, baseline[0].bytes[kFirstPage]));
    std::printf("  first page %.2fx the baseline's bytes, target <= 1.20x: %s\n", firstPage,
                kpx::bench::VerdictText(kpx::bench::Judge(firstPage, 1.20)));
    // Judged by an absolute size and not against the baseline: 60 bytes meets the target, 61
    // misses it.
    std::printf("  one field changed, %ld bytes, target <= %ld: %s\n", library[0].bytes[kOneField],
                kFewDozenBytes, library[0].bytes[kOneField] <= kFewDozenBytes ? "met" : "MISSED");
  }
  return 0;
}
