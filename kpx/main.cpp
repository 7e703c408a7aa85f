// kpx: shows, compares, queries and scripts KPX controller records from the
// shell.  The commands are in command.h.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/standard_output.h"
#include "kpx/command.h"
#include "kpx/standard_input.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0), argv + argc);
  kpx::tool::DescriptorInput input(STDIN_FILENO);
  std::istream in(&input);
  kpx::tool::Streams streams{in, std::cout, std::cerr};
  const int status = kpx::tool::RunKpx(arguments, streams);
  return kpx::StandardOutputWritten("kpx", !std::cout) ? status : kpx::kOutputFailedStatus;
}
