#include "kpx/record_input.h"

#include <sys/stat.h>

#include <cstring>

namespace kpx::tool {
namespace {

// The file's length, none where it has none (a pipe, a terminal).
std::optional<std::uintmax_t> FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::string Reason(int error) {
  return error ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

std::optional<ControllerRecord> Read(const std::string& path, OpenAccess access,
                                     const std::string& who, std::ostream& err) {
  ControllerRecord record;
  const RecordFileResult result = ReadRecordFile(path, record, ReadLength::AllowShort, access);
  switch (result.status) {
    case RecordFileStatus::Ok:
      return record;
    case RecordFileStatus::CannotOpen:
      err << who << ": " << path << " could not be opened" << Reason(result.error) << "\n";
      break;
    default:
      err << who << ": error reading " << path << Reason(result.error) << "\n";
      break;
  }
  return std::nullopt;
}

void SayLength(const std::string& path, std::uintmax_t size, const std::string& who,
               std::ostream& err) {
  err << who << ": " << path << " holds " << size << " bytes, not " << kRecordSize;
  if (size < kRecordSize)
    err << "; the record's last " << kRecordSize - size << " bytes are taken as zero\n";
  else
    err << "; the " << size - kRecordSize << " bytes past the record are left out\n";
}

}  // namespace

std::optional<ControllerRecord> LoadRecord(const std::string& path, const std::string& who,
                                           std::ostream& err) {
  std::optional<ControllerRecord> record = Read(path, OpenAccess::ReadOnly, who, err);
  if (const auto size = FileSize(path); record && size && *size != kRecordSize)
    SayLength(path, *size, who, err);
  return record;
}

std::optional<ControllerRecord> LoadRecordToChange(const std::string& path, OtherLength otherLength,
                                                   const std::string& who, std::ostream& err) {
  std::optional<ControllerRecord> record = Read(path, OpenAccess::ReadWrite, who, err);
  if (!record) return std::nullopt;
  const auto size = FileSize(path);
  if (size == kRecordSize) return record;
  if (!size) {
    err << who << ": " << path << " is not a record file\n";
    return std::nullopt;
  }
  SayLength(path, *size, who, err);
  if (otherLength == OtherLength::Refuse) {
    err << who << ": " << path << " left as it is; --force saves it as a record of " << kRecordSize
        << " bytes\n";
    return std::nullopt;
  }
  return record;
}

bool SaveRecord(const std::string& path, const ControllerRecord& record, const std::string& who,
                std::ostream& err) {
  const RecordFileResult result = WriteRecordFile(path, record, WriteMode::Replace);
  if (result.ok()) return true;
  switch (result.status) {
    case RecordFileStatus::CannotOpen:
      err << who << ": " << path << " could not be opened" << Reason(result.error) << "\n";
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

}  // namespace kpx::tool
