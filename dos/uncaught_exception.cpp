// What an uncaught exception ends tune-kpx with.  The program carries its
// C++ runtime inside, and the runtime's own verbose handler would bring its
// symbol demangler along (a sixth of the program, mapped at every start)
// only to name the exception's type.  This one, linked in its place, says
// what the exception said and aborts.  The console's handler restores the
// terminal first and then calls this one.
#include <cstdio>
#include <cstdlib>
#include <exception>

void __gnu_cxx::__verbose_terminate_handler() {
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
