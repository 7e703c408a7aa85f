/*
 * Hands out record names one at a time, from the command line or from a list read as names are
 * asked for. Of checks the arguments and sets up one of the two sources; Next draws from it until
 * it returns none. A read error also ends the names, and only failed_ tells it from a normal end.
 * The operands and streams are referred to, not copied, so they must outlive the object.
 */
#include "kpx/record_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "kpx/operand_text.h"
#include "kpx/record_input.h"
#include "kpx/standard_input.h"
#include "kpx/value_text.h"

namespace kpx::tool {

// A list being read: standard input, or a file of its own.
class RecordNames::List {
 public:
  // A borrowed stream: fd_ stays -1, so the destructor closes nothing.
  List(std::istream& in, std::string name, char separator)
      : in_(&in), name_(std::move(name)), separator_(separator) {}
  List(int fd, std::string name, char separator)
      : fd_(fd),
        buffer_(std::make_unique<DescriptorInput>(fd)),
        own_(std::make_unique<std::istream>(buffer_.get())),
        in_(own_.get()),
        name_(std::move(name)),
        separator_(separator) {}
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::istream& in() { return *in_; }
  const std::string& name() const { return name_; }
  char separator() const { return separator_; }

 private:
  // Members are initialised in this order, which the second constructor needs: own_ reads through
  // buffer_, and in_ points to own_.
  int fd_ = -1;
  std::unique_ptr<DescriptorInput> buffer_;
  std::unique_ptr<std::istream> own_;
  std::istream* in_;
  std::string name_;
  char separator_;
};

// Defaulted here, where List is complete, because deleting one through its unique_ptr needs the
// full type.
RecordNames::RecordNames(RecordNames&&) noexcept = default;
RecordNames& RecordNames::operator=(RecordNames&&) noexcept = default;
RecordNames::~RecordNames() = default;

std::optional<RecordNames> RecordNames::Of(const Arguments& arguments, std::size_t first,
                                           const std::string& who, Streams& streams) {
  RecordNames names;
  names.who_ = who;
  names.err_ = &streams.err;
  const std::span<const std::string> all(arguments.operands);
  // The min keeps first() in range when fewer operands were given: with `first` 2 and one operand,
  // `before` holds that one and no names remain.
  const std::span<const std::string> before = all.first(std::min(first, all.size()));
  const bool nul = arguments.Has(kNull) || arguments.Has(kNullShort);
  const std::optional<std::string> list = arguments.Value(kFilesFrom);
  if (!list) {
    if (nul) {
      streams.err << who << ": --null (-0) separates the names of a list: it needs --files-from"
                  << " (see '" << who << " --help')\n";
      return std::nullopt;
    }
    names.operands_ = all.subspan(before.size());
    // All operands are counted, as one before the names may be "-" too.
    if (!ReadsStandardInputOnce(all, who, streams.err)) return std::nullopt;
    return names;
  }
  if (all.size() > first) {
    streams.err << who << ": the FILEs come from the command line or from --files-from, not both"
                << " (see '" << who << " --help')\n";
    return std::nullopt;
  }
  const char separator = nul ? '\0' : '\n';
  if (*list == "-") {
    if (std::find(before.begin(), before.end(), "-") != before.end()) {
      streams.err << who << ": standard input (-) holds the list of names; it cannot hold a record"
                  << " too\n";
      return std::nullopt;
    }
    names.list_ = std::make_unique<List>(streams.in, InputName(*list), separator);
    return names;
  }
  // A list may come from a pipe (process substitution), so opening waits
  // for its writer; a directory opens and fails its first read.
  const int fd = ::open(list->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    streams.err << who << ": " << EscapeBytes(*list) << " could not be opened ("
                << std::strerror(errno) << ")\n";
    return std::nullopt;
  }
  names.list_ = std::make_unique<List>(fd, *list, separator);
  return names;
}

std::optional<std::string> RecordNames::Next() {
  if (!list_) {
    if (operands_.empty()) return std::nullopt;
    std::string name = operands_.front();
    operands_ = operands_.subspan(1);
    return name;
  }
  // Must start empty on each call: getline leaves the string untouched on a stream already at its
  // end, and an old name would be handed out again.
  std::string name;
  while (true) {
    errno = 0;
    std::getline(list_->in(), name, list_->separator());
    // Tested before the name is used, so a name cut short by an error is dropped.
    if (list_->in().bad()) {
      *err_ << who_ << ": error reading the list " << EscapeBytes(list_->name());
      if (errno) *err_ << " (" << std::strerror(errno) << ")";
      *err_ << "\n";
      failed_ = true;
      return std::nullopt;
    }
    // A last name without a separator still counts, as getline fails only when it extracts
    // nothing. "a\n\nb" gives a, skips the empty line, gives b, then none.
    if (name.empty() && !list_->in()) return std::nullopt;
    if (name.empty()) continue;
    // In a list "-" is a file's name; the prefix keeps the record readers from taking it as
    // standard input.
    return name == "-" ? "./-" : name;
  }
}

}  // namespace kpx::tool
