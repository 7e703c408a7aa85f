// The console on a real terminal through ncursesw.
#include "dos/textui/ncurses_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <string_view>
#include <thread>

#include "dos/textui/cp437.h"
#include "dos/textui/terminal_colors.h"
#include "dos/textui/terminal_keys.h"
#include "dos/textui/terminal_rows.h"

namespace kpx::textui {
namespace {

constexpr double kTicksPerSecond = 18.2;
constexpr int kPixelsPerCell = 8;
constexpr int kEscapeDelayMs = 25;
// How often a terminal too small for the screen has its size looked at
// again.  Curses learns of a resize from SIGWINCH, and misses one that
// comes just before it starts to wait for a key: the screen would then stay
// hidden until a key.
constexpr int kSmallSizeRecheckMs = 250;

// Sequences some terminal descriptions leave out, taught to curses when
// they are not already known.
struct RawSequence {
  const char* sequence;
  int cursesKey;  // 0: the Ctrl+Right code of this terminal
};
constexpr RawSequence kRawSequences[] = {
    {"\033[1;5C", 0},     {"\033[5C", 0},        {"\033Oc", 0},          {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},   {"\033OM", KEY_ENTER},
    {"\033[2~", KEY_IC},  {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
};
// A key number of our own for Ctrl+Right where the terminal has none.
constexpr int kOwnCtrlRight = KEY_MAX + 1;

constexpr std::string_view kTooSmall =
    "tune-kpx needs a terminal of at least 80 x 24; please enlarge it, or press Ctrl+C to quit.";
constexpr wint_t kCtrlC = 3;

// Terminal restore on every way out.  The flag makes the restore happen
// once, whichever path gets there first.  Ordinary exits go through endwin;
// a signal handler may only use async-signal-safe calls, so for it the
// terminal's reset sequences are prepared at start-up and written with
// write(), and the saved terminal modes are put back with tcsetattr().
std::atomic<bool> gTerminalActive{false};
std::terminate_handler gPreviousTerminate = nullptr;
// Every signal whose default action ends the process (the real-time ones
// are added at run time, their numbers being known only then).
constexpr int kRestoreSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
termios gSavedModes{};
bool gHaveSavedModes = false;
char gResetSequence[256] = "";
std::size_t gResetLength = 0;

enum class MouseReports { Off, On };

// A string capability of the current terminal description (a term.h name,
// or what tigetstr found), null when it has none.
const char* Capability(const char* value) {
  return value && value != reinterpret_cast<const char*>(-1) ? value : nullptr;
}

// Collects the reset sequences of this terminal: attributes off, mouse
// reports off, keypad to local mode, cursor shown, the normal screen back.
void PrepareResetSequence(MouseReports mouse) {
  std::string reset;
  if (const char* sgr0 = Capability(exit_attribute_mode)) reset += sgr0;
  if (mouse == MouseReports::On) reset += "\033[?1006l\033[?1002l\033[?1000l";
  for (const char* value : {keypad_local, cursor_normal, exit_ca_mode}) {
    if (const char* text = Capability(value)) reset += text;
  }
  gResetLength = std::min(reset.size(), sizeof gResetSequence);
  std::memcpy(gResetSequence, reset.data(), gResetLength);
}

void RestoreTerminal() {
  if (gTerminalActive.exchange(false)) endwin();
}

void RestoreAndReraise(int signal) {
  if (gTerminalActive.exchange(false)) {
    // A terminal that is gone cannot be told anything; the result is moot.
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, gResetSequence, gResetLength);
    if (gHaveSavedModes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedModes);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

[[noreturn]] void RestoreAndTerminate() {
  RestoreTerminal();
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

// A signal the process ignores ends nothing and keeps being ignored.  One
// call installs the handler and tells what was there, and a second puts an
// ignored disposition back: of the 60-odd signals hardly any is ignored.
// Signals are blocked meanwhile (see InstallRestoreHandlers), so an ignored
// one arriving in between is dropped as before.
void InstallRestoreHandler(int signal) {
  struct sigaction action {};
  action.sa_handler = RestoreAndReraise;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  if (sigaction(signal, &action, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) sigaction(signal, &previous, nullptr);
}

void InstallRestoreHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  for (const int signal : kRestoreSignals) InstallRestoreHandler(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) InstallRestoreHandler(signal);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  gPreviousTerminate = std::set_terminate(RestoreAndTerminate);
  std::atexit(RestoreTerminal);
}

// Ctrl+C while the size message shows, the one way out of a terminal too
// small to show the program: the terminal is restored and the process ends
// as interrupted, by SIGINT.
[[noreturn]] void QuitAsInterrupted() {
  RestoreTerminal();
  std::signal(SIGINT, SIG_DFL);
  std::raise(SIGINT);
  std::_Exit(128 + SIGINT);  // only if SIGINT is blocked
}

// Whether the current terminal description can move the cursor to any cell.
bool CanMoveCursor() {
  return Capability(cursor_address) != nullptr;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Why the program has no terminal it can show the screen on: TERM unset or
// unknown, a terminal that cannot move its cursor to any cell, keys not read
// from a terminal (input at its end would never bring one) or the screen not
// written to one.  Asked of the terminfo database alone, so nothing is
// written; only called once opening has failed, to name the first cause.
std::string WhyNoTerminal() {
  const char* term = std::getenv("TERM");
  if (!term || !*term) return "TERM is not set";
  const std::string name = term;
  int found = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &found) != OK) {
    if (found == 0) return "unknown terminal type '" + name + "'";
    return "no terminal database to look up TERM=" + name + " in";
  }
  const bool addressable = CanMoveCursor();
  del_curterm(cur_term);
  if (!addressable)
    return "TERM=" + name + " cannot move its cursor, and a full-screen editor needs that";
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  return "cannot use this terminal";
}

// Puts the terminal in keypad mode at once, so that keys typed while the
// first screen is drawn come in the form curses decodes once it has learnt
// the keys (see PendingInput::LearnKeys, which sends it again through curses).
void SendKeypadTransmit(int fd) {
  const char* smkx = Capability(keypad_xmit);
  if (!smkx) return;
  // Should the terminal not take it, curses sends it again before any key
  // is read.
  [[maybe_unused]] const ssize_t written = write(fd, smkx, std::strlen(smkx));
}

// From now on what is written to fd goes nowhere: what curses has buffered
// for a terminal it will not use is dropped when its screen is deleted.
void DiscardOutput(int fd) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  dup2(null, fd);
  close(null);
}

// Whether reading input waits for it.
enum class InputWait { Block, Poll };

// How the PC attributes look on this terminal: the curses attributes and
// colour pair of each, worked out (and the pair made) when first asked for,
// so a screen that shows few colours sets up few.
class CellLooks {
 public:
  // Decides how PC colours are shown.
  void SetUp() {
    if (!has_colors() || start_color() == ERR) return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    depth_ = DepthOf(COLORS, COLOR_PAIRS);
  }

  // The curses cell of one of ours.
  cchar_t Wide(Cell cell) {
    attr_t attrs;
    short pair;
    Look(cell.attribute, &attrs, &pair);
    const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
    cchar_t c;
    setcchar(&c, glyph, attrs, pair, nullptr);
    return c;
  }

  chtype Narrow(Cell cell) {
    attr_t attrs;
    short pair;
    Look(cell.attribute, &attrs, &pair);
    return static_cast<chtype>(Cp437ToAscii(cell.character)) | attrs | COLOR_PAIR(pair);
  }

 private:
  // Every cell drawn asks.
  void Look(std::uint8_t attribute, attr_t* attrs, short* pair) {
    CursesLook& known = looks_[attribute];
    if (!known.known) {
      const TerminalLook look = LookOf(attribute, depth_);
      if (look.pair != 0 && !pairMade_[look.pair]) {
        pairMade_[look.pair] = true;
        init_pair(static_cast<short>(look.pair), look.foreground, look.background);
      }
      known.attrs = A_NORMAL;
      if (look.bold) known.attrs |= A_BOLD;
      if (look.reverse) known.attrs |= A_REVERSE;
      known.pair = static_cast<short>(look.pair);
      known.known = true;
    }
    *attrs = known.attrs;
    *pair = known.pair;
  }

  struct CursesLook {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    bool known = false;
  };
  ColorDepth depth_ = ColorDepth::Monochrome;
  bool pairMade_[129] = {};
  CursesLook looks_[256];
};

// The 80 x 25 cells as written, and putting those written since the last
// refresh into the curses window.
class ScreenCells {
 public:
  // Cells go to the terminal as Unicode characters, or else as ASCII.
  void SetUtf8(bool utf8) { utf8_ = utf8; }
  CellLooks& Looks() { return looks_; }

  // Writes one cell; false when it already held `cell`.
  bool Write(int row, int column, Cell cell) {
    Cell& shown = cells_[row][column];
    if (shown == cell) return false;
    shown = cell;
    return true;
  }

  void MarkWritten(int row, int column) {
    written_[row][column] = true;
    rowWritten_[row] = true;
  }

  // Puts the cells written since the last refresh into the curses window,
  // each run of them on a row in one call: drawing cell by cell as they are
  // written costs more than the refresh itself when a whole form is drawn.
  // A cell written twice is put once, in its last state.
  void DrawWritten() {
    for (int row = 0; row < kScreenRows; ++row) {
      if (!rowWritten_[row]) continue;
      rowWritten_[row] = false;
      for (int column = 0; column < kScreenColumns;) {
        if (!written_[row][column]) {
          ++column;
          continue;
        }
        int end = column;
        while (end < kScreenColumns && written_[row][end]) {
          written_[row][end] = false;
          ++end;
        }
        DrawRun(row, column, end);
        column = end;
      }
    }
  }

  // Blanks the window and marks every cell that differs from the blank, so
  // that the next DrawWritten shows the whole screen again.
  void DrawAllAgain() {
    EraseToBlankCells();
    for (int row = 0; row < kScreenRows; ++row) {
      rowWritten_[row] = false;
      for (int column = 0; column < kScreenColumns; ++column) {
        written_[row][column] = false;
        if (cells_[row][column] != Cell{}) MarkWritten(row, column);
      }
    }
  }

  // The 0-based terminal line of a 0-based screen row, -1 when it is not
  // shown.
  static int LineOf(int row) { return TerminalRowOf(row + 1, LINES) - 1; }

 private:
  // Cells [first, end) of a row, 0-based.
  void DrawRun(int row, int first, int end) {
    const int line = LineOf(row);
    if (line < 0) return;
    if (utf8_) {
      cchar_t run[kScreenColumns];
      for (int column = first; column < end; ++column) {
        // Lines and blanks repeat a cell; curses makes each new one.
        const bool repeated = column > first && cells_[row][column] == cells_[row][column - 1];
        run[column - first] = repeated ? run[column - first - 1] : looks_.Wide(cells_[row][column]);
      }
      mvadd_wchnstr(line, first, run, end - first);
    } else {
      chtype run[kScreenColumns];
      for (int column = first; column < end; ++column)
        run[column - first] = looks_.Narrow(cells_[row][column]);
      mvaddchnstr(line, first, run, end - first);
    }
  }

  // Blanks the window as Draw would show every cell holding Cell{}, in one
  // pass rather than cell by cell: the 80 x 25 screen gets blanks in the
  // colours of attribute 0x07, the rest of a larger terminal the window's
  // own blanks, as erase() leaves them.
  void EraseToBlankCells() {
    cchar_t blank = looks_.Wide(Cell{});  // a blank in the colours of 0x07
    cchar_t background;
    wgetbkgrnd(stdscr, &background);
    wbkgrndset(stdscr, &blank);
    erase();
    wbkgrndset(stdscr, &background);
    if (COLS > kScreenColumns) {
      for (int row = 0; row < std::min(LINES, kScreenRows); ++row) {
        move(row, kScreenColumns);
        clrtoeol();
      }
    }
    if (LINES > kScreenRows) {
      move(kScreenRows, 0);
      clrtobot();
    }
  }

  bool utf8_ = false;
  CellLooks looks_;
  Cell cells_[kScreenRows][kScreenColumns];
  bool written_[kScreenRows][kScreenColumns] = {};
  bool rowWritten_[kScreenRows] = {};
};

// The keys and mouse releases read but not yet taken, and the keys as
// curses decodes them.
class PendingInput {
 public:
  bool Waiting() const {
    if (!keyBytes_.empty()) return true;
    for (const ButtonReleases& r : releases_) {
      if (r.count > 0) return true;
    }
    return false;
  }

  // Keys as curses reads them: the terminal's key descriptions, the ones it
  // leaves out, and which code is Ctrl+Right.
  void LearnKeys() {
    keypad(stdscr, TRUE);
    char capability[] = "kRIT5";
    if (const char* ctrlRight = Capability(tigetstr(capability))) {
      const int code = key_defined(ctrlRight);
      if (code > 0) ctrlRightKey_ = code;
    }
    for (const RawSequence& raw : kRawSequences) {
      if (key_defined(raw.sequence) == 0) {
        define_key(raw.sequence, raw.cursesKey ? raw.cursesKey : ctrlRightKey_);
      }
    }
  }

  void TakeKeyBytes(KeyBytes key) {
    keyBytes_.insert(keyBytes_.end(), key.bytes, key.bytes + key.count);
  }
  void TakeNamedKey(int key) { TakeKeyBytes(NamedKeyBytes(key, ctrlRightKey_)); }

  void TakeMouseEvent() {
    MEVENT event;
    if (getmouse(&event) != OK) return;
    // Outside the 80 x 25 screen there are no cells to click.
    const int row = ScreenRowOf(event.y + 1, LINES);
    if (event.x >= kScreenColumns || row == 0) return;
    auto record = [&](int button) {
      ButtonReleases& r = releases_[button];
      ++r.count;
      r.x = event.x * kPixelsPerCell;
      r.y = (row - 1) * kPixelsPerCell;
    };
    if (event.bstate & BUTTON1_RELEASED) record(kLeftButton);
    if (event.bstate & BUTTON3_RELEASED) record(kRightButton);
    if (event.bstate & BUTTON2_RELEASED) record(kMiddleButton);
  }

  bool HasKey() const { return !keyBytes_.empty(); }
  std::uint8_t TakeKeyByte() {
    const std::uint8_t byte = keyBytes_.front();
    keyBytes_.pop_front();
    return byte;
  }

  void ForgetReleases() {
    for (ButtonReleases& r : releases_) r = ButtonReleases{};
  }
  ButtonReleases TakeReleases(int button) {
    const ButtonReleases taken = releases_[button];
    releases_[button] = ButtonReleases{};
    return taken;
  }

 private:
  int ctrlRightKey_ = kOwnCtrlRight;
  std::deque<std::uint8_t> keyBytes_;
  ButtonReleases releases_[3];
};

}  // namespace

// The console on its terminal: the screen and its cells, the cursor, the
// size check, and reading events.
struct NcursesConsole::State {
  SCREEN* screen = nullptr;
  FILE* output = nullptr;  // curses' own copy of standard output
  ScreenCells cells;
  PendingInput input;
  bool keysReady = false;
  bool small = false;
  bool mouseGranted = false;
  int cursorRow = 1;
  int cursorColumn = 1;
  int cursorVisibility = 1;

