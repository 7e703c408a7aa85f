// A scratch data directory with a stand-in program file, the program state
// reset and the screen layer on an in-memory console, for running the
// commands and the whole program from scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/textui/virtual_console.h"
#include "record/kpx_dcl.h"
#include "tests/support/scratch_folder.h"

namespace kpx::terminal {

using Bytes = std::vector<std::uint8_t>;

// PATH set for the life of the object; what was there before (or its
// absence) comes back afterwards, also when a test fails part way.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path);
  ~ScopedPath();
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> saved_;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The data directory as the program finds it (it ends in "/").
  std::string Directory() const { return directory_.string() + "/"; }
  void CopySample(const std::string& sample, const std::string& as);
  void WriteFile(const std::string& name, const Bytes& bytes);
  Bytes ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  static Bytes SampleBytes(const std::string& sample);

  // Runs the whole program on the scripted keys.  Returns true when it ended
  // (with exit code 0), false when it was left waiting for more input.
  bool RunProgram();

  // A row of the screen as text (code page 437 bytes, trailing blanks kept).
  std::string Row(int row) const { return console_->RowBytes(row); }
  std::string Text(int row, int first, int last) const { return console_->Span(row, first, last); }
  // Clicks the left button on a cell.
  void Click(int row, int column);

  std::unique_ptr<textui::VirtualConsole> console_;

 private:
  const test_support::ScratchFolder scratch_{"tunekpx-test"};
  const std::filesystem::path directory_ = scratch_.path();
  std::filesystem::path previous_;
};

}  // namespace kpx::terminal
