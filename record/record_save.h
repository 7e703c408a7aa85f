// Saving one record over a file that other programs may read and save too:
// the save of an editor or of kpx, which writes only over what its caller
// last saw there.
//
// The caller keeps the image of what it read from the file (or last saved
// to it).  SaveRecordFile reads the file again before writing: when its
// length or first bytes differ from that image (another program saved in
// between, or the file is gone or is no regular file any more), it writes
// nothing and reports ChangedOnDisk, with what the file holds now, so that
// the caller can ask and then save anyway (no image) or not.  Bytes decide:
// a file touched without a change, or replaced by one with the same bytes,
// is unchanged.
//
// The read, the comparison and the write are done under an advisory lock,
// so our programs never interleave two saves: an exclusive flock(2) on the
// directory that holds the file (after following symbolic links).  Not on
// the file itself: a save that renames a new file over the record replaces
// the file a lock would sit on, and a program that opened the new one would
// not see it.  Not on a lock file beside it: that needs a writable directory
// (a read-only one is where a save writes in place) and stays behind.  The
// directory is always there, is opened read-only, and its lock goes with
// the process that held it, so a program that died never blocks a save.
// Saves of other records in the same directory wait for each other too (a
// save takes milliseconds).  Where the file system offers no such lock (it
// refuses flock on a directory, or the directory cannot be opened for
// reading) the save goes on without it.  A program that finds the lock held
// tries again until `lockWait` has passed, then reports Locked and writes
// nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "record/record_file.h"

namespace kpx {

// What a record file held: its length and its first bytes, up to one record.
// Bytes past the record are left out: a save keeps them (in place) or cuts
// them (replacing) whatever they are, so a change there loses nothing.
struct RecordFileImage {
  bool exists = false;
  std::uintmax_t size = 0;
  std::vector<std::uint8_t> head;  // the first min(size, 3228) bytes
  bool operator==(const RecordFileImage&) const = default;
};

// The image of a file that ReadRecordFile read into `record` without a
// failure.
RecordFileImage ImageOfRead(const ControllerRecord& record, const RecordFileResult& read);

enum class SaveStatus {
  Saved,
  ChangedOnDisk,  // the file is not as the caller's image says; nothing written
  Locked,         // another program was saving all the while; nothing written
  Failed,         // nothing written, or a failed write as `file` says
};

struct SaveResult {
  SaveStatus status = SaveStatus::Saved;
  // Failed: the write's result, or the read that should have compared the
  // file (ReadError, CloseError); Ok otherwise.
  RecordFileResult file;
  // Saved: what the file holds now, the image for the next save.
  // ChangedOnDisk: what it holds instead of the caller's image (exists is
  // false when it is gone).
  RecordFileImage image;
  bool ok() const { return status == SaveStatus::Saved; }
};

inline constexpr std::chrono::milliseconds kSaveLockWait{2000};

// Writes the record as WriteRecordFile does (same modes, same promises on
// failure) under the save lock, after comparing the file with `expected`.
// No `expected` saves whatever the file holds (Save anyway, or a save that
// replaces a file it never read).
SaveResult SaveRecordFile(const std::string& path, const ControllerRecord& record, WriteMode mode,
                          const RecordFileImage* expected,
                          std::chrono::milliseconds lockWait = kSaveLockWait);

}  // namespace kpx
