/*
 * Creates a uniquely named folder for a test and deletes its whole tree on destruction, reopening
 * permissions first.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace kpx::test_support {

namespace fs = std::filesystem;

namespace {

// Write and search rights on every folder, so that everything in them can go.
void OpenUp(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  // The rights are added before listing, which would fail without them. Links are skipped so that
  // folders outside the tree keep their permissions.
  for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) OpenUp(it->path());
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view prefix, const fs::path& parent) {
  std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  // Resolved only now, because canonical needs an existing path.
  path_ = fs::canonical(pattern);
}

ScratchFolder::~ScratchFolder() {
  OpenUp(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace kpx::test_support
