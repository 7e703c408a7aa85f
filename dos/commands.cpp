#include "dos/commands.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "dos/file_failure_text.h"
#include "dos/file_names.h"
#include "dos/path_message.h"
#include "dos/program_forms.h"
#include "dos/program_state.h"
#include "dos/record_form.h"
#include "dos/save_question.h"
#include "dos/textui/edit_field.h"
#include "dos/textui/edit_form.h"
#include "dos/textui/form_page.h"
#include "dos/textui/screen.h"
#include "record/kpx_dcl.h"
#include "record/record_save.h"

namespace kpx::terminal {
namespace {

using textui::kKeyEnter;

// A left click that acknowledged a message or ended a single field has done
// its work; left pending, it would make the menu bar drop the next key.
void Acknowledge(const char* message) {
  textui::ShowMessageWait(message);
  textui::ClearPendingClick();
}

textui::KeyCode EditAlone(const textui::FieldDescriptor& field) {
  textui::KeyCode key = textui::EditField(field, kKeyEnter, 1, 1);
  textui::ClearPendingClick();
  return key;
}

// A message about PathBuffer, shortened to fit the message line.
void ShowPathMessage(std::string_view before, std::string_view after) {
  Acknowledge(MessageWithPath(before, PathBuffer, after, textui::kScreenColumns).c_str());
}

void ShowCannotOpen() {
  ShowPathMessage("Could not open file [", "]");
}

// Shows why reading or writing PathBuffer failed, if it did; transfer is
// "reading" or "writing".
void ReportFileFailure(const RecordFileResult& result, const char* transfer) {
  if (result.ok()) return;
  if (result.status == RecordFileStatus::CannotOpen) return ShowCannotOpen();
  Acknowledge(FileFailureText(result, transfer).c_str());
}

void CopyName(NameBuffer& to, const char* from) {
  std::snprintf(to, sizeof to, "%s", from);
}

}  // namespace

int ReadRecordByName(const char* name) {
  if (name != WorkingName) CopyName(WorkingName, name);
  PathBuffer = RecordFilePath(WorkingName);
  // Read into a zeroed record of its own: a failed read leaves RecordBuffer
  // as it was, and a short file never mixes with the record read before.
  ControllerRecord read;
  const RecordFileResult result =
      ReadRecordFile(PathBuffer, read, ReadLength::AllowShort, OpenAccess::ReadOnly);
  if (!result.ok()) {
    ReportFileFailure(result, "reading");
    return 1;
  }
  RecordBuffer = read;
  SeenFiles[PathBuffer] = {ImageOfRead(read, result), false};
  if (result.bytesRead < kRecordSize) {
    const std::string after =
        "] is only " + std::to_string(result.bytesRead) + " bytes long; the rest is zero";
    ShowPathMessage("File [", after);
  }
  return 0;
}

void ReadCommand() {
  FileNameList list = ListFileNames(DataDirectory, "*.KPX", 0, kNameLength);
  FilePickField.choices = list.names();
  // The field counts its choices in 16 bits; names beyond that are not offered.
  FilePickField.choiceCount = static_cast<std::int16_t>(
      std::min(list.count(), static_cast<int>(std::numeric_limits<std::int16_t>::max())));
  if (list.count() == 0) {
    Acknowledge("No controller file(s) found!");
  } else if (list.count() < 0) {
    // No file may be read without a list to pick it from.
    Acknowledge("Not enough memory to list the controller files!");
  } else {
    textui::DrawFormPage(TitleForm, 1);
    // The name read becomes the current one only with the record it names.
    if (EditAlone(FilePickField) == kKeyEnter && ReadRecordByName(WorkingName) == 0) {
      CopyName(CurrentName, WorkingName);
      RecordLoaded = true;
      textui::DrawFormPage(RecordForm.data(), 1);
    }
  }
  // The list is released with this call; leave no pointer into it behind.
  FilePickField.choices = nullptr;
  FilePickField.choiceCount = 0;
}

void ChangeCommand() {
  if (!RecordLoaded) {
    Acknowledge("No controller file read yet!");
    return;
  }
  // How the editor ended does not matter: every value is already in place.
  textui::EditForm(RecordForm.data(), 1);
}

void SaveCommand() {
  textui::DrawFormPage(TitleForm, 1);
  CopyName(WorkingName, CurrentName);
  if (EditAlone(SaveAsField) != kKeyEnter) return;
  // A file Read could not offer back would be lost to the program.
  if (!IsListableName(WorkingName)) {
    Acknowledge("Not saved: a name must not be empty, begin with \".\" or hold \"/\"");
    return;
  }
  textui::ShowMessage("Saving KPX file");
  PathBuffer = RecordFilePath(WorkingName);
  // A file this run read or saved is compared with what it held then; any
  // other name is written as it always was.
  const auto seen = SeenFiles.find(PathBuffer);
  SaveResult saved = SaveRecordFile(PathBuffer, RecordBuffer, WriteMode::Replace,
                                    seen == SeenFiles.end() ? nullptr : &seen->second.image);
  if (saved.status == SaveStatus::ChangedOnDisk) {
    const FileChange change = saved.image.exists ? FileChange::Changed : FileChange::Gone;
    const bool anyway =
        AskSaveAnyway(std::string(WorkingName) + ".KPX", change, seen->second.saved);
    textui::DrawFormPage(TitleForm, 1);
    if (!anyway) {
      Acknowledge("Not saved: the file is left as the other program left it");
      return;
    }
    textui::ShowMessage("Saving KPX file");
    saved = SaveRecordFile(PathBuffer, RecordBuffer, WriteMode::Replace, nullptr);
  }
  if (saved.status == SaveStatus::Locked) {
    ShowPathMessage("Not saved: another program is saving in the folder of [", "]");
    return;
  }
  if (!saved.ok()) {
    ReportFileFailure(saved.file, "writing");
    return;
  }
  SeenFiles[PathBuffer] = {saved.image, true};
}

}  // namespace kpx::terminal
