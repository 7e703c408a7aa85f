// Listing the record files of a directory for the pick field.  The list is
// one memory block: the array of name pointers followed by the names.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kpx::terminal {

class FileNameList {
 public:
  FileNameList() = default;
  // count: the number of names, 0 when nothing matched, -1 when the block
  // could not be allocated (then there are no names).
  int count() const { return count_; }
  const char* const* names() const { return names_; }

 private:
  friend FileNameList ListFileNames(const std::string&, const std::string&, int, std::size_t);
  std::unique_ptr<std::byte[]> block_;
  const char** names_ = nullptr;
  int count_ = 0;
};

// The regular, not hidden files of `directory` ("" is the current one)
// whose names match `mask` exactly, case included, in the order the
// directory gives them.  With keep 0 a name loses its extension (from its
// last "."), so that directory + name + the extension names the same file
// again.  A name longer than `longestName` characters is left out rather
// than cut, since a cut name would open another file or none.  Two passes
// over the directory and one allocation.
FileNameList ListFileNames(const std::string& directory, const std::string& mask, int keep,
                           std::size_t longestName);

// Whether a file saved under this base name is one ListFileNames can offer
// again from the data directory: not empty, not hidden (a leading "."), and
// not elsewhere (no "/").
bool IsListableName(std::string_view name);

}  // namespace kpx::terminal
