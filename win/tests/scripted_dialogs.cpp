/*
 * Each call is recorded before an answer is looked for, then takes the front of its own queue and
 * returns at once, so the answers must be queued before the action that asks.
 */
#include "win/tests/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QPrinter>

namespace kpx::desktop {

std::optional<QString> ScriptedDialogs::ChooseFile(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (fileAnswers.empty()) {
    // ADD_FAILURE does not leave the function; the return below keeps front() off an empty deque.
    ADD_FAILURE() << "unexpected file dialog";
    return std::nullopt;
  }
  const QString answer = fileAnswers.front();
  fileAnswers.pop_front();
  if (answer.isEmpty()) return std::nullopt;
  return answer;
}

bool ScriptedDialogs::ChoosePrinter(QPrinter& printer) {
  ++printDialogs;
  if (printAnswers.empty()) {
    ADD_FAILURE() << "unexpected print dialog";
    return false;
  }
  const QString answer = printAnswers.front();
  printAnswers.pop_front();
  if (answer.isEmpty()) return false;
  // Reached only when not cancelled, so a cancel leaves the printer as it was.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(answer);
  printer.setCopyCount(printCopies);
  return true;
}

MessageAnswer ScriptedDialogs::ShowMessage(const MessageRequest& request) {
  messages.push_back(request);
  // Returns before the queue is touched: a notice followed by a question leaves a single queued
  // answer for the question.
  if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (messageAnswers.empty()) {
    ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
    return MessageAnswer::Cancel;
  }
  MessageAnswer answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::ShowModal(QDialog& form) {
  // Only the address is kept and the form is not run, so the pointer is good only while the form
  // lives.
  modalForms.push_back(&form);
}

}  // namespace kpx::desktop