  void Write(int row, int column, Cell cell) {
    if (cells.Write(row, column, cell) && !small) cells.MarkWritten(row, column);
  }

  void DrawWritten() {
    if (!small) cells.DrawWritten();
  }

  // The size message, broken between words to the terminal's width so
  // that the way out shows however narrow it is.
  void ShowTooSmall() {
    erase();
    curs_set(0);
    std::string_view rest = kTooSmall;
    const std::size_t width = static_cast<std::size_t>(std::max(COLS, 1));
    for (int row = 0; row < LINES && !rest.empty(); ++row) {
      std::size_t length = rest.size();
      if (length > width) {
        const std::size_t space = rest.rfind(' ', width);
        length = space != std::string_view::npos && space > 0 ? space : width;
      }
      mvaddnstr(row, 0, rest.data(), static_cast<int>(length));
      rest.remove_prefix(length);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
  }

  void CheckSize() {
    small = !TerminalShowsScreen(LINES, COLS);
    if (small) {
      ShowTooSmall();
    } else {
      cells.DrawAllAgain();
      curs_set(cursorVisibility);
    }
  }

  // A size of the terminal that curses has not been told of.
  void TakeMissedResize() {
    winsize size{};
    if (ioctl(fileno(output), TIOCGWINSZ, &size) != 0) return;
    if (size.ws_row == LINES && size.ws_col == COLS) return;
    resizeterm(size.ws_row, size.ws_col);
    CheckSize();
  }

  void TakeKeyBytes(KeyBytes key) {
    if (!small) input.TakeKeyBytes(key);  // keys wait for a usable screen
  }

  void TakeNamedKey(int key) {
    if (key == KEY_RESIZE) {
      CheckSize();
    } else if (key == KEY_MOUSE) {
      if (!small) input.TakeMouseEvent();
    } else if (!small) {
      input.TakeNamedKey(key);
    }
  }

  // Reads one event from the terminal into the waiting input; false when
  // nothing came (only without blocking).  The keys are learnt once, after
  // the first frame is out: decoding keys costs curses more than drawing a
  // screen, and no key is read before it.
  bool Pump(InputWait wait) {
    if (!keysReady) {
      keysReady = true;
      ShowCursorAndRefresh();
      input.LearnKeys();
    }
    timeout(wait == InputWait::Poll ? 0 : small ? kSmallSizeRecheckMs : -1);
    DrawWritten();
    // get_wch refreshes a changed window itself; with the curses cursor on
    // the console's cursor that refresh never shows it on the last cell drawn.
    if (!small) MoveCursorToItsCell();
    wint_t c = 0;
    const int got = get_wch(&c);
    if (got == ERR) {
      if (small) TakeMissedResize();
      return false;
    }
    if (got == KEY_CODE_YES) {
      TakeNamedKey(static_cast<int>(c));
    } else if (small && c == kCtrlC) {
      QuitAsInterrupted();
    } else {
      TakeKeyBytes(CharacterBytes(static_cast<char32_t>(c)));
    }
    return true;
  }

  // The curses cursor on the console's; on a row the terminal does not
  // show, it stands on the row that shows in its place.
  void MoveCursorToItsCell() {
    int line = ScreenCells::LineOf(cursorRow - 1);
    if (line < 0) line = ScreenCells::LineOf(cursorRow);
    move(line, cursorColumn - 1);
  }

  void ShowCursorAndRefresh() {
    DrawWritten();
    if (!small) MoveCursorToItsCell();
    refresh();
  }
};

NcursesConsole::NcursesConsole() : state_(std::make_unique<State>()) {}

std::unique_ptr<NcursesConsole> NcursesConsole::Open(std::string* error) {
  if (gTerminalActive) {
    *error = "the terminal is already in use";
    return nullptr;
  }
  // Only the character type follows the environment: numbers keep the
  // classic "." formats whatever the locale.
  std::setlocale(LC_CTYPE, "");
  InstallRestoreHandlers();
  gHaveSavedModes = tcgetattr(STDIN_FILENO, &gSavedModes) == 0;
  std::unique_ptr<NcursesConsole> console(new NcursesConsole());
  State& s = *console->state_;
  // Curses writes to a copy of standard output, so that what it buffers
  // while the terminal is looked at can be dropped if it proves unusable:
  // the terminal description is read once, by newterm.
  const int output =
      isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
  s.output = output >= 0 ? fdopen(output, "w") : nullptr;
  if (!s.output && output >= 0) close(output);
  if (s.output) s.screen = newterm(nullptr, s.output, stdin);
  if (!s.screen || !CanMoveCursor()) {
    if (s.screen) {
      // newterm has set some modes of its own already.
      if (gHaveSavedModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedModes);
      DiscardOutput(output);
      delscreen(s.screen);
      s.screen = nullptr;
    }
    if (s.output) std::fclose(s.output);
    s.output = nullptr;
    *error = WhyNoTerminal();
    return nullptr;
  }
  gTerminalActive = true;
  s.cells.SetUtf8(LocaleIsUtf8());
  raw();
  noecho();
  nonl();
  // After the mode changes, which wait for the terminal to take what was
  // written before them.
  SendKeypadTransmit(output);
  set_escdelay(kEscapeDelayMs);
  mouseinterval(0);
  s.cells.Looks().SetUp();
  PrepareResetSequence(MouseReports::Off);
  // The terminal is cleared and shows the blank screen (or the size
  // message) with the first refresh, which also carries the first frame;
  // the keys are set up after it (see Pump).
  s.CheckSize();
  return console;
}

NcursesConsole::~NcursesConsole() {
  Close();
}

void NcursesConsole::Close() {
  if (!state_->screen) return;
  RestoreTerminal();
  delscreen(state_->screen);
  state_->screen = nullptr;
  std::fclose(state_->output);
  state_->output = nullptr;
}

void NcursesConsole::WriteCell(int row, int column, Cell cell) {
  // While the screen is usable the curses window holds every cell as drawn
  // (or about to be, see DrawWritten), so a cell written again unchanged
  // needs no drawing.
  state_->Write(row - 1, column - 1, cell);
}

void NcursesConsole::WriteCells(int row, int column, Cell cell, int count) {
  State& s = *state_;
  // Row by row, as WriteCell would do it cell by cell: a cleared screen
  // or window is thousands of cells, mostly unchanged.
  int first = (row - 1) * kScreenColumns + (column - 1);
  const int end = first + count;
  while (first < end) {
    const int r = first / kScreenColumns;
    const int rowEnd = std::min(end - r * kScreenColumns, kScreenColumns);
    for (int c = first % kScreenColumns; c < rowEnd; ++c) s.Write(r, c, cell);
    first = r * kScreenColumns + rowEnd;
  }
}

void NcursesConsole::MoveCursor(int row, int column) {
  state_->cursorRow = row;
  state_->cursorColumn = column;
}

void NcursesConsole::CursorPosition(int* row, int* column) const {
  *row = state_->cursorRow;
  *column = state_->cursorColumn;
}

void NcursesConsole::SetCursorShape(int firstLine, int lastLine) {
  State& s = *state_;
  // Scan lines from the top make a block; a shape starting at line 32 or
  // more, or upside down, hides the cursor as on a PC.
  if (firstLine >= 32 || firstLine > lastLine) {
    s.cursorVisibility = 0;
  } else {
    s.cursorVisibility = firstLine <= lastLine / 2 ? 2 : 1;
  }
  if (!s.small) curs_set(s.cursorVisibility);
}

void NcursesConsole::Flush() {
  state_->ShowCursorAndRefresh();
}

bool NcursesConsole::KeyWaiting() {
  State& s = *state_;
  while (!s.input.HasKey() && s.Pump(InputWait::Poll)) {
  }
  return s.input.HasKey();
}

std::uint8_t NcursesConsole::ReadKeyByte() {
  State& s = *state_;
  while (!s.input.HasKey()) s.Pump(InputWait::Block);
  return s.input.TakeKeyByte();
}

void NcursesConsole::WaitForInput() {
  State& s = *state_;
  if (s.input.Waiting()) return;
  s.ShowCursorAndRefresh();
  while (!s.input.Waiting()) s.Pump(InputWait::Block);
}

int NcursesConsole::ResetMouse() {
  State& s = *state_;
  s.input.ForgetReleases();
  const mmask_t wanted = BUTTON1_RELEASED | BUTTON2_RELEASED | BUTTON3_RELEASED;
  s.mouseGranted = mousemask(wanted, nullptr) != 0;
  PrepareResetSequence(s.mouseGranted ? MouseReports::On : MouseReports::Off);
  return s.mouseGranted ? 3 : 0;
}

ButtonReleases NcursesConsole::TakeButtonReleases(int button) {
  State& s = *state_;
  while (s.Pump(InputWait::Poll)) {
  }
  if (button < 0 || button >= 3) return {};
  return s.input.TakeReleases(button);
}

void NcursesConsole::SoundOn(int) {
  beep();
}

void NcursesConsole::WaitTicks(int ticks) {
  state_->ShowCursorAndRefresh();
  std::this_thread::sleep_for(std::chrono::duration<double>(ticks / kTicksPerSecond));
}

}  // namespace kpx::textui
