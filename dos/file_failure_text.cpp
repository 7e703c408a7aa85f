/*
 * Chooses the message by status; the errno leads each text that names a failure, and `transfer`
 * goes in just where the step could have been either a read or a write.
 */
#include "dos/file_failure_text.h"

namespace kpx::terminal {

std::string FileFailureText(const RecordFileResult& result, const char* transfer) {
  const std::string error = "Error [" + std::to_string(result.error) + "] ";
  switch (result.status) {
    case RecordFileStatus::Ok:
    case RecordFileStatus::CannotOpen:
      return {};
    case RecordFileStatus::CloseError:
      return error + "closing file";
    case RecordFileStatus::ShortFile:
    case RecordFileStatus::ReadError:
    case RecordFileStatus::WriteError:
      return error + transfer + " KPX file";
    case RecordFileStatus::Damaged:
      return error + transfer + " KPX file; the file may be damaged";
  }
  // Reached only by a status value that no case lists, which then gives the same empty text as Ok.
  return {};
}

}  // namespace kpx::terminal
