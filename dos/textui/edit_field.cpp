// EditField: one field from label highlight to redraw, and the help line.
#include "dos/textui/edit_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/textui/edit_number.h"
#include "dos/textui/form_page.h"
#include "dos/textui/screen.h"

namespace kpx::textui {

const KeyCode ExitKeys[] = {kKeyEnter, kKeyPgUp, kKeyPgDn, kKeyEsc, kKeyUp,
                            kKeyDown,  kKeyEnd,  kKeyF1,   0};

bool AbortForm = false;

int IsExitKey(const KeyCode* list, KeyCode key) {
  if (list == nullptr) return 0;
  for (; *list != 0; ++list) {
    if (*list == key) return 1;
  }
  return 0;
}

void HelpLine(const char* text, int page, int pages) {
  SetColors(HelpColors);
  SetCursor(MessageRow, 1);
  ClearToEnd();
  PutStringAt(text, MessageRow, 2);
  if (pages > 1) {
    char pageText[32];
    std::snprintf(pageText, sizeof pageText, "Page %2d of %2d", page, pages);
    PutStringAt(pageText, MessageRow, 67);
  }
  PutStringAt("F1 = Help", MessageRow, 55);
}

namespace {

constexpr const char* kChoiceHelp = "Choice value, press SPACE to toggle";
constexpr const char* kRadioHelp = "Choice value, press SPACE, RIGHT, or LEFT to change";
constexpr const char* kCheckBoxHelp = "Check box value, press SPACE to turn on/off";
constexpr const char* kNoChoice = "None";

// A field edited as text: the edit text it starts from and the text
// EditText hands back.
class TextEdit {
 public:
  explicit TextEdit(const FieldDescriptor& field) : field_(field) {}

  KeyCode Run() {
    FillStartText();
    const int width = field_.type == CHARACTER ? 1 : EditWidth(field_);

    const char* allowed = field_.allowed;
    int caseMode = field_.caseMode;
    if (field_.type == INTEGER) {
      allowed = "+-0123456789";
      caseMode = 0;
    } else if (field_.type == DECIMAL) {
      allowed = "+-.0123456789";
      caseMode = 0;
    }
    TextChange change = TextChange::Untouched;
    const KeyCode key = EditText(text_, width, field_.valueRow, field_.valueCol, allowed, ExitKeys,
                                 caseMode, &change);
    // The stored bytes are rewritten only once a key has changed the text,
    // so a value the edit text cannot show in full survives being passed
    // over, and a text typed to read as the one shown is still stored.
    if (change == TextChange::Edited) StoreEditedText();
    return key;
  }

  const char* Text() const { return text_; }

 private:
  void FillStartText() {
    switch (field_.type) {
      case CHARACTER:
        text_[0] = static_cast<char>(StoredByte(field_));
        text_[1] = '\0';
        break;
      case ALPHANUM: {
        const std::string stored = StoredText(field_);
        const std::size_t n = std::min(stored.size(), sizeof text_ - 1);
        std::memcpy(text_, stored.data(), n);
        text_[n] = '\0';
        break;
      }
      case INTEGER:
        std::snprintf(text_, sizeof text_, "%d", StoredInt16(field_));
        break;
      default:
        std::snprintf(text_, sizeof text_, "%1.*f", Decimals(field_), StoredDouble(field_));
        break;
    }
  }

  void StoreEditedText() {
    switch (field_.type) {
      case CHARACTER:
        StoreByte(field_, static_cast<std::uint8_t>(text_[0]));
        break;
      case ALPHANUM:
        StoreText(field_, text_);
        break;
      case INTEGER:
        StoreInt16(field_, IntegerFromText(text_));
        break;
      default:
        StoreDouble(field_, DecimalFromText(text_));
        break;
    }
  }

  const FieldDescriptor& field_;
  char text_[kEditBufferSize] = {};
};

void ShowLabel(const FieldDescriptor& field) {
  PutStringAt(field.label, field.labelRow, field.labelCol);
}

void RedrawValue(const FieldDescriptor& field) {
  SetColors(FieldColors);
  char shown[kDisplayTextSize] = {};
  FormatValue(shown, field);
  PutStringAt(shown, field.valueRow, field.valueCol);
}

// Runs the field's check routine on its text; false when it refused.
bool PassesCheck(const FieldDescriptor& field, const std::string& text) {
  char message[kCheckMessageSize] = {};
  if (field.check(text.c_str(), message) != 0) return true;
  message[kCheckMessageSize - 1] = '\0';
  Tone(kRefuseFrequency, kRefuseSeconds);
  ShowMessageWait(message);
  return false;
}

}  // namespace

KeyCode EditField(const FieldDescriptor& field, KeyCode entryKey, int page, int pages) {
  // Decorations, DISPLAY, BLANK, ENDFORM and codes without a meaning are
  // passed over in the caller's direction.
  if (!IsValueType(field.type)) return entryKey;

  SetColors(LabelHighlight, NormalColors.background);
  ShowLabel(field);

  KeyCode result = 0;
  std::string fieldText;
  switch (field.type) {
    case CHOICE:
    case CHOICETEXT:
    case RADIOROW:
    case RADIOCOLUMN: {
      const bool radio = field.type == RADIOROW || field.type == RADIOCOLUMN;
      HelpLine(radio ? kRadioHelp : kChoiceHelp, page, pages);
      result = radio ? EditRadio(field) : EditChoice(field);
      // With nothing to choose (a choice list needs two choices, a radio
      // field one) the field answers with the entry key.
      if (field.choiceCount < (radio ? 1 : 2)) {
        result = entryKey;
        fieldText = kNoChoice;
      } else {
        fieldText =
            field.type == CHOICETEXT ? StoredText(field) : ChoiceText(field, StoredInt16(field));
      }
      break;
    }
    case CHECKBOX: {
      HelpLine(kCheckBoxHelp, page, pages);
      result = EditCheckBox(field);
      fieldText = std::to_string(StoredInt16(field));
      break;
    }
    default: {
      static constexpr const char* kTextHelp[] = {"Character value", "Alpha/Numeric value",
                                                  "Integer value", "Decimal value"};
      HelpLine(kTextHelp[field.type - CHARACTER], page, pages);
      TextEdit edit(field);
      result = edit.Run();
      fieldText = edit.Text();
      break;
    }
  }

  HelpLine("", 0, 0);
  if (field.check != nullptr && result != kKeyEsc && !PassesCheck(field, fieldText)) result = 0;

  SetColors(NormalColors);
  ShowLabel(field);
  RedrawValue(field);

  if (result == kKeyF1) {
    Tone(kRejectFrequency, kRejectSeconds);
    ShowMessageWait(kSpecialKeysMessage);
    result = 0;
  }
  return result;
}

}  // namespace kpx::textui
