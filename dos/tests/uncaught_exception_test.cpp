// tune-kpx's handler for an uncaught exception, installed in place of the
// C++ runtime's own: it says what ended the program and aborts.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

struct Ending {
  std::string standardError;
  // Raw wait status, to be read with the W* macros; the initial 0 reads as a normal exit, so a
  // probe that never started fails the signal check.
  int status = 0;
};

Ending RunProbe(const char* how) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  char* argv[] = {const_cast<char*>(UNCAUGHT_EXCEPTION_PROBE), const_cast<char*>(how), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before the loop below, or read would never see end of file once
  // the probe has died.
  close(pipeFds[1]);
  Ending ending;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    ending.standardError.append(buffer, n);
  close(pipeFds[0]);
  // Waiting only after the pipe is drained keeps a probe with much output from blocking on a full
  // pipe while the parent waits for it.
  if (spawned == 0) waitpid(pid, &ending.status, 0);
  return ending;
}

TEST(UncaughtException, SaysWhatEndedTheProgramAndAborts) {
  struct Case {
    const char* how;
    const char* message;
  };
  const Case cases[] = {
      {"standard", "tune-kpx: ended by an uncaught exception: probe failure\n"},
      {"other", "tune-kpx: ended by an uncaught exception\n"},
      {"terminate", "tune-kpx: ended by std::terminate\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const Ending ending = RunProbe(c.how);
    EXPECT_EQ(ending.standardError, c.message);
    // WTERMSIG has meaning only for a child ended by a signal, so a failure here leaves the test,
    // skipping the remaining cases.
    ASSERT_TRUE(WIFSIGNALED(ending.status));
    EXPECT_EQ(WTERMSIG(ending.status), SIGABRT);
  }
}

}  // namespace
