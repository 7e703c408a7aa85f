// kpx: shows, compares, queries and scripts KPX controller records from the
// shell.  The commands are in command.h.
#include <iostream>
#include <string>
#include <vector>

#include "kpx/command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0), argv + argc);
  kpx::tool::Streams streams{std::cin, std::cout, std::cerr};
  const int status = kpx::tool::RunKpx(arguments, streams);
  std::cout.flush();
  return std::cout ? status : kpx::tool::kTrouble;
}
