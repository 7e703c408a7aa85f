// A test's own folder: made by mkdtemp in the temporary folder (or in
// `parent`), named by `prefix` and six random characters, and removed with
// all it holds when the object goes, whatever permissions the test left on
// what is inside.  Its path is canonical, as programs that resolve links
// report it.  A folder that cannot be made throws, which fails the test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kpx::test_support {

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix, const std::filesystem::path& parent =
                                                      std::filesystem::temp_directory_path());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kpx::test_support
