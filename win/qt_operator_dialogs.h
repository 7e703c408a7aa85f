// OperatorDialogs on Qt's own file dialogs, print dialog and message boxes.
// Every dialog is made for one use and deleted when it closes: a file
// dialog's name completion keeps watching the folder, and a kept dialog
// would pop its list up over the window when a saved file appears there.
// A dialog starts in the folder its request names; the name the operator
// last chose in a dialog of its kind is remembered here and given to the
// next one.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringView>

#include "win/operator_dialogs.h"

namespace kpx::desktop {

// "description|pattern" as a Qt name filter.  Qt matches it without regard
// to case, so "*.KPX" also finds names ending in ".kpx".
QString QtNameFilter(QStringView filter);

// Applies a request to a file dialog (filter, default extension, options,
// starting folder).
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

class QtOperatorDialogs : public OperatorDialogs {
 public:
  // The window the dialogs belong to (they are centred on it and block it).
  // Set it before the first dialog.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
  bool ChoosePrinter(QPrinter& printer) override;
  MessageAnswer ShowMessage(const MessageRequest& request) override;
  void ShowModal(QDialog& form) override;

 private:
  QWidget* owner_ = nullptr;
  // The name last chosen in a file dialog of each kind.
  QString lastOpen_;
  QString lastSave_;
  QString lastCompare_;
};

}  // namespace kpx::desktop
