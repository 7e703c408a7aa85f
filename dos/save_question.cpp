#include "dos/save_question.h"

#include <string>

#include "dos/textui/key_codes.h"
#include "dos/textui/screen.h"

namespace kpx::terminal {
namespace {

using namespace textui;

// The box: rows 9 to 15, columns 11 to 70, inside the title form.
constexpr int kTop = 9, kBottom = 15, kLeft = 11, kRight = 70;
constexpr int kButtonRow = 13;
constexpr const char* kButtons[2] = {" Save anyway ", " Don't save "};
constexpr int kButtonColumns[2] = {23, 45};
constexpr int kSaveAnyway = 0, kDontSave = 1;

void PutCentred(const std::string& text, int row) {
  const int width = kRight - kLeft - 1;
  const std::string shown = text.size() > static_cast<std::size_t>(width)
                                ? text.substr(0, static_cast<std::size_t>(width))
                                : text;
  PutStringAt(shown, row, kLeft + 1 + (width - static_cast<int>(shown.size())) / 2);
}

void DrawButtons(int chosen) {
  for (int b = 0; b < 2; ++b) {
    if (b == chosen)
      UseReverse();
    else
      UseNormal();
    PutStringAt(kButtons[b], kButtonRow, kButtonColumns[b]);
  }
  UseNormal();
}

}  // namespace

bool AskSaveAnyway(std::string_view fileName, FileChange change, bool sinceSaved) {
  SaveColors();
  SetColors(NormalColors);
  ClearWindow(kTop, kLeft, kBottom, kRight);
  DrawBox(kDoubleBox, " File changed on disk ", kTop, kLeft, kBottom, kRight);
  const std::string since = sinceSaved ? "since it was last saved" : "since it was read";
  const std::string name = "[" + std::string(fileName) + "]";
  PutCentred(change == FileChange::Gone ? name + " is gone from disk " + since
                                        : name + " has changed on disk " + since,
             kTop + 1);
  PutCentred(change == FileChange::Gone ? "Saving now writes it anew."
                                        : "Saving now writes over that change.",
             kTop + 2);
  ShowMessage("S: save anyway   D or Esc: do not save   Enter: the button shown");
  int chosen = kDontSave;
  bool answered = false;
  while (!answered) {
    DrawButtons(chosen);
    const KeyCode key = GetKey();
    switch (key) {
      case kKeyEnter:
        answered = true;
        break;
      case kKeyEsc:
      case 'd':
      case 'D':
        chosen = kDontSave;
        answered = true;
        break;
      case 's':
      case 'S':
        chosen = kSaveAnyway;
        answered = true;
        break;
      case kKeyLeft:
      case kKeyRight:
      case kKeySpace:
      case '\t':
        chosen = 1 - chosen;
        break;
      default:
        Tone(kRejectFrequency, kRejectSeconds);
        break;
    }
  }
  ClearWindow(kTop, kLeft, kBottom, kRight);
  RestoreColors();
  return chosen == kSaveAnyway;
}

}  // namespace kpx::terminal
