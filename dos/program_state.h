// The program's state, one instance each for the whole run.  The record
// form's descriptors point straight into RecordBuffer and CurrentName.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "record/kpx_dcl.h"
#include "record/record_save.h"

namespace kpx::terminal {

// A record file's base name: at most this many characters (names that are
// longer are not listed, so none is ever cut).
inline constexpr std::size_t kNameLength = 19;
using NameBuffer = char[kNameLength + 1];

// All zero until the first read; filled by Read, edited in place by Change,
// written whole by Save.
extern ControllerRecord RecordBuffer;

// Full path of the file being opened or created.
extern std::string PathBuffer;
// Base name of the file last chosen for reading; page 1 shows it.
extern NameBuffer CurrentName;
// The name being picked or typed.
extern NameBuffer WorkingName;
// Prefix of every record file's path ("" for the current directory), sized
// for this platform's paths rather than cut.
extern std::string DataDirectory;
// Set by the first successful read, never cleared.
extern bool RecordLoaded;

// What a record file held when this run last read it or saved it, by path:
// a Save over it first compares the file with that, so a change another
// program made since is not written over without a question.
struct SeenFile {
  RecordFileImage image;
  bool saved = false;  // the image is of our own save, not of a read
};
extern std::map<std::string, SeenFile> SeenFiles;

// The state as the program starts: zero record, empty names and directory.
void ResetProgramState();

// DataDirectory + name + ".KPX".
std::string RecordFilePath(const char* name);

}  // namespace kpx::terminal
