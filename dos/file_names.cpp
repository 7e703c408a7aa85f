#include "dos/file_names.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstring>
#include <new>
#include <string_view>

namespace kpx::terminal {
namespace {

// Calls `take` with every listed name, cut as the list keeps it.
template <typename Take>
void SearchDirectory(const std::string& directory, const std::string& mask, int keep,
                     std::size_t longestName, Take take) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    // FNM_PERIOD: a leading "." must be matched by the mask, so hidden files stay out.
    if (::fnmatch(mask.c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
    struct stat st {};
    if (::stat((directory + entry->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (keep == 0) name = name.substr(0, name.rfind('.'));
    if (name.empty() || name.size() > longestName) continue;
    if (!take(name)) break;
  }
  ::closedir(dir);
}

}  // namespace

FileNameList ListFileNames(const std::string& directory, const std::string& mask, int keep,
                           std::size_t longestName) {
  FileNameList list;
  std::size_t count = 0;
  std::size_t textBytes = 0;
  SearchDirectory(directory, mask, keep, longestName, [&](std::string_view name) {
    ++count;
    textBytes += name.size() + 1;
    return true;
  });
  if (count == 0) return list;

  const std::size_t pointerBytes = count * sizeof(const char*);
  list.block_.reset(new (std::nothrow) std::byte[pointerBytes + textBytes]);
  if (!list.block_) {
    list.count_ = -1;
    return list;
  }
  list.names_ = new (list.block_.get()) const char*[count];
  char* text = reinterpret_cast<char*>(list.block_.get() + pointerBytes);
  const char* const textEnd = text + textBytes;
  // The directory may change between the passes: take only what fits and
  // count only what was placed.
  std::size_t placed = 0;
  SearchDirectory(directory, mask, keep, longestName, [&](std::string_view name) {
    if (placed == count || static_cast<std::size_t>(textEnd - text) < name.size() + 1) {
      return false;
    }
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    list.names_[placed++] = text;
    text += name.size() + 1;
    return true;
  });
  list.count_ = static_cast<int>(placed);
  return list;
}

bool IsListableName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

}  // namespace kpx::terminal
