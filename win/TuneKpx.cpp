// TuneKPX: the desktop editor of the controller record.  Start-up order:
// the application with its title and version, the command line, the main
// window, the About box (hidden), then the message loop with the file given
// on the command line opened first; closing the main window ends the
// program.  The dialogs object outlives the window, whose children are every
// dialog.
#include <QApplication>

#include "about.h"
#include "command_line.h"
#include "kpx_version.h"
#include "mainForm.h"
#include "messages.h"
#include "qt_operator_dialogs.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(tunekpx::kApplicationTitle);
  QApplication::setApplicationVersion(QString::fromLatin1(kpx::kVersionText));
  const std::optional<QString> file = tunekpx::ParseCommandLine(QApplication::arguments());

  tunekpx::QtOperatorDialogs dialogs;
  tunekpx::TTuneKpxForm mainForm(dialogs);
  dialogs.SetOwner(&mainForm);
  // The window owns the About box, as it owns the file dialogs.
  mainForm.SetAboutForm(new tunekpx::TAboutForm(&mainForm));

  tunekpx::ShowMainWindow(mainForm, file);
  return application.exec();
}
