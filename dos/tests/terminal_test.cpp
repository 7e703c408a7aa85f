// tune-kpx end to end in a real terminal: the built program runs inside a
// private tmux server on a scratch data directory holding copies of the
// sample records.  Keys and mouse clicks go in through tmux, screens come
// back through capture-pane, and the saved record is compared byte for byte
// with the sample it came from plus exactly the edits made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "record/kpx_dcl.h"
#include "tests/support/scratch_folder.h"

namespace kpx {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How the program is started: its command line, the window's size, the
// file-size limit it runs under (ulimit -f, empty for none), the
// environment that names its terminal, and whether SIGWINCH reaches it
// (blocked, it never does: as when it comes just before curses waits).
struct Launch {
  std::string arguments = {};
  int width = 80;
  int height = 25;
  std::string fileSizeLimit = {};
  std::string terminal = "TERM=tmux-256color";
  bool resizeSignalBlocked = false;
};

// The parent of a process, 0 when there is none.
int ParentOf(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t end = line.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream rest(line.substr(end + 1));
  char state;
  int parent = 0;
  rest >> state >> parent;
  return parent;
}

class TerminalSession {
 public:
  TerminalSession() {
    static int sessions = 0;
    socket_ = "kpx-tunekpx-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions);
    ::unsetenv("TMUX");  // a private server, also when the tests run inside tmux
  }
  ~TerminalSession() {
    Tmux("kill-server");
    // The server leaves its socket behind, where tmux puts the sockets of -L.
    const char* tmpdir = std::getenv("TMUX_TMPDIR");
    const fs::path sockets =
        fs::path(tmpdir && *tmpdir ? tmpdir : "/tmp") / ("tmux-" + std::to_string(::getuid()));
    std::error_code ignored;
    fs::remove(sockets / socket_, ignored);
  }

  const fs::path& directory() const { return directory_; }

  // Starts tune-kpx in an 80 x 25 window, from its data directory, where a
  // link stands for its program file; `arguments` go on its command line.
  bool Start(const std::string& arguments = "") { return Start(Launch{arguments}); }

  // The program runs under sh, which (unlike bash) leaves the terminal
  // modes as the program left them; they are recorded in "stty" once it has
  // ended, and then its exit status in "exit-status".
  bool Start(const Launch& launch) {
    fs::create_symlink(TUNEKPX_PROGRAM, directory_ / "tune-kpx");
    const std::string limit =
        launch.fileSizeLimit.empty() ? "" : "ulimit -f " + launch.fileSizeLimit + "; ";
    // A blocked signal stays blocked across exec; perl (an essential
    // package) knows the signal's number.
    const std::string blocking =
        launch.resizeSignalBlocked
            ? "perl -MConfig -MPOSIX -e '@n{split / /, $Config{sig_name}} = split / /, "
              "$Config{sig_num}; sigprocmask(SIG_BLOCK, POSIX::SigSet->new($n{WINCH})); "
              "exec @ARGV' "
            : "";
    std::ofstream(directory_ / "run.sh")
        << "cd '" << directory_.string() << "' || exit\n"
        << "ulimit -c 0\n"
        << "(" << limit << "exec " << blocking << "env LANG=C.UTF-8 LC_ALL= " << launch.terminal
        << " ./tune-kpx " << launch.arguments << ")\n"
        << "status=$?\nstty -a > stty\necho $status > exit-status\nsleep 30\n";
    return Tmux("new-session -d -s T -x " + std::to_string(launch.width) + " -y " +
                std::to_string(launch.height) + " 'sh " + (directory_ / "run.sh").string() + "'") ==
           0;
  }

  // The process id of the running program, 0 when there is none.
  int ProgramPid() const {
    const std::string shell =
        Output("tmux -L " + socket_ + " -f /dev/null display -p -t T '#{pane_pid}' 2>/dev/null");
    const int pane = std::atoi(shell.c_str());
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const int pid = std::atoi(entry.path().filename().c_str());
      if (pid <= 0) continue;
      std::ifstream comm(entry.path() / "comm");
      std::string name;
      if (!std::getline(comm, name) || name != "tune-kpx") continue;
      for (int up = ParentOf(pid), level = 0; up > 0 && level < 3; up = ParentOf(up), ++level) {
        if (up == pane) return pid;
      }
    }
    return 0;
  }

