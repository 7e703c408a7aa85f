// A scratch directory with the sample records, and kpx's commands run in
// this process on given arguments, capturing what they print.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"
#include "tests/support/scratch_folder.h"

namespace kpx::tool {

using Bytes = std::vector<std::uint8_t>;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class KpxTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  Bytes Read(const std::string& name) const;
  void Write(const std::string& name, const Bytes& bytes) const;
  void Write(const std::string& name, const ControllerRecord& record) const;
  bool Exists(const std::string& name) const;
  static ControllerRecord Sample(const std::string& name);

 private:
  const test_support::ScratchFolder scratch_{"kpx-test"};
  const std::filesystem::path directory_ = scratch_.path();
};

Bytes BytesOf(const ControllerRecord& record);

// kpx with these arguments after the program name; `input` is its stdin.
Outcome Kpx(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace kpx::tool
