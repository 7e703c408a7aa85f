// The editors of the fields that pick among fixed values: choice lists,
// radio fields and check boxes.
#include <algorithm>
#include <cstring>
#include <string>

#include "dos/textui/edit_field.h"
#include "dos/textui/screen.h"

namespace kpx::textui {
namespace {

char FoldToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFoldingLetters(const char* a, const std::string& b) {
  const std::size_t length = std::strlen(a);
  if (length != b.size()) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (FoldToLower(a[i]) != FoldToLower(b[i])) return false;
  }
  return true;
}

// A stored index outside the choices starts on the first one.
int StartingIndex(const FieldDescriptor& field) {
  const int stored = StoredInt16(field);
  return stored < 0 || stored >= field.choiceCount ? 0 : stored;
}

// For CHOICETEXT the last choice equal to the stored text, letters compared
// without regard to case; the first choice when none is.
int MatchingChoice(const FieldDescriptor& field) {
  const std::string stored = StoredText(field);
  int n = 0;
  for (int k = 1; k < field.choiceCount; ++k) {
    if (EqualFoldingLetters(ChoiceText(field, k), stored)) n = k;
  }
  return n;
}

// The next choice after n (wrapping, n itself last) whose first character
// matches the key; n + 1 when none does.
int ChoiceForLetter(const FieldDescriptor& field, int n, KeyCode key) {
  const char letter = FoldToLower(static_cast<char>(key));
  for (int step = 1; step <= field.choiceCount; ++step) {
    const int k = (n + step) % field.choiceCount;
    if (FoldToLower(ChoiceText(field, k)[0]) == letter) return k;
  }
  return n + 1;
}

int Wrap(int n, int count) {
  return ((n % count) + count) % count;
}

// Blanks the cells a choice text covers, never past the end of the row.
void EraseChoice(const FieldDescriptor& field, int n) {
  SetCursor(field.valueRow, field.valueCol);
  UseNormal();
  const int column = GetCursor().column;
  const int length = static_cast<int>(std::strlen(ChoiceText(field, n)));
  PutChars(' ', std::min(length, kScreenColumns + 1 - column));
}

ScreenPosition RadioMarkCell(const FieldDescriptor& field, int n) {
  if (field.type == RADIOROW) return {field.valueRow, RadioMarkColumn(field, n)};
  return {field.valueRow + n, field.valueCol + 1};
}

}  // namespace

KeyCode EditChoice(const FieldDescriptor& field) {
  if (field.choiceCount <= 0) return kKeyEnter;
  int n = field.type == CHOICETEXT ? MatchingChoice(field) : StartingIndex(field);
  SetColors(FieldColors);
  KeyCode key = 0;
  for (;;) {
    UseReverse();
    PutStringAt(ChoiceText(field, n), field.valueRow, field.valueCol);
    key = GetKey();
    EraseChoice(field, n);
    if (IsExitKey(ExitKeys, key)) break;
    if (key > 32 && key < 128) {
      n = ChoiceForLetter(field, n, key);
    } else if (key == kKeySpace || key == kKeyRight) {
      ++n;
    } else if (key == kKeyLeft) {
      --n;
    } else {
      Tone(kRejectFrequency, kRejectSeconds);
    }
    n = Wrap(n, field.choiceCount);
  }
  if (field.type == CHOICETEXT) {
    StoreText(field, ChoiceText(field, n));
  } else {
    StoreInt16(field, static_cast<std::int16_t>(n));
  }
  return key;
}

KeyCode EditRadio(const FieldDescriptor& field) {
  if (field.choiceCount <= 0) return kKeyEnter;
  int n = StartingIndex(field);
  SetColors(FieldColors);
  KeyCode key = 0;
  for (;;) {
    n = Wrap(n, field.choiceCount);
    const ScreenPosition mark = RadioMarkCell(field, n);
    PutCharAt(kRadioMark, mark.row, mark.column);
    key = GetKey();
    if (IsExitKey(ExitKeys, key)) break;
    if (key == kKeySpace || key == kKeyRight || key == kKeyLeft) {
      PutCharAt(' ', mark.row, mark.column);
      n += key == kKeyLeft ? -1 : 1;
    } else {
      Tone(kRejectFrequency, kRejectSeconds);
    }
  }
  StoreInt16(field, static_cast<std::int16_t>(n));
  return key;
}

KeyCode EditCheckBox(const FieldDescriptor& field) {
  SetColors(FieldColors);
  std::int16_t v = StoredInt16(field);
  KeyCode key = 0;
  for (;;) {
    PutCharAt(v != 0 ? kCheckMark : ' ', field.valueRow, field.valueCol);
    key = GetKey();
    if (IsExitKey(ExitKeys, key)) break;
    if (key == kKeySpace || key == kKeyLeft || key == kKeyRight) {
      v = v == 0 ? 1 : 0;
    } else {
      Tone(kRejectFrequency, kRejectSeconds);
    }
  }
  PutCharAt(v != 0 ? kCheckMark : ' ', field.valueRow, field.valueCol);
  StoreInt16(field, v);
  return key;
}

}  // namespace kpx::textui
