// Whole-record file access.  A record file holds one 3228-byte record from
// byte 0; bytes past it are ignored on reading.
#pragma once

#include <cstddef>
#include <string>

namespace kpx {

struct ControllerRecord;

enum class RecordFileStatus {
  Ok,
  CannotOpen,  // missing, a directory, no access (or not writable when asked)
  ShortFile,   // fewer than 3228 bytes and the whole record was required
  ReadError,
  WriteError,  // fewer than 3228 bytes could be written
  CloseError,
};

struct RecordFileResult {
  RecordFileStatus status = RecordFileStatus::Ok;
  int error = 0;              // errno of the failing call, 0 when none
  std::size_t bytesRead = 0;  // reads only: bytes placed in the record
  bool ok() const { return status == RecordFileStatus::Ok; }
};

// What a file shorter than one record counts as.
enum class ReadLength {
  RequireWhole,  // the desktop editor's Open: a short file is ShortFile
  AllowShort,    // the terminal editor's Read: the bytes it has are read
};

enum class OpenAccess {
  ReadOnly,   // the terminal editor's Read
  ReadWrite,  // the desktop editor's Open: a read-only file cannot be opened
};

enum class WriteMode {
  InPlace,  // existing file, not truncated: a longer file keeps its tail
  Replace,  // the file ends up exactly 3228 bytes long
};

// Reads up to 3228 bytes from byte 0 straight into the record; a short file
// leaves the record's later bytes as they were.  On CannotOpen the record is
// untouched.
RecordFileResult ReadRecordFile(const std::string& path, ControllerRecord& record,
                                ReadLength length, OpenAccess access);

// Writes all 3228 bytes.  Replace never destroys the previous file on a
// failed write: it writes a temporary file beside the target (following a
// symbolic link to its target), flushes it and renames it over, keeping the
// old permission bits; only when no temporary file can be made there does it
// fall back to truncating and writing the target itself.
RecordFileResult WriteRecordFile(const std::string& path, const ControllerRecord& record,
                                 WriteMode mode);

}  // namespace kpx
