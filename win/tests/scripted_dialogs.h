// OperatorDialogs for tests: answers come from queues the test fills, and
// every request is kept so the test can check what the operator saw.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "win/operator_dialogs.h"

namespace kpx::desktop {

class ScriptedDialogs : public OperatorDialogs {
 public:
  std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
  bool ChoosePrinter(QPrinter& printer) override;
  MessageAnswer ShowMessage(const MessageRequest& request) override;
  void ShowModal(QDialog& form) override;

  // Answers, used in order.  An empty path cancels a file dialog; a file
  // dialog without an answer is a test failure and counts as cancelled.  A
  // one-button box answers Ok; a question without an answer fails the test.
  std::deque<QString> fileAnswers;
  std::deque<MessageAnswer> messageAnswers;
  // The print dialog: a path prints to that PDF file, an empty one cancels;
  // a print dialog without an answer fails the test and counts as cancelled.
  std::deque<QString> printAnswers;
  // The number of copies chosen in the print dialog.
  int printCopies = 1;

  std::vector<FileDialogRequest> fileRequests;
  std::vector<MessageRequest> messages;
  int printDialogs = 0;
  std::vector<QDialog*> modalForms;
};

}  // namespace kpx::desktop
