// TuneKPX: the desktop editor of the controller record.  Start-up order:
// the application with its title and version (no window system at all for
// --help and --version), the command line, the main window, then the
// message loop with the file given on the command line opened first;
// closing the main window ends the program.  The window builds its About
// box when it is first shown.  The dialogs object outlives the window,
// whose children are every dialog.
#include <QApplication>

#include "kpx_version.h"
#include "win/command_line.h"
#include "win/mainForm.h"
#include "win/messages.h"
#include "win/program_icon.h"
#include "win/qt_operator_dialogs.h"

namespace {

// The name and version that --version and the About box show.
void SetProgramIdentity() {
  QCoreApplication::setApplicationName(tunekpx::kApplicationTitle);
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kpx::kVersionText));
}

}  // namespace

int main(int argc, char** argv) {
  if (tunekpx::AsksOnlyForText(argc, argv)) {
    QCoreApplication textOnly(argc, argv);
    SetProgramIdentity();
    tunekpx::ParseCommandLine(QCoreApplication::arguments());  // prints its text and exits
    return 0;
  }
  QApplication application(argc, argv);
  SetProgramIdentity();
  // The desktop entry the window belongs to, and its icon.
  QApplication::setDesktopFileName(QStringLiteral("tunekpx"));
  QApplication::setWindowIcon(tunekpx::ProgramIcon());
  const std::optional<QString> file = tunekpx::ParseCommandLine(QApplication::arguments());

  tunekpx::QtOperatorDialogs dialogs;
  tunekpx::TTuneKpxForm mainForm(dialogs);
  dialogs.SetOwner(&mainForm);

  tunekpx::ShowMainWindow(mainForm, file);
  return application.exec();
}
