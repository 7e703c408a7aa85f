// The program's own dialogs: each is deleted exactly once, when it closes,
// so closing the window after any dialog deletes nothing twice (a second
// delete aborts under AddressSanitizer and crashes otherwise), and the next
// file dialog of a kind starts where the operator left the last one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "win/mainForm.h"
#include "win/qt_operator_dialogs.h"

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

// Hands the next modal file dialog to `answer` once it is shown.
void AnswerNextFileDialog(std::function<void(QFileDialog&)> answer) {
  QTimer::singleShot(0, [answer] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      return answer(*dialog);
    AnswerNextFileDialog(answer);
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
  EXPECT_EQ(
      dialogs.ShowMessage({MessageIcon::Warning, "Warning", "?", MessageButtons::YesNoCancel}),
      MessageAnswer::Cancel);
  window.reset();  // the dialogs object outlives the window, as in the program
}

TEST(QtFileDialogs, TheNextDialogOfAKindStartsInTheFolderAndNameLastChosen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("SHOP.KPX");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  QtOperatorDialogs dialogs;
  auto window = std::make_unique<TTuneKpxForm>(dialogs);
  dialogs.SetOwner(window.get());
  const FileDialogRequest open{FileDialogKind::Open, "KPX files (*.kpx)|*.KPX", "KPX", 0};
  AnswerNextFileDialog([&](QFileDialog& dialog) {
    dialog.setDirectory(folder.path());
    dialog.selectFile("SHOP.KPX");
    static_cast<QDialog&>(dialog).accept();  // as Return in the dialog does
  });
  EXPECT_EQ(dialogs.ChooseFile(open), path);

  QString shownFolder, shownName;
  AnswerNextFileDialog([&](QFileDialog& dialog) {
    shownFolder = dialog.directory().absolutePath();
    shownName = dialog.selectedFiles().value(0);
    dialog.reject();
  });
  EXPECT_FALSE(dialogs.ChooseFile(open));
  EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
  EXPECT_EQ(shownName, path);
}

}  // namespace
}  // namespace tunekpx
