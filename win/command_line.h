// TuneKPX's command line: "TuneKPX [FILE]", --help, --version.  With no
// argument the program starts with an empty window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kpx::desktop {

// The status of a command line the program cannot use.
inline constexpr int kMisuseStatus = 2;

// Reads the command line before any window system is opened, so that what
// needs no window is answered where there is no display too: --help and
// --version print their text and end the program with status 0; an unknown
// option or a second FILE prints one line on stderr, naming the option as
// it was typed, and ends it with kMisuseStatus.  Qt's own options
// (-platform, -display, -style and the others QApplication takes out of the
// command line) are let through.  Returns when the window should start.
void AnswerBeforeWindowSystem(int argc, char** argv);

// Reads the application's arguments once QApplication has taken out its
// own (QCoreApplication::arguments(), the program name first), with the
// rules above; what is left of Qt's options is unknown here, as it is to Qt
// on this platform.  Returns FILE when one is given.
std::optional<QString> ParseCommandLine(const QStringList& arguments);

}  // namespace kpx::desktop
