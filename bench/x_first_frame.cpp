/*
 * Runs a private Xvfb server and times how long a spawned program takes to cause its first damage
 * report there. The constructor starts the server, learns its display number through a pipe,
 * connects and subscribes to window creation on the root; a step that fails sets problem_ and
 * returns, and the destructor releases what exists by then. A measurement drains old events,
 * spawns the program, then polls the connection and attaches a damage object to each reported
 * window until one of them reports drawing. Measurements share one connection and its event queue,
 * so they must run one after another.
 */
#include "bench/x_first_frame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>

extern char** environ;

namespace kpx::bench {

struct XFirstFrame::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t root = 0;
  std::uint8_t damageEvent = 0;  // the first event code of the extension
};

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to `ms` for the X connection to have something to read.
bool Readable(xcb_connection_t* xcb, int ms) {
  pollfd fd{xcb_get_file_descriptor(xcb), POLLIN, 0};
  return ::poll(&fd, 1, ms) > 0;
}

// SIGKILL cannot be caught, so the blocking waitpid that follows ends and reaps the process;
// without it each measurement would leave a zombie.
void End(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace

XFirstFrame::XFirstFrame() {
  int fds[2];
  if (::pipe(fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  // The child inherits the write end under the same number, since pipe() sets no close-on-exec
  // flag, so the number can be passed as text.
  const std::string displayFd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",      "-displayfd", displayFd.c_str(), "-screen", "0", "1024x768x24",
                        "-nolisten", "tcp",        "-noreset",        nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned =
      posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  // The parent's write end is closed next. While it stayed open, a server that died before writing
  // would never cause end of file, and the poll below would wait its full ten seconds.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    // A failed spawn leaves the pid unspecified; -1 keeps the destructor from signalling a process
    // that is not ours.
    server_ = -1;
    problem_ = "Xvfb is not installed";
    return;
  }
  // Xvfb writes its display number once it listens.
  char number[16] = {};
  pollfd ready{fds[0], POLLIN, 0};
  const ssize_t length = ::poll(&ready, 1, 10000) > 0 ? ::read(fds[0], number, 15) : -1;
  ::close(fds[0]);
  if (length <= 0) {
    problem_ = "Xvfb did not start";
    return;
  }
  // atoi stops at the line feed after the number, so "7\n" gives ":7". The read takes at most 15
  // of the 16 zeroed bytes, which keeps the text terminated.
  display_ = ":" + std::to_string(std::atoi(number));

  auto* c = new Connection;
  connection_ = c;
  int screenNumber = 0;
  c->xcb = xcb_connect(display_.c_str(), &screenNumber);
  // xcb_connect returns an object even on failure, so the error has to be asked for; the
  // destructor disconnects that object too.
  if (xcb_connection_has_error(c->xcb)) {
    problem_ = "cannot connect to Xvfb";
    return;
  }
  // The reply belongs to xcb's cache and must not be freed.
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c->xcb, &xcb_damage_id);
  if (!damage || !damage->present) {
    problem_ = "the X server has no DAMAGE extension";
    return;
  }
  c->damageEvent = damage->first_event;
  // The server refuses the other DAMAGE requests until a version has been agreed. Waiting for the
  // reply completes that; its content is not used.
  free(xcb_damage_query_version_reply(
      c->xcb, xcb_damage_query_version(c->xcb, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c->xcb));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  c->root = screens.data->root;
  // Every window a client makes on the root is reported as it is made.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c->xcb, c->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c->xcb);
}

XFirstFrame::~XFirstFrame() {
  if (connection_) {
    if (connection_->xcb) xcb_disconnect(connection_->xcb);
    delete connection_;
  }
  // The test also matters for -1, because kill(-1) would signal every process this user may
  // signal.
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    int status = 0;
    ::waitpid(server_, &status, 0);
  }
}

std::optional<double> XFirstFrame::MillisecondsToFirstFrame(
    const std::vector<std::string>& command, const std::vector<std::string>& environment) {
  if (!Usable()) return std::nullopt;
  xcb_connection_t* xcb = connection_->xcb;
  // Whatever the last program left behind is not this one's.
  while (xcb_generic_event_t* stale = xcb_poll_for_event(xcb)) free(stale);

  std::vector<std::string> variables{"DISPLAY=" + display_};
  variables.insert(variables.end(), environment.begin(), environment.end());
  // An inherited variable is added only when no entry already has its name. For "PATH=/bin" five
  // characters are compared, "PATH=", so an entry "PATHEXT=x" does not count as a replacement.
  for (char** e = environ; *e; ++e) {
    const std::string_view name(*e, std::strcspn(*e, "="));
    bool replaced = false;
    for (const std::string& v : variables)
      replaced |= v.compare(0, name.size() + 1, std::string(name) + "=") == 0;
    if (!replaced) variables.emplace_back(*e);
  }
  // These point into the strings of variables and command, so they are filled only once variables
  // has stopped growing; a reallocation would leave them dangling.
  std::vector<char*> envp, argv;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Read before the spawn, so that process creation and exec count towards the result.
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;

  // A damage object on each window the program makes on the root, before it
  // can draw there: it is made before it is mapped and drawn only once
  // exposed.
  std::set<xcb_damage_damage_t> watching;
  std::optional<double> ms;
  while (!ms) {
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Checked on every pass, so a steady stream of events cannot outlast the limit.
    if (waited > 10000) break;
    xcb_generic_event_t* event = xcb_poll_for_event(xcb);
    if (!event) {
      int status = 0;
      // Asked only when the queue is empty, so events already received are handled before an exit
      // ends the wait. The pid is reaped here and set to -1, or End would signal a number that may
      // belong to another process.
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        break;
      }
      if (xcb_connection_has_error(xcb)) break;
      // Wakes at once for an event, and otherwise after 10 ms to look again at the time limit and
      // the child.
      Readable(xcb, 10);
      continue;
    }
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      const xcb_damage_damage_t damage = xcb_generate_id(xcb);
      xcb_damage_create(xcb, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      // Requests are buffered and polling for events does not send them; without the flush the
      // server could miss the first drawing.
      xcb_flush(xcb);
      watching.insert(damage);
    } else if (type == connection_->damageEvent + XCB_DAMAGE_NOTIFY) {
      const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      // A late notice from an earlier measurement's damage object is not in the set and is passed
      // over.
      if (watching.count(damaged->damage))
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // Errors (a window gone before its damage object was made) are ignored.
    free(event);
  }
  for (xcb_damage_damage_t damage : watching) xcb_damage_destroy(xcb, damage);
  xcb_flush(xcb);
  if (pid > 0) End(pid);
  return ms;
}

}  // namespace kpx::bench
