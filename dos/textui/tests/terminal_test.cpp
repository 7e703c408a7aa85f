// The ncurses console for real: the probe program runs inside a private tmux
// server, gets keys and mouse bytes through send-keys, and its screen is read
// back with capture-pane.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dos/textui/cp437.h"

namespace kpx::textui {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string Run(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    pclose(pipe);
  }
  return output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One tmux server of our own, with one session running the probe under a
// shell that records the terminal modes once the probe has ended.  The
// shell is sh: bash would repair the modes after a probe killed by a signal
// and hide a restore that never happened.
class ProbeSession {
 public:
  ProbeSession(const std::string& term, const std::string& lang, int width, int height) {
    static int sessions = 0;
    socket_ = "kpx-textui-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    dir_ = fs::temp_directory_path() / socket_;
    fs::create_directories(dir_);
    const std::string script = "env -u LC_ALL -u LC_CTYPE TERM=" + term + " LANG=" + lang + " " +
                               Quote(KPX_TERMINAL_PROBE) + " " + Quote(Report()) +
                               "; echo status $? > " + Quote(Path("status")) + "; stty -a > " +
                               Quote(Path("stty")) + "; sleep 60";
    Tmux("-f /dev/null new-session -d -s probe -x " + std::to_string(width) + " -y " +
         std::to_string(height) + " " + Quote("sh -c " + Quote(script)));
    socketPath_ = Display("#{socket_path}");
  }
  ~ProbeSession() {
    Tmux("kill-server");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    // The server leaves its socket behind when it is killed.
    if (!socketPath_.empty()) fs::remove(socketPath_, ignored);
  }

