// The program's own dialogs: each is deleted exactly once, when it closes,
// so closing the window after any dialog deletes nothing twice (a second
// delete aborts under AddressSanitizer and crashes otherwise), and a file
// dialog starts in the folder asked for, with the name last chosen in a
// dialog of its kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "win/mainForm.h"
#include "win/qt_operator_dialogs.h"

namespace kpx::desktop {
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
  for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save, FileDialogKind::Compare,
                              FileDialogKind::Open}) {
    CancelNextModal();
    EXPECT_FALSE(dialogs.ChooseFile({kind, "KPX files (*.kpx)|*.KPX", "KPX", 0, {}}));
  }
  CancelNextModal();
  EXPECT_EQ(
      dialogs.ShowMessage({MessageIcon::Warning, "Warning", "?", MessageButtons::YesNoCancel}),
      MessageAnswer::Cancel);
  window.reset();  // the dialogs object outlives the window, as in the program
}

TEST(QtFileDialogs, ADialogStartsInTheFolderAskedForWithTheNameLastChosen) {
  QTemporaryDir folder, other;
  ASSERT_TRUE(folder.isValid() && other.isValid());
  const QString path = folder.filePath("SHOP.KPX");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  QtOperatorDialogs dialogs;
  auto window = std::make_unique<TTuneKpxForm>(dialogs);
  dialogs.SetOwner(window.get());
  const QString filter = "KPX files (*.kpx)|*.KPX";
  QString shownFolder, shownName;
  AnswerNextFileDialog([&](QFileDialog& dialog) {
    shownFolder = dialog.directory().absolutePath();
    dialog.selectFile("SHOP.KPX");
    static_cast<QDialog&>(dialog).accept();  // as Return in the dialog does
  });
  EXPECT_EQ(dialogs.ChooseFile({FileDialogKind::Open, filter, "KPX", 0, folder.path()}), path);
  EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());

  struct Next {
    QString folder;  // asked for
    QString shownFolder;
  };
  for (const Next& next : {Next{folder.path(), QDir(folder.path()).absolutePath()},
                           Next{other.path(), QDir(other.path()).absolutePath()},
                           Next{QString(), QDir::currentPath()}}) {
    AnswerNextFileDialog([&](QFileDialog& dialog) {
      shownFolder = dialog.directory().absolutePath();
      shownName = dialog.selectedFiles().value(0);
      dialog.reject();
    });
    EXPECT_FALSE(dialogs.ChooseFile({FileDialogKind::Open, filter, "KPX", 0, next.folder}));
    EXPECT_EQ(shownFolder, next.shownFolder);
    EXPECT_EQ(QFileInfo(shownName).fileName(), "SHOP.KPX")
        << "in " << next.shownFolder.toStdString();
  }
}

// The print dialog offers no page range, as every job is one page; and
// Print, to a file whose chosen name exists, asks nothing about that name,
// which no job writes (the window asks about the files the jobs write).
TEST(QtPrintDialog, OffersNoPageRangeAndAsksNothingAboutTheChosenFile) {
  QTemporaryDir folder;
  const QString chosen = folder.filePath("pages.pdf");
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(chosen);

  bool offersPageRange = true, printPressed = false;
  QStringList questions;
  QTimer operatorAtTheScreen;
  QObject::connect(&operatorAtTheScreen, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* question = qobject_cast<QMessageBox*>(modal)) {
      questions.push_back(question->text());
      question->reject();
    } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
      if (printPressed) return dialog->reject();  // it stayed after a question
      offersPageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
      // Queued: a question it raises runs a loop of its own, in which this
      // timer must tick again.
      QMetaObject::invokeMethod(
          dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), &QPushButton::click,
          Qt::QueuedConnection);
      printPressed = true;
    }
  });
  operatorAtTheScreen.start(10);

  QtOperatorDialogs dialogs;
  EXPECT_TRUE(dialogs.ChoosePrinter(printer));
  EXPECT_TRUE(printPressed);
  EXPECT_FALSE(offersPageRange);
  EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
  EXPECT_EQ(printer.outputFileName(), chosen);
}

}  // namespace
}  // namespace kpx::desktop
