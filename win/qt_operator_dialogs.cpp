#include "win/qt_operator_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace kpx::desktop {

QString QtNameFilter(QStringView filter) {
  const qsizetype bar = filter.indexOf(u'|');
  if (bar < 0) return filter.toString();
  const QStringView description = filter.first(bar);
  const QStringView pattern = filter.sliced(bar + 1);
  // A description that already names the pattern in brackets is shown as it is.
  if (description.endsWith(u'(' + pattern.toString() + u')', Qt::CaseInsensitive))
    return description.toString();
  return description.toString() + QStringLiteral(" (") + pattern.toString() + u')';
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  const bool open = request.kind != FileDialogKind::Save;
  if (request.kind == FileDialogKind::Compare)
    dialog.setWindowTitle(QStringLiteral("Compare With"));
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QtNameFilter(request.filter));
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setDefaultSuffix(request.defaultExtension);
  dialog.setDirectory(request.folder.isEmpty() ? QDir::currentPath() : request.folder);
  // Qt's dialogs have no read-only check box and can always be resized.
  dialog.setSizeGripEnabled((request.options & kEnableSizing) != 0);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.options & kOverwritePrompt) == 0);
}

std::optional<QString> QtOperatorDialogs::ChooseFile(const FileDialogRequest& request) {
  QString& lastName = request.kind == FileDialogKind::Open   ? lastOpen_
                      : request.kind == FileDialogKind::Save ? lastSave_
                                                             : lastCompare_;
  QFileDialog dialog(owner_);
  PrepareFileDialog(dialog, request);
  if (!lastName.isEmpty()) dialog.selectFile(lastName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().first();
  lastName = QFileInfo(path).fileName();
  return path;
}

namespace {

// Qt's print dialog asks whether to overwrite the file chosen to print to,
// which the window never writes (each job writes a file of its own, and the
// window asks about those).  Print then accepts a file straight away; a
// printer, or a file without a name, is still checked as the dialog checks
// it.  A dialog built otherwise than Qt 6 builds it keeps its own checks.
void AcceptAFileWithoutTheDialogsQuestion(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!buttons || !file ||
      !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
    return;
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
    if (file->isEnabled() && !file->text().isEmpty())
      dialog.accept();
    else
      QMetaObject::invokeMethod(&dialog, "_q_checkFields");
  });
}

}  // namespace

// The standard print dialog, made for each use; what the operator chose
// stays on the printer.  Every job is one page, so it offers no page range.
bool QtOperatorDialogs::ChoosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, owner_);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  AcceptAFileWithoutTheDialogsQuestion(dialog);
  return dialog.exec() == QDialog::Accepted;
}

MessageAnswer QtOperatorDialogs::ShowMessage(const MessageRequest& request) {
  QMessageBox::Icon icon = request.icon == MessageIcon::Warning       ? QMessageBox::Warning
                           : request.icon == MessageIcon::Information ? QMessageBox::Information
                                                                      : QMessageBox::Critical;
  QMessageBox box(icon, request.title, QString(request.text).replace(u'\r', u'\n'),
                  QMessageBox::NoButton, owner_);
  box.setTextFormat(Qt::PlainText);
  if (request.buttons == MessageButtons::Ok) {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
  }
  if (request.buttons == MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  if (request.buttons == MessageButtons::SaveAnywayCancelShowChanges) {
    QPushButton* saveAnyway =
        box.addButton(QStringLiteral("&Save Anyway"), QMessageBox::DestructiveRole);
    QPushButton* showChanges =
        box.addButton(QStringLiteral("Show &Changes"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == saveAnyway    ? MessageAnswer::SaveAnyway
           : box.clickedButton() == showChanges ? MessageAnswer::ShowChanges
                                                : MessageAnswer::Cancel;
  }
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Cancel;
  }
}

void QtOperatorDialogs::ShowModal(QDialog& form) {
  form.exec();
}

}  // namespace kpx::desktop
