#include "win/qt_operator_dialogs.h"

#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>

namespace tunekpx {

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
  const bool open = request.kind == FileDialogKind::Open;
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QtNameFilter(request.filter));
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setDefaultSuffix(request.defaultExtension);
  // Qt's dialogs have no read-only check box and can always be resized.
  dialog.setSizeGripEnabled((request.options & kEnableSizing) != 0);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.options & kOverwritePrompt) == 0);
}

std::optional<QString> QtOperatorDialogs::ChooseFile(const FileDialogRequest& request) {
  LastChoice& last = request.kind == FileDialogKind::Open ? lastOpen_ : lastSave_;
  QFileDialog dialog(owner_);
  PrepareFileDialog(dialog, request);
  if (!last.folder.isEmpty()) dialog.setDirectory(last.folder);
  if (!last.name.isEmpty()) dialog.selectFile(last.name);
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  last.folder = dialog.directory().absolutePath();
  if (!accepted) return std::nullopt;
  const QString path = dialog.selectedFiles().first();
  last.name = QFileInfo(path).fileName();
  return path;
}

// The standard print dialog with its default options, made for each use;
// what the operator chose stays on the printer.
bool QtOperatorDialogs::ChoosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, owner_);
  return dialog.exec() == QDialog::Accepted;
}

MessageAnswer QtOperatorDialogs::ShowMessage(const MessageRequest& request) {
  QMessageBox::Icon icon =
      request.icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical;
  QMessageBox box(icon, request.title, QString(request.text).replace(u'\r', u'\n'),
                  QMessageBox::NoButton, owner_);
  box.setTextFormat(Qt::PlainText);
  if (request.buttons == MessageButtons::Ok) {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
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

}  // namespace tunekpx
