#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "edit_field.h"
#include "edit_form.h"
#include "file_names.h"
#include "form_page.h"
#include "kpx_dcl.h"
#include "program_forms.h"
#include "program_state.h"
#include "record_form.h"
#include "screen.h"

namespace kpx::tunekpx {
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

void ShowCannotOpen() {
  std::string message = "Could not open file [" + PathBuffer + "]";
  Acknowledge(message.c_str());
}

// Shows why reading or writing PathBuffer failed, if it did; transfer is
// "reading" or "writing".
void ReportFileFailure(const RecordFileResult& result, const char* transfer) {
  char message[textui::kDisplayTextSize];
  switch (result.status) {
    case RecordFileStatus::Ok:
      return;
    case RecordFileStatus::CannotOpen:
      ShowCannotOpen();
      return;
    case RecordFileStatus::CloseError:
      std::snprintf(message, sizeof message, "Error [%d] closing file", result.error);
      break;
    case RecordFileStatus::ShortFile:
    case RecordFileStatus::ReadError:
    case RecordFileStatus::WriteError:
      std::snprintf(message, sizeof message, "Error [%d] %s KPX file", result.error, transfer);
      break;
    case RecordFileStatus::Damaged:
      std::snprintf(message, sizeof message, "Error [%d] %s KPX file; the file may be damaged",
                    result.error, transfer);
      break;
  }
  Acknowledge(message);
}

void CopyName(NameBuffer& to, const char* from) {
  std::snprintf(to, sizeof to, "%s", from);
}

}  // namespace

int ReadRecordByName(const char* name) {
  if (name != WorkingName) CopyName(WorkingName, name);
  PathBuffer = RecordFilePath(WorkingName);
  const RecordFileResult result =
      ReadRecordFile(PathBuffer, RecordBuffer, ReadLength::AllowShort, OpenAccess::ReadOnly);
  ReportFileFailure(result, "reading");
  return result.ok() ? 0 : 1;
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
    if (EditAlone(FilePickField) == kKeyEnter) {
      CopyName(CurrentName, WorkingName);
      if (ReadRecordByName(CurrentName) == 0) {
        RecordLoaded = true;
        textui::DrawFormPage(RecordForm.data(), 1);
      }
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
  textui::ShowMessage("Saving KPX file");
  PathBuffer = RecordFilePath(WorkingName);
  ReportFileFailure(WriteRecordFile(PathBuffer, RecordBuffer, WriteMode::Replace), "writing");
}

}  // namespace kpx::tunekpx
