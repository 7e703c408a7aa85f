/*
 * Loads fixed-size records from a file or standard input and saves them back, writing failures to
 * the error stream with `who` in front. ReadInto does the file reading both for LoadRecord, which
 * keeps just the record, and for Read, which adds the image a later SaveRecord can compare with
 * the file. The readers report the length they met and leave it to their callers to accept,
 * mention or refuse it.
 */
#include "kpx/record_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace kpx::tool {
namespace {

// The text brings its own leading space and is empty for 0, so messages append it without a test.
std::string Reason(int error) {
  return error ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

// Why `path` could not be opened.  The record file access refuses a device,
// pipe or socket with EINVAL, whose "Invalid argument" would say nothing to
// the reader.
std::string CannotOpen(const std::string& path, int error, const char* purpose) {
  if (error == EINVAL) return path + " is not a regular file";
  return path + " could not be opened" + purpose + Reason(error);
}

// Reads `path` into `record`; what the read found, or none after saying why
// it failed.
std::optional<RecordFileResult> ReadInto(const std::string& path, OpenAccess access,
                                         ControllerRecord& record, const std::string& who,
                                         std::ostream& err) {
  // A short file has to pass as Ok here, since the callers judge the length from fileSize.
  const RecordFileResult result = ReadRecordFile(path, record, ReadLength::AllowShort, access);
  switch (result.status) {
    case RecordFileStatus::Ok:
      return result;
    case RecordFileStatus::CannotOpen:
      err << who << ": " << CannotOpen(path, result.error, "") << "\n";
      break;
    default:
      err << who << ": error reading " << path << Reason(result.error) << "\n";
      break;
  }
  return std::nullopt;
}

// As read to be saved back: with the image of what was read.
std::optional<LoadedRecord> Read(const std::string& path, OpenAccess access, const std::string& who,
                                 std::ostream& err) {
  std::optional<LoadedRecord> loaded(std::in_place);
  const std::optional<RecordFileResult> result = ReadInto(path, access, loaded->record, who, err);
  if (!result) return std::nullopt;
  loaded->size = result->fileSize;
  // The image is taken before a caller can change the record, so it stands for what the file held.
  loaded->image = ImageOfRead(loaded->record, *result);
  return loaded;
}

// Standard input is read to its end, so a writer never meets a closed pipe,
// and only the record's bytes are kept.
std::optional<LoadedRecord> ReadStandardInput(std::istream& in, const std::string& who,
                                              std::ostream& err) {
  LoadedRecord loaded;
  // Stream calls need not set errno, so without this Reason could name an older, unrelated error.
  errno = 0;
  in.read(reinterpret_cast<char*>(loaded.record.bytes.data()), kRecordSize);
  loaded.size = static_cast<std::uintmax_t>(in.gcount());
  // A short read has already met the end, so only a full record leaves something to drain. The
  // count then covers the whole input: 3300 bytes give 3228 from the read and 72 from ignore.
  // Exactly 3228 bytes add 0.
  if (!in.bad() && loaded.size == kRecordSize) {
    in.ignore(std::numeric_limits<std::streamsize>::max());
    loaded.size += static_cast<std::uintmax_t>(in.gcount());
  }
  // Only bad() is a failure. A short input also sets the fail bit, yet it is returned with its
  // smaller size.
  if (in.bad()) {
    err << who << ": error reading standard input" << Reason(errno) << "\n";
    return std::nullopt;
  }
  // Standard input could be asked again for a next record; it has ended.
  in.clear(std::ios::eofbit);
  return loaded;
}

// For sizes other than kRecordSize only; an equal one would be reported as 0 bytes past the
// record. The test also keeps the unsigned subtraction from wrapping: 3200 bytes leave 28 taken as
// zero, 3300 leave out 72.
void SayLength(const std::string& name, std::uintmax_t size, const std::string& who,
               std::ostream& err) {
  err << who << ": " << name << " holds " << size << " bytes, not " << kRecordSize;
  if (size < kRecordSize)
    err << "; the record's last " << kRecordSize - size << " bytes are taken as zero\n";
  else
    err << "; the " << size - kRecordSize << " bytes past the record are left out\n";
}

}  // namespace

std::optional<LoadedRecord> ReadRecordOperand(const std::string& operand, const std::string& who,
                                              std::istream& standardInput, std::ostream& err) {
  return operand == "-" ? ReadStandardInput(standardInput, who, err)
                        : Read(operand, OpenAccess::ReadOnly, who, err);
}

std::optional<ControllerRecord> LoadRecord(const std::string& operand, const std::string& who,
                                           std::istream& standardInput, std::ostream& err) {
  std::uintmax_t size = 0;
  std::optional<ControllerRecord> record;
  if (operand == "-") {
    std::optional<LoadedRecord> loaded = ReadStandardInput(standardInput, who, err);
    if (!loaded) return std::nullopt;
    record = loaded->record;
    size = loaded->size;
  } else {
    // Read in place: a command over many files reads one a file.
    record.emplace();
    const std::optional<RecordFileResult> result =
        ReadInto(operand, OpenAccess::ReadOnly, *record, who, err);
    if (!result) return std::nullopt;
    size = result->fileSize;
  }
  // A note, not a failure: the record is returned all the same.
  if (size != kRecordSize) SayLength(operand == "-" ? "standard input" : operand, size, who, err);
  return record;
}

std::optional<LoadedRecord> LoadRecordToChange(const std::string& path, OtherLength otherLength,
                                               const std::string& who, std::ostream& err) {
  // Just the bare "-" is refused; "./-" is a different string and goes on to be opened as a file.
  if (path == "-") {
    err << who << ": a record on standard input cannot be saved back; name its file (./- for a "
        << "file named -)\n";
    return std::nullopt;
  }
  // Asking for write access now makes a file that cannot be written fail before any change is
  // worked out.
  std::optional<LoadedRecord> loaded = Read(path, OpenAccess::ReadWrite, who, err);
  if (!loaded) return std::nullopt;
  if (loaded->size == kRecordSize) return loaded;
  SayLength(path, loaded->size, who, err);
  // The length has been told by now in both cases; Refuse adds why nothing is saved. Otherwise the
  // record goes on with its image, and `size` still gives the file's own length.
  if (otherLength == OtherLength::Refuse) {
    err << who << ": " << path << " left as it is; --force saves it as a record of " << kRecordSize
        << " bytes\n";
    return std::nullopt;
  }
  return loaded;
}

// True means the save went through completely. False does not promise that the old record is still
// there: the messages below tell the cases apart.
bool SaveRecord(const std::string& path, const ControllerRecord& record,
                const RecordFileImage* read, const std::string& who, std::ostream& err) {
  const SaveResult saved = SaveRecordFile(path, record, WriteMode::Replace, read);
  const RecordFileResult& result = saved.file;
  switch (saved.status) {
    case SaveStatus::Saved:
      return true;
    case SaveStatus::ChangedOnDisk:
      err << who << ": " << path
          << (saved.image.exists ? " was changed by another program" : " was removed")
          << " since it was read; left as the other program left it\n";
      return false;
    case SaveStatus::Locked:
      err << who << ": another program is saving a record in the folder of " << path
          << " (it holds the save lock); " << path << " not written\n";
      return false;
    case SaveStatus::Failed:
      break;
  }
  // This has to come before the switch on the status, whose default would report an error in
  // writing although the new record is in place.
  if (result.recordWritten) {
    // Only what followed the flushed record failed.
    err << who << ": "
        << (result.status == RecordFileStatus::CloseError ? "error closing "
                                                          : "error flushing the cut of ")
        << path << Reason(result.error)
        << " after the whole new record was written to disk: " << path << " holds the new record";
    // A failed close says nothing about the cut, so the warning about old bytes is kept for the
    // other failures.
    if (result.status != RecordFileStatus::CloseError)
      err << ", but the old bytes past it may come back after a crash";
    err << "\n";
    return false;
  }
  // CannotOpen and ReadError end before any writing, so they can say "not written"; Damaged warns
  // of mixed contents, and the default claims nothing about what the file holds.
  switch (result.status) {
    case RecordFileStatus::CannotOpen:
      err << who << ": " << CannotOpen(path, result.error, " for writing") << "; not written\n";
      break;
    case RecordFileStatus::ReadError:
      err << who << ": " << path << " could not be read again before writing"
          << Reason(result.error) << "; not written\n";
      break;
    case RecordFileStatus::Damaged:
      err << who << ": error writing " << path << Reason(result.error)
          << "; it may hold neither the old record nor the new one\n";
      break;
    default:
      err << who << ": error writing " << path << Reason(result.error) << "\n";
      break;
  }
  return false;
}

bool ReadsStandardInputOnce(std::span<const std::string> operands, const std::string& who,
                            std::ostream& err) {
  // Operands are compared as text, so "./-" does not count. Without this check a second "-" would
  // find the stream ended, read 0 bytes and pass as a record with all 3228 bytes taken as zero.
  if (std::count(operands.begin(), operands.end(), "-") <= 1) return true;
  err << who << ": standard input (-) holds one record; it is named more than once\n";
  return false;
}

}  // namespace kpx::tool
