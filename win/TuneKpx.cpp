// TuneKPX: the desktop editor of the controller record.  Start-up order:
// the title and version, the command line (answered with no window system
// at all for --help, --version and misuse), the application, the main
// window, then the message loop with the file given on the command line
// opened first; closing the main window ends the program.  The window
// builds its About box when it is first shown.  The dialogs object outlives
// the window, whose children are every dialog.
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
  QCoreApplication::setApplicationName(kpx::desktop::kApplicationTitle);
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kpx::kVersionText));
}

}  // namespace

int main(int argc, char** argv) {
  SetProgramIdentity();
  kpx::desktop::AnswerBeforeWindowSystem(argc, argv);  // ends the program but for a window to start
  QApplication application(argc, argv);
  // The desktop entry the window belongs to, and its icon.
  QApplication::setDesktopFileName(QStringLiteral("tunekpx"));
  QApplication::setWindowIcon(kpx::desktop::ProgramIcon());
  const std::optional<QString> file = kpx::desktop::ParseCommandLine(QApplication::arguments());

  kpx::desktop::QtOperatorDialogs dialogs;
  kpx::desktop::TTuneKpxForm mainForm(dialogs);
  dialogs.SetOwner(&mainForm);

  kpx::desktop::ShowMainWindow(mainForm, file);
  return application.exec();
}
