// OperatorDialogs on Qt's own file dialogs, print dialog and message boxes.
// The open and the save dialog are made at their first use and then kept, so
// each keeps the folder and the name last chosen in it.  They are children of the
// owner window, which alone deletes them; this object only watches them.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QStringView>

#include "operator_dialogs.h"

namespace tunekpx {

// "description|pattern" as a Qt name filter.  Qt matches it without regard
// to case, so "*.KPX" also finds names ending in ".kpx".
QString QtNameFilter(QStringView filter);

// Applies a request to a file dialog (filter, default extension, options).
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

class QtOperatorDialogs : public OperatorDialogs {
 public:
  // The window the dialogs belong to (they are centred on it, block it and
  // are deleted with it).  Set it before the first dialog.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
  bool ChoosePrinter(QPrinter& printer) override;
  MessageAnswer ShowMessage(const MessageRequest& request) override;
  void ShowModal(QDialog& form) override;

 private:
  QWidget* owner_ = nullptr;
  QPointer<QFileDialog> openDialog_;
  QPointer<QFileDialog> saveDialog_;
};

}  // namespace tunekpx
