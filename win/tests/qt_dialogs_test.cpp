// The program's own dialogs: the main window owns every dialog it shows, so
// closing the window after any dialog deletes each of them exactly once
// (a second delete aborts under AddressSanitizer and crashes otherwise).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>

#include "mainForm.h"
#include "qt_operator_dialogs.h"

namespace tunekpx {
namespace {

// Answers the next modal dialog with Esc, as the operator cancelling it.
void CancelNextModal() {
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget())
      if (auto* dialog = qobject_cast<QDialog*>(modal)) return dialog->reject();
    CancelNextModal();
  });
}

TEST(QtDialogOwnership, TheWindowDeletesItsDialogsOnce) {
  QtOperatorDialogs dialogs;
  auto window = std::make_unique<TTuneKpxForm>(dialogs);
  dialogs.SetOwner(window.get());
  for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::Open}) {
    CancelNextModal();
    EXPECT_FALSE(dialogs.ChooseFile({kind, "KPX files (*.kpx)|*.KPX", "KPX", 0}));
  }
  CancelNextModal();
  EXPECT_EQ(dialogs.ShowMessage({MessageIcon::Warning, "Warning", "?", MessageButtons::YesNoCancel}),
            MessageAnswer::Cancel);
  window.reset();  // the dialogs object outlives the window, as in the program
}

}  // namespace
}  // namespace tunekpx