  // After the program has ended: echo, canonical input and CR-to-NL back,
  // the normal screen shown, the cursor visible.
  void ExpectTerminalRestored() const {
    std::ifstream in(directory_ / "stty");
    const std::string modes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* mode : {" echo ", " icanon ", " icrnl "}) {
      EXPECT_NE(modes.find(mode), std::string::npos) << mode << " in " << modes;
    }
    EXPECT_EQ(Output("tmux -L " + socket_ +
                     " -f /dev/null display -p -t T '#{alternate_on} #{cursor_flag}' 2>/dev/null"),
              "0 1\n");
  }

  int Tmux(const std::string& arguments) const {
    std::string command = "tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null";
    return std::system(command.c_str());
  }
  void Type(const std::string& text) const { Tmux("send-keys -t T -l '" + text + "'"); }
  void Key(const std::string& name) const { Tmux("send-keys -t T " + name); }
  // A left press and release on a 1-based cell, as an xterm mouse reports it.
  void Click(int row, int column) const {
    char press[64], release[64];
    std::snprintf(press, sizeof press, "send-keys -t T -H 1b 5b 4d 20 %x %x", 32 + column,
                  32 + row);
    std::snprintf(release, sizeof release, "send-keys -t T -H 1b 5b 4d 23 %x %x", 32 + column,
                  32 + row);
    Tmux(press);
    Tmux(release);
  }

  std::string Screen() const {
    return Output("tmux -L " + socket_ + " -f /dev/null capture-pane -p -t T 2>/dev/null");
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    std::string screen = Screen();
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
      rows.push_back(screen.substr(start, end - start));
    }
    return rows;
  }
  // Polls the screen until it holds the text; false after five seconds.
  bool WaitFor(const std::string& text) const {
    for (int i = 0; i < 500; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "never showed \"" << text << "\":\n" << Screen();
    return false;
  }
  // Quit from the menu bar; the program's exit status ("" if it never ends).
  std::string Quit() const {
    Type("q");
    std::string status;
    if (!WaitForExit(&status)) ADD_FAILURE() << "never ended:\n" << Screen();
    return status;
  }
  bool WaitForExit(std::string* status) const {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(directory_ / "exit-status");
      if (in && std::getline(in, *status)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  const test_support::ScratchFolder scratch_{"tunekpx-e2e"};
  const fs::path directory_ = scratch_.path();
  std::string socket_;
};

// Reads the odd sample, edits a field of every page by keys and clicks and
// saves it under a new name, in a window of the given height.
void EditARecordAndSaveItUnderANewName(int height) {
  TerminalSession session;
  for (const char* sample : {"SHOP.KPX", "ODD.KPX"}) {
    fs::copy_file(fs::path(KPX_SAMPLES_DIR) / sample, session.directory() / sample);
  }
  ASSERT_TRUE(session.Start(Launch{.height = height}));
  ASSERT_TRUE(session.WaitFor("Read a KPX File"));
  auto rows = session.Rows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(height));
  EXPECT_EQ(rows[22], " Read  Change  Save  Quit");
  EXPECT_EQ(rows[height - 1], " Read a KPX File");
  EXPECT_NE(rows[0].find(" KPX File "), std::string::npos);

  // Read: "O" steps to the name beginning with it, Enter reads it.  The odd
  // sample has a pattern in every unused byte and texts without a NUL.
  session.Type("r");
  ASSERT_TRUE(session.WaitFor("Controller"));
  session.Type("O");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Numeric Format Information"));
  rows = session.Rows();
  EXPECT_NE(rows[1].find("Controller                         ODD"), std::string::npos) << rows[1];

  // Page 1: a typed distance, then a click on "Yes" of "Use implied decimals".
  session.Type("c");
  ASSERT_TRUE(session.WaitFor("Decimal value"));
  session.Type("7.5");
  session.Key("Enter");
  session.Click(8, 49);
  ASSERT_TRUE(session.WaitFor("(\u263C) Yes"));
  // Page 2: the first cell by keys, an Offset On cell by a click.
  session.Key("NPage");
  ASSERT_TRUE(session.WaitFor("Cutting/Marking Process Codes"));
  session.Type("M99");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("M99"));
  session.Click(12, 33);
  session.Type("G93");
  session.Key("Enter");
  // Page 3 by keys, left through its " PgDn " button.
  session.Key("NPage");
  ASSERT_TRUE(session.WaitFor("Momentary Process Codes"));
  // Keys and mouse releases wait in separate queues, as a keyboard buffer and
  // a mouse driver do, and the walker takes a release first: the click waits
  // until the typed text shows.
  session.Type("M77");
  ASSERT_TRUE(session.WaitFor("M77"));
  session.Click(21, 57);
  ASSERT_TRUE(session.WaitFor("Miscellaneous Settings"));
  session.Type("%%");
  session.Key("End");
  ASSERT_TRUE(session.WaitFor("Change controller values"));

  // Save proposes the name read; a new name is typed over it.
  session.Type("s");
  ASSERT_TRUE(session.WaitFor("Save KPX file as"));
  EXPECT_NE(session.Screen().find("ODD"), std::string::npos);
  session.Type("NEWREC");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Save the current values"));
  EXPECT_EQ(session.Quit(), "0");

  ControllerRecord expected;
  Bytes odd = FileBytes(fs::path(KPX_SAMPLES_DIR) / "ODD.KPX");
  ASSERT_EQ(odd.size(), kRecordSize);
  std::copy(odd.begin(), odd.end(), expected.bytes.begin());
  SetDouble(expected, Field::RapidThreshold, 7.5);
  SetInt16(expected, Field::ImpliedDecimals, 1);
  SetCode(expected, CutSeqCodeOffset(0, 0, 0), "M99");
  SetCode(expected, OffsetOnCodeOffset(0, 1), "G93");
  SetCode(expected, PointActivateCodeOffset(0, 0), "M77");
  SetText(expected, Field::StartOfFile, "%%");
  EXPECT_EQ(FileBytes(session.directory() / "NEWREC.KPX"),
            Bytes(expected.bytes.begin(), expected.bytes.end()));
  EXPECT_EQ(FileBytes(session.directory() / "ODD.KPX"), odd);
}

