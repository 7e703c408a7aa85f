// Both editors on one file, in one process: TuneKPX's main window offscreen
// with scripted dialogs, tune-kpx on the in-memory console, and the check
// that the two show the same numbers of a record.  The test program links
// the Qt application of tests/support too.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dos/tests/program_test_support.h"
#include "record/kpx_dcl.h"
#include "win/mainForm.h"
#include "win/operator_dialogs.h"

namespace kpx::terminal {

// File dialogs answer from a queue; message boxes are kept and answered
// "No" (do not save) or Ok.
class Dialogs : public desktop::OperatorDialogs {
 public:
  std::optional<QString> ChooseFile(const desktop::FileDialogRequest&) override;
  desktop::MessageAnswer ShowMessage(const desktop::MessageRequest& request) override;
  void ShowModal(QDialog&) override {}
  bool ChoosePrinter(QPrinter&) override { return false; }

  std::deque<QString> paths;
  std::vector<std::string> messages;
};

class EditorsOnOneFile : public ProgramTest {
 protected:
  QString PathOf(const std::string& name) const;
  // Shows `window` and opens the data directory's file `name` in it by File > Open.
  void OpenInTuneKpx(desktop::TTuneKpxForm& window, const std::string& name);
  static Bytes BytesOf(const ControllerRecord& record);

  // tune-kpx's page 1 (on the screen) and TuneKPX's Numeric Format page show
  // the values of the same record, each rounded its own way.
  void ExpectSameNumericFormat(desktop::TTuneKpxForm& window, const ControllerRecord& record);

  Dialogs dialogs_;
};

}  // namespace kpx::terminal
