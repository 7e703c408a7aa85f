// TuneKPX's command line: "TuneKPX [FILE]", --help, --version.  With no
// argument the program starts with an empty window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tunekpx {

// The status of a command line the program cannot use.
inline constexpr int kMisuseStatus = 2;

// True when the command line asks for --help or --version (before any
// "--"): those must work where there is no display, so the program answers
// them on a QCoreApplication instead of opening a window system connection.
bool AsksOnlyForText(int argc, const char* const* argv);

// Reads the application's arguments (QCoreApplication::arguments(), the
// program name first).  --help and --version print their text and end the
// program with status 0, as Qt programs do; an unknown option or a second
// FILE prints one line on stderr and ends it with kMisuseStatus.  Returns
// FILE when one is given.
std::optional<QString> ParseCommandLine(const QStringList& arguments);

}  // namespace tunekpx