// On 80 x 25 and on the 80 x 24 most terminals open at, where every text
// still shows: the message line moves up into the place of the rule line.
TEST(TuneKpxInATerminal, EditsARecordWithKeysAndClicksAndSavesItUnderANewName) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  for (const int height : {25, 24}) {
    SCOPED_TRACE(testing::Message() << "80 x " << height);
    EditARecordAndSaveItUnderANewName(height);
  }
}

// Given a directory, the program lists, reads and saves records there and
// not where its program file is.
TEST(TuneKpxInATerminal, KeepsItsRecordsInTheDirectoryGivenOnItsCommandLine) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TerminalSession session;
  const fs::path records = session.directory() / "records";
  fs::create_directory(records);
  fs::copy_file(fs::path(KPX_SAMPLES_DIR) / "ODD.KPX", records / "ODD.KPX");
  fs::copy_file(fs::path(KPX_SAMPLES_DIR) / "SHOP.KPX", session.directory() / "DECOY.KPX");
  ASSERT_TRUE(session.Start("records"));
  ASSERT_TRUE(session.WaitFor("Read a KPX File"));

  session.Type("r");
  ASSERT_TRUE(session.WaitFor("Controller"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Numeric Format Information"));
  EXPECT_NE(session.Rows()[1].find("Controller                         ODD"), std::string::npos)
      << session.Screen();

  session.Type("s");
  ASSERT_TRUE(session.WaitFor("Save KPX file as"));
  session.Key("BSpace BSpace BSpace");
  session.Type("SAVED");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Save the current values"));
  EXPECT_EQ(session.Quit(), "0");
  EXPECT_EQ(FileBytes(records / "SAVED.KPX"), FileBytes(fs::path(KPX_SAMPLES_DIR) / "ODD.KPX"));
  EXPECT_FALSE(fs::exists(session.directory() / "SAVED.KPX"));
}

// tune-kpx and kpx side by side on one record: kpx sets a field while
// tune-kpx has the file read; tune-kpx's Save asks, Esc leaves kpx's change,
// and Save anyway then writes tune-kpx's record.
TEST(TuneKpxInATerminal, SaveAsksBeforeWritingOverWhatKpxSetMeanwhile) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TerminalSession session;
  const fs::path record = session.directory() / "SHOP.KPX";
  fs::copy_file(fs::path(KPX_SAMPLES_DIR) / "SHOP.KPX", record);
  ASSERT_TRUE(session.Start());
  ASSERT_TRUE(session.WaitFor("Read a KPX File"));
  session.Type("r");
  ASSERT_TRUE(session.WaitFor("Controller"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Numeric Format Information"));

  ASSERT_EQ(std::system((std::string(KPX_PROGRAM) + " set '" + record.string() +
                         "' EndOfFile M02 >/dev/null")
                            .c_str()),
            0);
  const Bytes kpxSaved = FileBytes(record);
  session.Type("s");
  ASSERT_TRUE(session.WaitFor("Save KPX file as"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("[SHOP.KPX] has changed on disk since it was read"));
  session.Key("Escape");
  ASSERT_TRUE(session.WaitFor("Not saved: the file is left as the other program left it"));
  EXPECT_EQ(FileBytes(record), kpxSaved);

  session.Key("Space");
  ASSERT_TRUE(session.WaitFor("Save the current values"));
  session.Type("s");
  ASSERT_TRUE(session.WaitFor("Save KPX file as"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Save anyway"));
  session.Type("s");
  ASSERT_TRUE(session.WaitFor("Save the current values"));
  EXPECT_EQ(session.Quit(), "0");
  EXPECT_EQ(FileBytes(record), FileBytes(fs::path(KPX_SAMPLES_DIR) / "SHOP.KPX"));
}

// A command line it cannot use (status 2) or no terminal it can use
// (status 1, also for input and output that are no terminal): one line on
// stderr and nothing on stdout, so the screen was never taken over.
TEST(TuneKpxCommandLine, RefusesWhatItCannotUseBeforeTheScreen) {
  const test_support::ScratchFolder folder("tunekpx-args");
  const fs::path& scratch = folder.path();
  struct Refusal {
    const char* environment;
    const char* arguments;
    int status;
  };
  const Refusal refusals[] = {
      {"TERM=xterm", "--frobnicate", 2},
      {"TERM=xterm", "/no/such/directory", 2},
      {"TERM=xterm", ". .", 2},
      {"TERM=no-such-terminal", ".", 1},
      {"TERM=xterm", ".", 1},  // input from /dev/null: no key would ever come
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(std::string(r.environment) + " tune-kpx " + r.arguments);
    const std::string command = std::string(r.environment) + " '" + TUNEKPX_PROGRAM + "' " +
                                r.arguments + " >'" + (scratch / "out").string() + "' 2>'" +
                                (scratch / "err").string() + "' </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), r.status);
    EXPECT_TRUE(FileBytes(scratch / "out").empty());
    std::ifstream err(scratch / "err");
    std::string line, extra;
    EXPECT_TRUE(std::getline(err, line));
    EXPECT_EQ(line.rfind("tune-kpx: ", 0), 0u) << line;
    EXPECT_FALSE(std::getline(err, extra)) << extra;
  }
}

// A terminal the screen cannot be shown on, named by TERM in a real
// terminal: one line naming TERM and why, status 1, and nothing drawn (not
// even the switch to the alternate screen a terminal description without
// cursor addressing may still have).
TEST(TuneKpxInATerminal, ATerminalThatCannotShowTheScreenIsRefusedWithNothingDrawn) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const test_support::ScratchFolder folder("tunekpx-terminfo");
  const fs::path& terminfo = folder.path();
  std::ofstream(terminfo / "nocup.src") << "nocup|tmux-256color without cursor addressing,\n"
                                        << "\tcup@, use=tmux-256color,\n";
  ASSERT_EQ(std::system(("tic -x -o '" + terminfo.string() + "' '" +
                         (terminfo / "nocup.src").string() + "' 2>/dev/null")
                            .c_str()),
            0);
  struct Refused {
    std::string terminal;
    std::string message;
  };
  const Refused cases[] = {
      {"TERM=dumb",
       "tune-kpx: TERM=dumb cannot move its cursor, and a full-screen editor needs that"},
      {"TERMINFO='" + terminfo.string() + "' TERM=nocup",
       "tune-kpx: TERM=nocup cannot move its cursor, and a full-screen editor needs that"},
      {"TERM=no-such-terminal", "tune-kpx: unknown terminal type 'no-such-terminal'"},
      {"TERM=", "tune-kpx: TERM is not set"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.terminal);
    TerminalSession session;
    ASSERT_TRUE(session.Start(Launch{.terminal = c.terminal}));
    std::string status;
    ASSERT_TRUE(session.WaitForExit(&status)) << session.Screen();
    EXPECT_EQ(status, "1");
    std::vector<std::string> shown;
    for (const std::string& row : session.Rows()) {
      if (!row.empty()) shown.push_back(row);
    }
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    session.ExpectTerminalRestored();
  }
}

// A save past the file-size limit fails with its errno and says so; the
// program goes on, no temporary file is left, and it ends as usual.
TEST(TuneKpxInATerminal, ASaveOverTheFileSizeLimitIsReportedAndTheProgramGoesOn) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TerminalSession session;
  fs::copy_file(fs::path(KPX_SAMPLES_DIR) / "SHOP.KPX", session.directory() / "SHOP.KPX");
  ASSERT_TRUE(session.Start(Launch{.fileSizeLimit = "1"}));
  ASSERT_TRUE(session.WaitFor("Read a KPX File"));
  session.Type("r");
  ASSERT_TRUE(session.WaitFor("Controller"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Numeric Format Information"));
  session.Type("s");
  ASSERT_TRUE(session.WaitFor("Save KPX file as"));
  session.Type("NEW");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Error [27] writing KPX file"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(session.directory())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"SHOP.KPX", "run.sh", "tune-kpx"}));
  session.Key("Space");
  EXPECT_EQ(session.Quit(), "0");
  session.ExpectTerminalRestored();
}

// Every signal that ends the program leaves the terminal restored, and the
// two it ignores (so that a failed write shows its message) end nothing.
TEST(TuneKpxInATerminal, EverySignalThatEndsTheProgramRestoresTheTerminal) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  std::vector<int> ending = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,       SIGTRAP, SIGABRT,
                             SIGBUS,    SIGFPE,  SIGUSR1,   SIGSEGV,      SIGUSR2, SIGALRM,
                             SIGTERM,   SIGXCPU, SIGVTALRM, SIGPROF,      SIGPOLL, SIGSYS,
                             SIGSTKFLT, SIGPWR,  SIGRTMIN,  SIGRTMIN + 1, SIGRTMAX};
  const std::vector<int> ignored = {SIGXFSZ, SIGPIPE};
  std::vector<int> signals = ending;
  signals.insert(signals.end(), ignored.begin(), ignored.end());
  // One session each, all at once.
  std::vector<std::unique_ptr<TerminalSession>> sessions;
  for (std::size_t i = 0; i < signals.size(); ++i) {
    sessions.push_back(std::make_unique<TerminalSession>());
    ASSERT_TRUE(sessions.back()->Start());
  }
  for (std::size_t i = 0; i < signals.size(); ++i) {
    SCOPED_TRACE(strsignal(signals[i]));
    ASSERT_TRUE(sessions[i]->WaitFor("Read a KPX File"));
    const int pid = sessions[i]->ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, signals[i]), 0);
  }
  for (std::size_t i = 0; i < signals.size(); ++i) {
    SCOPED_TRACE(strsignal(signals[i]));
    const bool survives = i >= ending.size();
    if (survives) {
      ASSERT_TRUE(sessions[i]->WaitFor("Read a KPX File"));
      sessions[i]->Type("q");
    }
    std::string status;
    ASSERT_TRUE(sessions[i]->WaitForExit(&status)) << sessions[i]->Screen();
    EXPECT_EQ(status, std::to_string(survives ? 0 : 128 + signals[i]));
    sessions[i]->ExpectTerminalRestored();
  }
}

// In a terminal too small for the screen, keys are dropped, the message says
// how to leave, and Ctrl+C ends the program by SIGINT with the terminal
// restored.
TEST(TuneKpxInATerminal, ATerminalTooSmallSaysSoAndCtrlCEndsTheProgram) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  for (const Launch& launch : {Launch{.width = 79}, Launch{.height = 23}}) {
    SCOPED_TRACE(testing::Message() << launch.width << " x " << launch.height);
    TerminalSession session;
    ASSERT_TRUE(session.Start(launch));
    ASSERT_TRUE(session.WaitFor("Ctrl+C to quit"));
    EXPECT_NE(session.Screen().find("at least 80 x 24"), std::string::npos);
    session.Type("q");  // dropped: it would act on a screen no one sees
    session.Key("C-c");
    std::string status;
    ASSERT_TRUE(session.WaitForExit(&status)) << session.Screen();
    EXPECT_EQ(status, std::to_string(128 + SIGINT));
    session.ExpectTerminalRestored();
  }
}

// A terminal enlarged to a usable size shows the editor, also when the
// resize signal is lost (here it is blocked): the size is looked at again
// while the screen cannot be shown.
TEST(TuneKpxInATerminal, ATerminalEnlargedShowsTheEditorWithoutTheResizeSignal) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TerminalSession session;
  ASSERT_TRUE(session.Start(Launch{.height = 20, .resizeSignalBlocked = true}));
  ASSERT_TRUE(session.WaitFor("Ctrl+C to quit"));
  session.Tmux("resize-window -t T -x 80 -y 24");
  ASSERT_TRUE(session.WaitFor("Read a KPX File"));
  EXPECT_EQ(session.Rows()[22], " Read  Change  Save  Quit");
  EXPECT_EQ(session.Quit(), "0");
}

}  // namespace
}  // namespace kpx
