// Ends as its argument says, with tune-kpx's handler for an uncaught
// exception linked in as in tune-kpx: "standard" throws a standard
// exception, "other" an int, "terminate" calls std::terminate.
#include <exception>
#include <stdexcept>
#include <string_view>

int main(int argc, char** argv) {
  const std::string_view how = argc > 1 ? argv[1] : "";
  if (how == "standard") throw std::runtime_error("probe failure");
  if (how == "other") throw 42;
  if (how == "terminate") std::terminate();
  return 0;
}