  std::string Tmux(const std::string& arguments) const {
    return Run("tmux -L " + socket_ + " " + arguments);
  }
  void Keys(const std::string& keys) const { Tmux("send-keys -t probe " + keys); }
  // Mouse bytes of an X10 report: press and release of a button over a
  // 0-based cell.
  void Click(int button, int x, int y) const {
    char bytes[80];
    std::snprintf(bytes, sizeof bytes, "-H 1b 5b 4d %x %x %x 1b 5b 4d 23 %x %x", 32 + button,
                  33 + x, 33 + y, 33 + x, 33 + y);
    Keys(bytes);
  }
  enum class Capture { Text, WithAttributes };
  std::vector<std::string> Screen(Capture capture = Capture::Text) const {
    const bool attributes = capture == Capture::WithAttributes;
    return Lines(Tmux(std::string("capture-pane -p -N -t probe") + (attributes ? " -e" : "")));
  }
  std::string Display(const std::string& format) const {
    std::string text = Tmux("display -p -t probe " + Quote(format));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Report() const { return Path("report"); }
  std::vector<std::string> ReportLines() const { return Lines(File("report")); }
  std::string File(const std::string& name) const {
    std::ifstream in(Path(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int ProbePid() const {
    for (const std::string& line : ReportLines()) {
      if (line.rfind("pid ", 0) == 0) return std::stoi(line.substr(4));
    }
    return 0;
  }

  // Polls until the condition holds; false after a few seconds.
  template <typename Condition>
  bool WaitFor(Condition condition) const {
    for (int i = 0; i < 500; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool WaitForReport(const std::string& line) const {
    return WaitFor([&] {
      for (const std::string& l : ReportLines()) {
        if (l == line) return true;
      }
      return false;
    });
  }
  bool WaitForEnd() const {
    return WaitFor([&] { return !File("stty").empty(); });
  }

 private:
  std::string socket_;
  std::string socketPath_;
  fs::path dir_;
};

bool HaveTmux() {
  return !Run("command -v tmux").empty();
}

// The glyphs of one row of the probe's code page table.
std::string GlyphRow(int first) {
  std::string glyphs;
  for (int byte = first; byte < first + 32; ++byte) glyphs += Cp437ToUtf8(byte);
  return glyphs;
}

TEST(TerminalTest, DrawsGlyphsColoursReverseBarAndCursor) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ProbeSession session("tmux-256color", "C.UTF-8", 80, 25);
  ASSERT_TRUE(session.WaitForReport("ready"));
  ASSERT_TRUE(session.WaitFor([&] { return session.Display("#{cursor_y}") == "19"; }));

  const std::vector<std::string> screen = session.Screen();
  ASSERT_GE(screen.size(), 25u);
  EXPECT_EQ(screen[0].rfind("┌───", 0), 0u);
  EXPECT_NE(screen[0].find(" Probe "), std::string::npos);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(screen[1 + row].find("│ " + GlyphRow(row * 32)), 0u) << "glyph row " << row;
  }
  EXPECT_NE(screen[8].find("√ⁿ²■"), std::string::npos);
  EXPECT_NE(screen[1].find("☼"), std::string::npos);
  EXPECT_EQ(session.Display("#{cursor_x},#{cursor_y} #{cursor_flag} #{alternate_on}"), "9,19 1 1");

  const std::vector<std::string> colours = session.Screen(ProbeSession::Capture::WithAttributes);
  EXPECT_NE(colours[10].find("\033[30m\033[47m Reverse \033[37m\033[40m"), std::string::npos);
  // Row 2 is background 1 (blue): black A, bright white P.
  EXPECT_NE(colours[2].find("\033[30m\033[44mA\033[34mB"), std::string::npos);
  EXPECT_NE(colours[2].find("\033[97mP"), std::string::npos);
  EXPECT_NE(colours[8].find("\033[47mA"), std::string::npos);  // background 7
  session.Keys("Q");
  ASSERT_TRUE(session.WaitForEnd());
}

TEST(TerminalTest, KeysAndClicksArriveAsPcKeyCodes) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ProbeSession session("tmux-256color", "C.UTF-8", 80, 25);
  ASSERT_TRUE(session.WaitForReport("ready"));
  struct Case {
    const char* keys;
    const char* reported;
  };
  const Case cases[] = {
      {"F1", "key 0x3B00"},     {"Home", "key 0x4700"},   {"Up", "key 0x4800"},
      {"PPage", "key 0x4900"},  {"Left", "key 0x4B00"},   {"Right", "key 0x4D00"},
      {"End", "key 0x4F00"},    {"Down", "key 0x5000"},   {"NPage", "key 0x5100"},
      {"IC", "key 0x5200"},     {"DC", "key 0x5300"},     {"C-Right", "key 0x7400"},
      {"BSpace", "key 0x0008"}, {"Enter", "key 0x000D"},  {"Escape", "key 0x001B"},
      {"a", "key 0x0061"},      {"-l 'é'", "key 0x0082"}, {"Tab", "key 0x0009"},
  };
  std::vector<std::string> expected = {"mouse 3", "pid " + std::to_string(session.ProbePid()),
                                       "ready"};
  for (const Case& c : cases) {
    session.Keys(c.keys);
    expected.push_back(c.reported);
    // One at a time, so that Esc is never read as the start of a sequence.
    ASSERT_TRUE(session.WaitFor([&] { return session.ReportLines().size() == expected.size(); }))
        << c.keys;
  }
  session.Click(0, 99 / 8, 49 / 8);  // left over the cell of pixel (99, 49)
  expected.insert(expected.end(), {"key 0x000D", "click 7 13"});
  ASSERT_TRUE(session.WaitFor([&] { return session.ReportLines().size() == expected.size(); }));
  session.Click(1, 3, 3);  // middle
  expected.push_back("key 0x4B00");
  ASSERT_TRUE(session.WaitFor([&] { return session.ReportLines().size() == expected.size(); }));
  session.Click(2, 79, 24);  // right, in the last cell
  expected.push_back("key 0x4D00");
  ASSERT_TRUE(session.WaitFor([&] { return session.ReportLines().size() == expected.size(); }));
  EXPECT_EQ(session.ReportLines(), expected);

  // Delay waits its ticks at 18.2 a second: 0.25 s is 5 ticks, 274.7 ms.
  session.Keys("D");
  ASSERT_TRUE(session.WaitFor([&] { return session.ReportLines().size() == expected.size() + 2; }));
  const std::string delay = session.ReportLines().back();
  ASSERT_EQ(delay.rfind("delay ", 0), 0u);
  EXPECT_GE(std::stoi(delay.substr(6)), 274);

  session.Keys("Q");
  ASSERT_TRUE(session.WaitForEnd());
  EXPECT_EQ(session.ReportLines().back(), "closed");
}

TEST(TerminalTest, ASmallTerminalGetsAMessageAndTheProgramWaitsForAResize) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ProbeSession session("tmux-256color", "C.UTF-8", 60, 20);
  ASSERT_TRUE(session.WaitForReport("ready"));
  ASSERT_TRUE(session.WaitFor([&] {
    const std::vector<std::string> screen = session.Screen();
    return !screen.empty() && screen[0].find("at least 80 x 24") != std::string::npos;
  }));
  // Broken between words to the width, so that the way out shows.
  EXPECT_EQ(session.Screen()[1].rfind("enlarge it, or press Ctrl+C to quit.", 0), 0u);
  EXPECT_EQ(session.Screen()[2].find_first_not_of(' '), std::string::npos);
  session.Keys("x");  // not for the program while it cannot be seen

  // 80 x 24 is large enough: the screen shows without its row 24, and a
  // click on the terminal's last row lands on the message line, row 25.
  session.Tmux("resize-window -t probe -x 80 -y 24");
  ASSERT_TRUE(
      session.WaitFor([&] { return session.Screen()[0].find(" Probe ") != std::string::npos; }));
  EXPECT_EQ(session.Screen()[10].find("│  Reverse "), 0u);
  session.Keys("y");
  ASSERT_TRUE(session.WaitForReport("key 0x0079"));
  const std::vector<std::string> report = session.ReportLines();
  EXPECT_EQ(std::vector<std::string>(report.end() - 2, report.end()),
            (std::vector<std::string>{"ready", "key 0x0079"}));
  session.Click(0, 6, 23);
  ASSERT_TRUE(session.WaitForReport("click 25 7"));
  session.Click(0, 6, 22);
  ASSERT_TRUE(session.WaitForReport("click 23 7"));
  session.Keys("Q");
  ASSERT_TRUE(session.WaitForEnd());
}

TEST(TerminalTest, EightColoursAndAPlainLocaleFallBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ProbeSession session("screen", "C", 80, 25);
  ASSERT_TRUE(session.WaitForReport("ready"));
  ASSERT_TRUE(session.WaitFor([&] { return session.Display("#{cursor_y}") == "19"; }));
  const std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[0].rfind("+------", 0), 0u);
  EXPECT_EQ(screen[1].rfind("|  ", 0), 0u);
  EXPECT_EQ(screen[9].rfind("|=====", 0), 0u);
  for (const std::string& line : screen) {
    for (const char c : line) EXPECT_TRUE(c >= 32 && c < 127) << line;
  }
  // Bright foregrounds are bold on an 8-colour terminal.
  const std::vector<std::string> colours = session.Screen(ProbeSession::Capture::WithAttributes);
  EXPECT_NE(colours[2].find("\033[1m"), std::string::npos);
  EXPECT_NE(colours[2].find("44m"), std::string::npos);
  session.Keys("Q");
  ASSERT_TRUE(session.WaitForEnd());
}

// Every way out leaves the terminal as it was: echo and canonical input
// back, the cursor shown, the normal screen.
TEST(TerminalTest, TheTerminalIsRestoredOnEveryWayOut) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* name;
    const char* keys;  // sent to the probe; empty: a signal instead
    int signal;
  };
  const Case cases[] = {
      {"normal exit", "Q", 0},  {"SIGINT", "", SIGINT},   {"SIGTERM", "", SIGTERM},
      {"SIGHUP", "", SIGHUP},   {"SIGQUIT", "", SIGQUIT}, {"uncaught exception", "T", 0},
      {"fatal signal", "S", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeSession session("tmux-256color", "C.UTF-8", 80, 25);
    ASSERT_TRUE(session.WaitForReport("ready"));
    ASSERT_EQ(session.Display("#{alternate_on}"), "1");
    if (c.signal != 0) {
      ASSERT_EQ(kill(session.ProbePid(), c.signal), 0);
    } else {
      session.Keys(c.keys);
    }
    ASSERT_TRUE(session.WaitForEnd());
    const std::string modes = session.File("stty");
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" icanon "), std::string::npos) << modes;
    EXPECT_NE(modes.find(" icrnl "), std::string::npos) << modes;
    EXPECT_EQ(session.Display("#{alternate_on} #{cursor_flag}"), "0 1");
  }
}

}  // namespace
}  // namespace kpx::textui
