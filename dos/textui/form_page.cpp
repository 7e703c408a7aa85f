/*
 * Draws a form page and turns stored values into display text. DrawFormPage blanks the page
 * window, draws all decorations and labels, and then goes through the entries again for the
 * values, so a value lands on top of any line or box it shares cells with. FormatValue supplies
 * the text of each value, checking printf formats before use. Check boxes and radio fields bypass
 * that text and go straight to the screen through DrawMarks.
 */
#include "dos/textui/form_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/textui/screen.h"

namespace kpx::textui {
namespace {

// Whether format holds exactly one conversion, one of `conversions`, with
// no "*" width or precision and no length modifier (besides any "%%").
// Anything else would hand printf arguments it does not expect.
bool FitsFormat(const char* format, const char* conversions) {
  if (!format) return false;
  int found = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    // The loop's own step then passes the second "%", so "%5.1f%%" still counts as one conversion.
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    // The end of the string needs its own test, because strchr also finds the terminating NUL and
    // would accept a format ending in "%8". A length modifier fails here as well: in "%ld" the "l"
    // is not among the conversions.
    if (!*p || !std::strchr(conversions, *p)) return false;
    ++found;
  }
  return found == 1;
}

void Copy(char* out, const std::string& text) {
  // Going through "%s" keeps a "%" inside the text from being read as a conversion; longer texts
  // are cut at 81 characters.
  std::snprintf(out, kDisplayTextSize, "%s", text.c_str());
}

// Leaves out untouched when the format does not fit, so the caller must have emptied it. The
// conversions passed must suit the type of Value, since only the letters are checked.
template <typename Value>
void Print(char* out, const FieldDescriptor& field, const char* conversions, Value value) {
  if (FitsFormat(field.format, conversions)) {
    std::snprintf(out, kDisplayTextSize, field.format, value);
  }
}

constexpr char kNone[] = "None";

// "(%c) %s  " for choice k: the mark when k is the stored index.
std::string RadioChoice(const FieldDescriptor& field, int k, int chosen) {
  // Each choice takes its length + 6 cells, 4 before the text and 2 after, with the mark in the
  // second. RadioMarkColumn counts on this layout, so change both together.
  std::string text = "( )";
  text[1] = static_cast<char>(k == chosen ? kRadioMark : ' ');
  return text + " " + ChoiceText(field, k) + "  ";
}

void DrawDecoration(const FieldDescriptor& entry) {
  const char* label = entry.label ? entry.label : "";
  const int length = static_cast<int>(std::strlen(label));
  switch (entry.type) {
    case BOX:
    case DOUBLEBOX:
      DrawBox(entry.type, label, entry.labelRow, entry.labelCol, entry.valueRow, entry.valueCol);
      break;
    case HLINE:
    case DOUBLEHLINE:
    case VLINE:
    case DOUBLEVLINE:
      DrawLine(entry.type, entry.labelRow, entry.labelCol, entry.valueRow, entry.valueCol);
      break;
    case CENTERTEXT:
      // A 10-character label between columns 1 and 80 starts at 1 + 70 / 2 = 36 and ends at 45,
      // leaving 35 cells on each side. An odd spare cell goes to the right.
      PutStringAt(label, entry.labelRow,
                  entry.labelCol + (entry.valueCol - entry.labelCol - length + 1) / 2);
      break;
    case RIGHTTEXT:
      PutStringAt(label, entry.labelRow, entry.valueCol - length + 1);
      break;
    case ENDBUTTON:
    case ESCBUTTON:
    case PGUPBUTTON:
    case PGDNBUTTON:
      UseReverse();
      PutStringAt("[" + std::string(label) + "]", entry.labelRow, entry.labelCol);
      UseNormal();
      break;
    case BLANK:
      break;
    default:
      PutStringAt(label, entry.labelRow, entry.labelCol);
      break;
  }
}

}  // namespace

void DrawMarks(const FieldDescriptor& field) {
  if (!field.value) return;
  switch (field.type) {
    case CHECKBOX:
      PutCharAt(StoredInt16(field) != 0 ? kCheckMark : ' ', field.valueRow, field.valueCol);
      break;
    case RADIOROW:
    case RADIOCOLUMN: {
      if (field.choiceCount <= 0) {
        PutStringAt(kNone, field.valueRow, field.valueCol);
        break;
      }
      // An index outside the choices matches no k, so every choice is drawn unmarked.
      const int chosen = StoredInt16(field);
      std::string row;
      for (int k = 0; k < field.choiceCount; ++k) {
        if (field.type == RADIOROW) {
          row += RadioChoice(field, k, chosen);
        } else {
          PutStringAt(RadioChoice(field, k, chosen), field.valueRow + k, field.valueCol);
        }
      }
      if (field.type == RADIOROW) PutStringAt(row, field.valueRow, field.valueCol);
      break;
    }
    default:
      break;
  }
}

void FormatValue(char* out, const FieldDescriptor& field) {
  out[0] = '\0';
  // A value type without storage shows nothing.
  if (IsValueType(field.type) && !field.value) return;
  switch (field.type) {
    case CHOICE:
      // An index outside the choices shows nothing; the editor resets it.
      Copy(out, field.choiceCount > 0 ? ChoiceText(field, StoredInt16(field)) : kNone);
      break;
    case CHARACTER:
      // Going through signed char gives the same number whatever the host's char is: byte 233
      // prints as -23 with "%d", while "%c" still puts out byte 233.
      Print(out, field, "cdiouxX", static_cast<int>(static_cast<signed char>(StoredByte(field))));
      break;
    case ALPHANUM: {
      const std::string text = StoredText(field);
      Print(out, field, "s", text.c_str());
      break;
    }
    case INTEGER:
      Print(out, field, "diouxX", static_cast<int>(StoredInt16(field)));
      break;
    case DECIMAL:
      Print(out, field, "fFeEgGaA", StoredDouble(field));
      break;
    case CHOICETEXT:
      Copy(out, field.choiceCount > 0 ? StoredText(field) : kNone);
      break;
    case CHECKBOX:
    case RADIOROW:
    case RADIOCOLUMN:
      DrawMarks(field);
      break;
    case DISPLAY:
      Copy(out, StoredText(field));
      break;
    default:
      break;
  }
}

void DrawFormPage(const FieldDescriptor* form, int page) {
  SetColors(NormalColors);
  const std::optional<PageEntries> entries = FindPage(form, page);
  if (!entries) return;
  const FieldDescriptor& frame = form[entries->frame];
  // The two corners may be given in either order, so the smaller and larger of each coordinate are
  // sorted out here.
  ClearWindow(std::min(frame.labelRow, frame.valueRow), std::min(frame.labelCol, frame.valueCol),
              std::max(frame.labelRow, frame.valueRow), std::max(frame.labelCol, frame.valueCol));

  for (int i = entries->first; i < entries->end; ++i) DrawDecoration(form[i]);

  SetColors(FieldColors);
  char text[kDisplayTextSize];
  for (int i = entries->first; i < entries->end; ++i) {
    // Decorations have negative codes and no value to show. Marks are drawn inside FormatValue, so
    // the write below then puts out an empty text.
    if (form[i].type <= 0) continue;
    FormatValue(text, form[i]);
    PutStringAt(text, form[i].valueRow, form[i].valueCol);
  }
}

}  // namespace kpx::textui
