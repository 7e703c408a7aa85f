// Whole-record file access.  A record file holds one 3228-byte record from
// byte 0; bytes past it are ignored on reading.  Only regular files (or
// links to them) are read or written, and nothing ever waits on a file: a
// FIFO, device or socket is a file that cannot be opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kpx {

struct ControllerRecord;

enum class RecordFileStatus {
  Ok,
  CannotOpen,  // missing, a directory, not a regular file, a loop of links, no access
               // (or not writable when asked)
  ShortFile,   // fewer than 3228 bytes and the whole record was required
  ReadError,
  WriteError,  // the record could not be written or flushed
  CloseError,
  Damaged,  // writing in place failed and so did putting the old bytes back:
            // the file may hold neither the old nor the new record
};

struct RecordFileResult {
  RecordFileStatus status = RecordFileStatus::Ok;
  int error = 0;                // errno of the (first) failing call, 0 when none
  std::size_t bytesRead = 0;    // reads only: bytes placed in the record
  std::uintmax_t fileSize = 0;  // reads only: the length of the file opened
  // A failed save that left the whole new record in the file all the same,
  // written and flushed: only the flush of the cut of a longer file's old
  // tail, or the close after it all, failed (in place only).
  bool recordWritten = false;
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
// leaves the record's later bytes as they were, and so does a failed read
// behind the bytesRead it placed.  On CannotOpen the record is untouched.
RecordFileResult ReadRecordFile(const std::string& path, ControllerRecord& record,
                                ReadLength length, OpenAccess access);

// Writes all 3228 bytes and flushes them to disk before reporting Ok.  After
// a failure the file holds either its previous bytes or the whole new record,
// never a mix; Damaged is the one exception.
//
// InPlace overwrites the existing file's first bytes; on a failed write or
// flush it puts the old bytes (and a shorter file's old length) back.
//
// Replace writes a temporary file beside the target (following symbolic
// links to the file they name, or a dangling one to where it points),
// flushes it and renames it over the target, keeping the old permission
// bits; a failure removes the temporary file.  Only when the directory
// refuses a temporary file (no permission, read-only, the name too long)
// does it write an existing target in place as InPlace does, cutting a
// longer file's tail after the record is written and flushed.  A target that
// does not exist and gets no temporary file is CannotOpen.
RecordFileResult WriteRecordFile(const std::string& path, const ControllerRecord& record,
                                 WriteMode mode);

}  // namespace kpx
