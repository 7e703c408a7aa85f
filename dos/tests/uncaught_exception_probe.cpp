// Ends as its argument says, with tune-kpx's handler for an uncaught
// exception installed as tune-kpx installs it: "standard" throws a standard
// exception, "other" an int, "terminate" calls std::terminate.
#include <exception>
#include <stdexcept>
#include <string_view>

#include "dos/uncaught_exception.h"

int main(int argc, char** argv) {
  kpx::terminal::InstallUncaughtExceptionHandler();
  const std::string_view how = argc > 1 ? argv[1] : "";
  if (how == "standard") throw std::runtime_error("probe failure");
  if (how == "other") throw 42;
  if (how == "terminate") std::terminate();
  return 0;
}
