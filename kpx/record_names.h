// The FILEs of a command that reads many records (diff, table, check), one
// at a time: the FILE operands, or with --files-from LIST the names LIST
// holds, one a line, or NUL-separated with --null (-0), as `find -print0`
// gives them.  LIST "-" is standard input.  A list is read as it is used,
// so a million names take no more memory than one.  An empty name (a blank
// line) is no file and is passed over; a name "-" in a list is the file of
// that name, since standard input holds the list or is none of its files.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kpx/command.h"

namespace kpx::tool {

// The options every command that takes a list has.
inline constexpr std::string_view kFilesFrom = "--files-from";
inline constexpr std::string_view kFilesFromValue = "--files-from=";
inline constexpr std::string_view kNull = "--null";
inline constexpr std::string_view kNullShort = "-0";

class RecordNames {
 public:
  // The names for `arguments`, whose FILE operands start at `first`.  None,
  // after saying why on `err`: FILE operands and a list both, --null without
  // a list, a list that cannot be opened, or standard input named as a
  // record and as the list, or twice as a record.
  static std::optional<RecordNames> Of(const Arguments& arguments, std::size_t first,
                                       const std::string& who, Streams& streams);
  RecordNames(RecordNames&&) noexcept;
  RecordNames& operator=(RecordNames&&) noexcept;
  ~RecordNames();

  // The next name; none at the end of the names, or when the list could not
  // be read further, which has then been said and makes failed() true.
  std::optional<std::string> Next();
  bool failed() const { return failed_; }

 private:
  class List;
  RecordNames() = default;

  std::span<const std::string> operands_;
  std::unique_ptr<List> list_;
  std::string who_;
  std::ostream* err_ = nullptr;
  bool failed_ = false;
};

}  // namespace kpx::tool
