/*
 * Runs each test inside a scratch directory with the program state reset, and gives it helpers to
 * plant and read files, script clicks and run the program. SetUp creates the console that clicks
 * and row reads go through, so no helper for the screen works before it. The current directory and
 * PATH belong to the whole process, which is why TearDown and the ScopedPath destructor put the
 * old values back.
 */
#include "dos/tests/program_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "dos/program_state.h"
#include "dos/textui/screen.h"
#include "dos/tune_kpx.h"

namespace kpx::terminal {

namespace fs = std::filesystem;

ScopedPath::ScopedPath(const std::string& path) {
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (const char* saved = std::getenv("PATH")) saved_ = saved;
  ::setenv("PATH", path.c_str(), 1);
}

ScopedPath::~ScopedPath() {
  if (saved_) {
    ::setenv("PATH", saved_->c_str(), 1);
  } else {
    ::unsetenv("PATH");
  }
}

void ProgramTest::SetUp() {
  previous_ = fs::current_path();
  // The program looks for its own file in the current directory first.
  std::ofstream(directory_ / "tune-kpx") << "stand-in";
  fs::current_path(directory_);
  console_ = std::make_unique<textui::VirtualConsole>(3);
  textui::UseConsole(*console_);
  ResetProgramState();
  DataDirectory = Directory();
}

void ProgramTest::TearDown() {
  fs::current_path(previous_);
}

void ProgramTest::CopySample(const std::string& sample, const std::string& as) {
  fs::copy_file(fs::path(KPX_SAMPLES_DIR) / sample, directory_ / as,
                fs::copy_options::overwrite_existing);
}

void ProgramTest::WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(directory_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes ProgramTest::ReadFile(const std::string& name) const {
  std::ifstream in(directory_ / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ProgramTest::Exists(const std::string& name) const {
  return fs::exists(directory_ / name);
}

Bytes ProgramTest::SampleBytes(const std::string& sample) {
  std::ifstream in(fs::path(KPX_SAMPLES_DIR) / sample, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ProgramTest::RunProgram() {
  try {
    // Not fatal: a nonzero exit code fails the test but still returns true.
    EXPECT_EQ(RunTuneKpx(), 0);
    return true;
  } catch (const textui::ScriptExhausted&) {
    return false;
  }
}

void ProgramTest::Click(int row, int column) {
  // Cells count from 1, mouse positions from 0 in steps of 8: row 3, column 5 becomes x 32, y 16.
  console_->PushRelease(textui::kLeftButton, (column - 1) * 8, (row - 1) * 8);
}

}  // namespace kpx::terminal
