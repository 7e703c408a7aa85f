/*
 * Replaces the terminate handler with one that reports on stderr and aborts.
 */
#include "dos/uncaught_exception.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace kpx::terminal {
namespace {

[[noreturn]] void SayWhatEndedTheProgram() {
  // The pointer is null when std::terminate was called with no exception in flight. Rethrowing is
  // how the handler gets at the message.
  if (const std::exception_ptr uncaught = std::current_exception()) {
    try {
      std::rethrow_exception(uncaught);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tune-kpx: ended by an uncaught exception: %s\n", e.what());
    } catch (...) {
      std::fputs("tune-kpx: ended by an uncaught exception\n", stderr);
    }
  } else {
    std::fputs("tune-kpx: ended by std::terminate\n", stderr);
  }
  std::abort();
}

}  // namespace

void InstallUncaughtExceptionHandler() {
  std::set_terminate(SayWhatEndedTheProgram);
}

}  // namespace kpx::terminal
