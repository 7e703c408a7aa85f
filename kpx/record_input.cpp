#include "kpx/record_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace kpx::tool {
namespace {

std::string Reason(int error) {
  return error ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

std::optional<LoadedRecord> Read(const std::string& path, OpenAccess access, const std::string& who,
                                 std::ostream& err) {
  LoadedRecord loaded;
  const RecordFileResult result =
      ReadRecordFile(path, loaded.record, ReadLength::AllowShort, access);
  switch (result.status) {
    case RecordFileStatus::Ok:
      loaded.size = result.fileSize;
      loaded.image = ImageOfRead(loaded.record, result);
      return loaded;
    case RecordFileStatus::CannotOpen:
      err << who << ": " << path << " could not be opened" << Reason(result.error) << "\n";
      break;
    default:
      err << who << ": error reading " << path << Reason(result.error) << "\n";
      break;
  }
  return std::nullopt;
}

// Standard input is read to its end, so a writer never meets a closed pipe,
// and only the record's bytes are kept.
std::optional<LoadedRecord> ReadStandardInput(std::istream& in, const std::string& who,
                                              std::ostream& err) {
  LoadedRecord loaded;
  errno = 0;
  in.read(reinterpret_cast<char*>(loaded.record.bytes.data()), kRecordSize);
  loaded.size = static_cast<std::uintmax_t>(in.gcount());
  if (!in.bad() && loaded.size == kRecordSize) {
    in.ignore(std::numeric_limits<std::streamsize>::max());
    loaded.size += static_cast<std::uintmax_t>(in.gcount());
  }
  if (in.bad()) {
    err << who << ": error reading standard input" << Reason(errno) << "\n";
    return std::nullopt;
  }
  // Standard input could be asked again for a next record; it has ended.
  in.clear(std::ios::eofbit);
  return loaded;
}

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
  const std::optional<LoadedRecord> loaded = ReadRecordOperand(operand, who, standardInput, err);
  if (!loaded) return std::nullopt;
  if (loaded->size != kRecordSize)
    SayLength(operand == "-" ? "standard input" : operand, loaded->size, who, err);
  return loaded->record;
}

std::optional<LoadedRecord> LoadRecordToChange(const std::string& path, OtherLength otherLength,
                                               const std::string& who, std::ostream& err) {
  if (path == "-") {
    err << who << ": a record on standard input cannot be saved back; name its file (./- for a "
        << "file named -)\n";
    return std::nullopt;
  }
  std::optional<LoadedRecord> loaded = Read(path, OpenAccess::ReadWrite, who, err);
  if (!loaded) return std::nullopt;
  if (loaded->size == kRecordSize) return loaded;
  SayLength(path, loaded->size, who, err);
  if (otherLength == OtherLength::Refuse) {
    err << who << ": " << path << " left as it is; --force saves it as a record of " << kRecordSize
        << " bytes\n";
    return std::nullopt;
  }
  return loaded;
}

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
  if (result.recordWritten) {
    // Only what followed the flushed record failed.
    err << who << ": "
        << (result.status == RecordFileStatus::CloseError ? "error closing "
                                                          : "error flushing the cut of ")
        << path << Reason(result.error)
        << " after the whole new record was written to disk: " << path << " holds the new record";
    if (result.status != RecordFileStatus::CloseError)
      err << ", but the old bytes past it may come back after a crash";
    err << "\n";
    return false;
  }
  switch (result.status) {
    case RecordFileStatus::CannotOpen:
      err << who << ": " << path << " could not be opened" << Reason(result.error) << "\n";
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
  if (std::count(operands.begin(), operands.end(), "-") <= 1) return true;
  err << who << ": standard input (-) holds one record; it is named more than once\n";
  return false;
}

}  // namespace kpx::tool
