/*
 * Defines the run's shared variables, their reset, and the path rule built on DataDirectory.
 */
#include "dos/program_state.h"

#include <cstring>

namespace kpx::terminal {

ControllerRecord RecordBuffer;
std::string PathBuffer;
NameBuffer CurrentName{};
NameBuffer WorkingName{};
std::string DataDirectory;
bool RecordLoaded = false;
std::map<std::string, SeenFile> SeenFiles;

void ResetProgramState() {
  RecordBuffer = ControllerRecord{};
  PathBuffer.clear();
  std::memset(CurrentName, 0, sizeof CurrentName);
  std::memset(WorkingName, 0, sizeof WorkingName);
  DataDirectory.clear();
  RecordLoaded = false;
  SeenFiles.clear();
}

std::string RecordFilePath(const char* name) {
  // No separator is added, so a non-empty DataDirectory must end in its own: "data/" and "SHOP"
  // give "data/SHOP.KPX".
  return DataDirectory + name + ".KPX";
}

}  // namespace kpx::terminal
