// EditText: the line editor behind every field edited as text.
#include <algorithm>
#include <cstring>

#include "dos/textui/edit_field.h"
#include "dos/textui/screen.h"

namespace kpx::textui {
namespace {

char FoldCase(KeyCode key, int caseMode) {
  char c = static_cast<char>(key & 0xFF);
  if (key >= 256) return c;
  if (caseMode == 1 && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (caseMode == 2 && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool Accepted(KeyCode key, char c, const char* allowed, const KeyCode* exitKeys) {
  if (IsExitKey(exitKeys, key) || key >= 128) return false;
  // A 0 byte would end the text early; no allowed set can list it.
  if (c == '\0') return false;
  return allowed == nullptr || allowed[0] == '\0' || std::strchr(allowed, c) != nullptr;
}

// The field as it is edited: the buffer holds exactly `width` cells (the
// text padded with spaces) and a NUL.
class LineEditor {
 public:
  LineEditor(char* buffer, int width, int row, int column)
      : text_(buffer), width_(width), row_(row), column_(column) {}

  // Pads the text to the field and places the cursor as a fresh field does.
  void Start() {
    length_ = std::min(static_cast<int>(std::strlen(text_)), width_);
    position_ = length_;
    if (width_ == 1) position_ = 0;
    if (length_ >= width_) position_ = std::max(width_ - 1, 0);
    std::fill(text_ + length_, text_ + width_, ' ');
    text_[width_] = '\0';
  }

  void MoveCursor() const { SetCursor(row_, column_ + position_); }
  void DrawAll() const { PutStringAt(text_, row_, column_); }

  void Left() {
    if (position_ > 0) --position_;
  }
  void Right() {
    if (position_ < length_) ++position_;
  }
  void Home() { position_ = 0; }
  void Backspace() {
    if (position_ > 0) {
      --position_;
      DeleteAt();
    }
  }
  void Delete() {
    if (position_ < length_) DeleteAt();
  }
  void ClearToEndOfField() {
    if (position_ < length_) edited_ = true;
    std::fill(text_ + position_, text_ + width_, ' ');
    length_ = position_;
    DrawFrom(position_);
  }

  // The first key replaces the whole field.
  void Replace(char c) {
    if (width_ < 1) return;
    edited_ = true;
    std::fill(text_, text_ + width_, ' ');
    text_[0] = c;
    length_ = 1;
    position_ = width_ == 1 ? 0 : 1;
    DrawAll();
  }

  void Insert(char c) {
    if (position_ >= width_) return;
    edited_ = true;
    // In a full field the last character falls off.
    for (int i = std::min(length_, width_ - 1); i > position_; --i) text_[i] = text_[i - 1];
    text_[position_] = c;
    DrawFrom(position_);
    if (position_ < width_ - 1) ++position_;
    if (length_ < width_) ++length_;
  }

  void Overtype(char c) {
    if (position_ >= width_) return;
    edited_ = true;
    text_[position_] = c;
    if (position_ >= length_) length_ = position_ + 1;
    PutCharAt(static_cast<std::uint8_t>(c), row_, column_ + position_);
    if (position_ < width_ - 1) ++position_;
  }

  // Whether a key has typed into the text or deleted from it.
  bool Edited() const { return edited_; }

  // Cuts the text at its length and drops trailing spaces.
  void Finish() {
    int end = length_;
    while (end > 0 && text_[end - 1] == ' ') --end;
    text_[end] = '\0';
  }

 private:
  void DrawFrom(int from) const { PutStringAt(text_ + from, row_, column_ + from); }

  void DeleteAt() {
    if (length_ <= 0) return;
    edited_ = true;
    std::memmove(text_ + position_, text_ + position_ + 1,
                 static_cast<std::size_t>(std::max(length_ - position_ - 1, 0)));
    text_[length_ - 1] = ' ';
    DrawFrom(position_);
    --length_;
  }

  char* text_;
  int width_;
  int row_;
  int column_;
  int length_ = 0;
  int position_ = 0;
  bool edited_ = false;
};

}  // namespace

KeyCode EditText(std::span<char> buffer, int width, int row, int column, const char* allowed,
                 const KeyCode* exitKeys, int caseMode, TextChange* change) {
  if (change != nullptr) *change = TextChange::Untouched;
  if (buffer.empty()) return kKeyEnter;
  width = std::clamp(width, 0, static_cast<int>(buffer.size()) - 1);
  // The text ends at its first NUL or, failing that, at the end of the buffer.
  if (std::find(buffer.begin(), buffer.end(), '\0') == buffer.end()) buffer.back() = '\0';

  bool insert = true;
  SetCursorShape(6, 7);
  LineEditor line(buffer.data(), width, row, column);
  line.Start();
  bool first = true;
  SetColors(FieldColors);
  UseReverse();
  line.DrawAll();

  KeyCode key = 0;
  for (;;) {
    line.MoveCursor();
    key = GetKey();
    switch (key) {
      case kKeyLeft:
        line.Left();
        break;
      case kKeyRight:
        line.Right();
        break;
      case kKeyHome:
        line.Home();
        break;
      case kKeyBackspace:
        line.Backspace();
        break;
      case kKeyDelete:
        line.Delete();
        break;
      case kKeyInsert:
        insert = !insert;
        if (insert) {
          SetCursorShape(6, 7);
        } else {
          SetCursorShape(0, 7);
        }
        break;
      case kKeyCtrlRight:
        line.ClearToEndOfField();
        break;
      default: {
        const char c = FoldCase(key, caseMode);
        if (Accepted(key, c, allowed, exitKeys)) {
          if (first) {
            line.Replace(c);
          } else if (insert) {
            line.Insert(c);
          } else {
            line.Overtype(c);
          }
        } else if (!IsExitKey(exitKeys, key)) {
          Tone(kRejectFrequency, kRejectSeconds);
        }
        break;
      }
    }
    first = false;
    if (IsExitKey(exitKeys, key)) break;
  }

  SetCursorShape(6, 7);
  UseNormal();
  line.DrawAll();
  line.Finish();
  if (change != nullptr && line.Edited()) *change = TextChange::Edited;
  return key;
}

}  // namespace kpx::textui
