// Reading the record a command names, as the terminal editor reads: up to
// 3228 bytes from byte 0 into an all-zero record.  "-" is standard input.
// A file of another length is said on the error stream with its size; the
// commands that only read go on with the bytes they have.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "record/kpx_dcl.h"
#include "record/record_save.h"

namespace kpx::tool {

// `who` starts every message ("kpx show").  None after the message when the
// record cannot be read.
std::optional<ControllerRecord> LoadRecord(const std::string& operand, const std::string& who,
                                           std::istream& standardInput, std::ostream& err);

// A record as read, with the length of what held it (a file, or standard
// input).
struct LoadedRecord {
  ControllerRecord record;
  std::uintmax_t size = 0;
  RecordFileImage image;  // a file's: what a save back compares it with
};

// As LoadRecord, but saying nothing of a length other than 3228 bytes.
std::optional<LoadedRecord> ReadRecordOperand(const std::string& operand, const std::string& who,
                                              std::istream& standardInput, std::ostream& err);

// What a change does with a file that is not exactly 3228 bytes long.
enum class OtherLength {
  Refuse,        // leaves it as it is, saying so
  SaveAsRecord,  // reads it as LoadRecord reads it, to be saved as 3228 bytes
};

// For a change: the file must be writable, and exactly 3228 bytes long
// unless `otherLength` accepts it.  "-" is refused: what is changed is saved
// back to where it was read.
std::optional<LoadedRecord> LoadRecordToChange(const std::string& path, OtherLength otherLength,
                                               const std::string& who, std::ostream& err);

// Writes the whole record through a temporary file renamed over `path`,
// under the save lock (record/record_save.h).  With the image of what was
// read from `path`, a file another program changed since is left as that
// program left it, and so is one whose lock stays held: false after saying
// so.  Without one, whatever `path` holds is replaced.
bool SaveRecord(const std::string& path, const ControllerRecord& record,
                const RecordFileImage* read, const std::string& who, std::ostream& err);

// Standard input holds one record: false, after saying so, when more than
// one of `operands` is "-".
bool ReadsStandardInputOnce(std::span<const std::string> operands, const std::string& who,
                            std::ostream& err);

}  // namespace kpx::tool
