// The program's own dialogs: each is deleted exactly once, when it closes,
// so closing the window after any dialog deletes nothing twice (a second
// delete aborts under AddressSanitizer and crashes otherwise), and the next
// file dialog of a kind starts where the operator left the last one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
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
