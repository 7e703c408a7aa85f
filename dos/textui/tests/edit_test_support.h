// Shared set-up of the text-mode library's tests: the descriptors they edit
// and show, a virtual console with a three-button mouse bound to the
// library, scripted clicks on cells, the tones heard, and pictures of the
// screen taken as each key is read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/textui/edit_field.h"
#include "dos/textui/form_table.h"
#include "dos/textui/screen.h"
#include "dos/textui/virtual_console.h"

namespace kpx::textui {

// A descriptor as a test needs it: PlainDescriptor's type, place and label,
// then only the members the test sets.  Any type code may be given, also
// one the library does not know.
class Descriptor {
 public:
  Descriptor(std::int16_t type, int labelRow, int labelCol, const char* label, int valueRow,
             int valueCol)
      : d_(PlainDescriptor(static_cast<FieldType>(type), labelRow, labelCol, label, valueRow,
                           valueCol)) {}

  Descriptor& Value(void* value) {
    d_.value = value;
    return *this;
  }
  Descriptor& Format(const char* format) {
    d_.format = format;
    return *this;
  }
  Descriptor& Choices(const char* const* choices, int count) {
    d_.choices = choices;
    d_.choiceCount = static_cast<std::int16_t>(count);
    return *this;
  }
  Descriptor& CaseMode(int caseMode) {
    d_.caseMode = static_cast<std::int16_t>(caseMode);
    return *this;
  }
  Descriptor& Allowed(const char* allowed) {
    d_.allowed = allowed;
    return *this;
  }
  Descriptor& TextSize(int size) {
    d_.textSize = static_cast<std::int16_t>(size);
    return *this;
  }
  Descriptor& Check(CheckRoutine check) {
    d_.check = check;
    return *this;
  }

  operator FieldDescriptor() const { return d_; }

 private:
  FieldDescriptor d_;
};

// Timer divisors of the library's two tones.
inline const std::string kRejectTone = "tone 991";   // 1200 Hz
inline const std::string kRefuseTone = "tone 2704";  // 440 Hz

// The screen and cursor as they stood when the library read a key.
struct Snapshot {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells;
  ScreenPosition cursor;
  int cursorFirstLine;

  Cell At(int row, int column) const { return cells[row - 1][column - 1]; }
  std::string Span(int row, int first, int last) const {
    std::string bytes;
    for (int c = first; c <= last; ++c) bytes += static_cast<char>(At(row, c).character);
    return bytes;
  }
};

class SnapshotConsole : public VirtualConsole {
 public:
  using VirtualConsole::VirtualConsole;

  std::uint8_t ReadKeyByte() override {
    // The second byte of an extended key belongs to the same key.
    if (!secondByte_) Take();
    const std::uint8_t byte = VirtualConsole::ReadKeyByte();
    secondByte_ = !secondByte_ && byte == 0;
    return byte;
  }

  const std::vector<Snapshot>& Snapshots() const { return snapshots_; }

 private:
  void Take() {
    Snapshot s;
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) s.cells[r - 1][c - 1] = At(r, c);
    }
    s.cursor = Cursor();
    s.cursorFirstLine = CursorFirstLine();
    snapshots_.push_back(s);
  }

  bool secondByte_ = false;
  std::vector<Snapshot> snapshots_;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseConsole(console);
    AbortForm = false;
  }

  // The mouse as the program sets it up: a left click is Enter.
  void WithMouse() { MouseInit(8, kKeyEnter, kKeyLeft, kKeyRight); }

  // A left-button release over the cell (1-based).
  void Click(int row, int column) {
    console.PushRelease(kLeftButton, (column - 1) * 8 + 3, (row - 1) * 8 + 3);
  }

  int Tones(const std::string& tone) const {
    const auto& log = console.Log();
    return static_cast<int>(std::count(log.begin(), log.end(), tone));
  }

  std::string MessageLine() const { return console.RowBytes(MessageRow); }

  SnapshotConsole console{3};
};

}  // namespace kpx::textui
