// Every modal exchange of the main window with the operator goes through
// this one interface: file dialogs, the print dialog, message boxes and
// modal forms.  The
// program uses Qt's own dialogs (QtOperatorDialogs); tests script them.
#pragma once

#include <QString>
#include <optional>

class QDialog;
class QPrinter;

namespace kpx::desktop {

// Compare picks an existing file as Open does, under a title of its own.
enum class FileDialogKind { Open, Save, Compare };

// Dialog options as flags.
enum FileDialogOption : unsigned {
  kOverwritePrompt = 1u << 0,  // ask before replacing an existing file
  kHideReadOnly = 1u << 1,     // no "open read-only" check box
  kEnableSizing = 1u << 2,     // the dialog can be resized
};

struct FileDialogRequest {
  FileDialogKind kind;
  QString filter;            // "description|pattern"
  QString defaultExtension;  // added to a name given without one
  unsigned options;          // FileDialogOption flags
  QString folder;            // where the dialog starts; empty for the working folder
};

enum class MessageIcon { Warning, Error, Stop, Information };
// SaveAnywayCancelShowChanges: the question before a save over a file that
// changed on disk; Cancel is its default and its Esc.
enum class MessageButtons { Ok, YesNo, YesNoCancel, SaveAnywayCancelShowChanges };
enum class MessageAnswer { Ok, Yes, No, Cancel, SaveAnyway, ShowChanges };

struct MessageRequest {
  MessageIcon icon;
  QString title;
  QString text;  // a "\r" starts a new line
  MessageButtons buttons;
};

class OperatorDialogs {
 public:
  virtual ~OperatorDialogs() = default;

  // The chosen path, or none when the operator cancels.
  virtual std::optional<QString> ChooseFile(const FileDialogRequest& request) = 0;
  // Lets the operator choose the printer and its settings on `printer`;
  // false when the operator cancels.
  virtual bool ChoosePrinter(QPrinter& printer) = 0;
  // Esc or closing the box answers Cancel (No for a Yes/No question, Ok
  // for a box with one button).
  virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
  // Shows a form modally and returns when it closes.
  virtual void ShowModal(QDialog& form) = 0;
};

}  // namespace kpx::desktop
