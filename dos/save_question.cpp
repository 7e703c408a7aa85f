#include "dos/save_question.h"

#include <algorithm>
#include <string>

#include "dos/textui/key_codes.h"
#include "dos/textui/screen.h"

namespace kpx::terminal {
namespace {

using namespace textui;

// The box: rows 9 to 15, columns 11 to 70, inside the title form.  A line
// too long for it (a name of 19 characters) widens it on both sides, at most
// to the columns inside the form's frame, so no word of the question is cut.
constexpr int kTop = 9, kBottom = 15, kLeft = 11, kRight = 70;
constexpr int kWidestLeft = 2, kWidestRight = 79;
constexpr int kButtonRow = 13;
constexpr const char* kButtons[2] = {" Save anyway ", " Don't save "};
constexpr int kButtonColumns[2] = {23, 45};
constexpr int kSaveAnyway = 0, kDontSave = 1;

struct BoxColumns {
  int left, right;
};

// One blank column is kept between the text and each side.
BoxColumns ColumnsFor(std::size_t longestLine) {
  const int wanted = static_cast<int>(longestLine) + 2;
  const int extra = wanted - (kRight - kLeft - 1);
  if (extra <= 0) return {kLeft, kRight};
  const int each = (extra + 1) / 2;
  return {std::max(kWidestLeft, kLeft - each), std::min(kWidestRight, kRight + each)};
}

void PutCentred(const std::string& text, int row, BoxColumns box) {
  const int width = box.right - box.left - 1;
  const std::string shown = text.size() > static_cast<std::size_t>(width)
                                ? text.substr(0, static_cast<std::size_t>(width))
                                : text;
  PutStringAt(shown, row, box.left + 1 + (width - static_cast<int>(shown.size())) / 2);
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

// The button a click's cell is on, or -1.
int ButtonAt(ScreenPosition click) {
  if (click.row != kButtonRow) return -1;
  for (int b = 0; b < 2; ++b) {
    const int first = kButtonColumns[b];
    const int last = first + static_cast<int>(std::string_view(kButtons[b]).size()) - 1;
    if (click.column >= first && click.column <= last) return b;
  }
  return -1;
}

}  // namespace

bool AskSaveAnyway(std::string_view fileName, FileChange change, bool sinceSaved) {
  const std::string since = sinceSaved ? "since it was last saved" : "since it was read";
  const std::string name = "[" + std::string(fileName) + "]";
  const std::string what = change == FileChange::Gone ? name + " is gone from disk " + since
                                                      : name + " has changed on disk " + since;
  const BoxColumns box = ColumnsFor(what.size());
  SaveColors();
  SetColors(NormalColors);
  ClearWindow(kTop, box.left, kBottom, box.right);
  DrawBox(kDoubleBox, " File changed on disk ", kTop, box.left, kBottom, box.right);
  PutCentred(what, kTop + 1, box);
  PutCentred(change == FileChange::Gone ? "Saving now writes it anew."
                                        : "Saving now writes over that change.",
             kTop + 2, box);
  ShowMessage("S: save anyway   D or Esc: do not save   Enter: the button shown");
  int chosen = kDontSave;
  bool answered = false;
  while (!answered) {
    DrawButtons(chosen);
    const KeyCode key = GetKey();
    if (ClickPending()) {
      // A left click takes the button it is on, as one on the menu bar takes
      // its item; beside them it answers nothing.
      const int hit = ButtonAt(PendingClick());
      ClearPendingClick();
      if (hit >= 0) {
        chosen = hit;
        answered = true;
      }
      continue;
    }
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
  ClearWindow(kTop, box.left, kBottom, box.right);
  RestoreColors();
  return chosen == kSaveAnyway;
}

}  // namespace kpx::terminal
