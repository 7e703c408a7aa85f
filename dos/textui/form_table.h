// The form table format.  A FormTable is an array of FieldDescriptor
// entries ended by an ENDFORM entry; each page begins with a NEWPAGE entry
// and holds the entries up to the next NEWPAGE or the ENDFORM.  Pages are
// numbered from 1, entries are addressed by their 0-based index, and a table
// holds at most 256 entries.
//
// `value` points at raw bytes, usually inside the controller record: 16-bit
// numbers and doubles are stored little-endian whatever the host and need
// no alignment; texts are char buffers.  Read and write them only through
// the Stored.../Store... helpers below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kpx::textui {

// Type codes.
enum FieldType : std::int16_t {
  NEWPAGE = 0,       // starts a page; its corners give the page window
  CHOICE = 1,        // value: 16-bit index into choices
  CHARACTER = 2,     // value: one byte
  ALPHANUM = 3,      // value: a text buffer of at least edit width + 1 bytes
  INTEGER = 4,       // value: 16-bit signed integer
  DECIMAL = 5,       // value: 64-bit IEEE double
  CHOICETEXT = 6,    // value: a text buffer receiving a copy of the chosen text
  CHECKBOX = 7,      // value: 16-bit, 0 off, anything else on
  RADIOROW = 8,      // value: 16-bit index, choices on one row
  RADIOCOLUMN = 9,   // value: 16-bit index, choices one per row
  DISPLAY = 10,      // shows the text that format points to
  BLANK = 11,        // nothing
  ENDFORM = 99,      // ends the table
  BOX = -2,          // single-line box between the corners, label as title
  DOUBLEBOX = -3,    // double-line box
  HLINE = -4,        // single horizontal line
  DOUBLEHLINE = -5,  // double horizontal line
  VLINE = -6,        // single vertical line
  DOUBLEVLINE = -7,  // double vertical line
  CENTERTEXT = -8,   // label centred between labelCol and valueCol
  TEXT = -9,         // label at its place
  RIGHTTEXT = -10,   // label ending in column valueCol
  ENDBUTTON = -11,   // "[label]" in reverse video
  ESCBUTTON = -12,
  PGUPBUTTON = -13,
  PGDNBUTTON = -14,
};

// Called after a field has been edited with the field's value as text and
// a message buffer of kCheckMessageSize bytes; returns non-zero to accept,
// 0 to refuse with the reason left in the message.
using CheckRoutine = int (*)(const char* text, char* message);
inline constexpr int kCheckMessageSize = 82;

struct FieldDescriptor {
  std::int16_t type;
  std::int16_t labelRow;  // NEWPAGE, boxes and lines: first corner
  std::int16_t labelCol;
  const char* label;      // label, box title or button caption
  std::int16_t valueRow;  // NEWPAGE, boxes and lines: second corner
  std::int16_t valueCol;  // CENTERTEXT and RIGHTTEXT: right end of the span
  void* value;
  const char* format;     // printf-style display format; DISPLAY: the text shown
  std::int16_t caseMode;  // CHARACTER, ALPHANUM: 0 keep, 1 upper, 2 lower
  const char* allowed;    // CHARACTER, ALPHANUM: accepted characters, "" any
  const char* const* choices;
  std::int16_t choiceCount;
  CheckRoutine check;  // may be null
  // Size in bytes of the text buffer that `value` (ALPHANUM, CHOICETEXT) or
  // `format` (DISPLAY) points to, for fixed texts that may fill their buffer
  // without a NUL; 0 when the buffer is NUL-terminated within the sizes
  // TextBufferSize assumes.  Never read or written past it.
  std::int16_t textSize = 0;
};

// A descriptor of the given type and place with no value, an empty format
// and allowed set, and every other member zero; tables start from it.
constexpr FieldDescriptor PlainDescriptor(FieldType type, int labelRow, int labelCol,
                                          const char* label, int valueRow, int valueCol) {
  FieldDescriptor d{};
  d.type = type;
  d.labelRow = static_cast<std::int16_t>(labelRow);
  d.labelCol = static_cast<std::int16_t>(labelCol);
  d.label = label;
  d.valueRow = static_cast<std::int16_t>(valueRow);
  d.valueCol = static_cast<std::int16_t>(valueCol);
  d.format = "";
  d.allowed = "";
  return d;
}

// CHOICE to RADIOCOLUMN: the types whose value lives at `value` and that
// EditField edits.  Every other type is only drawn.
constexpr bool IsValueType(std::int16_t type) {
  return type >= CHOICE && type <= RADIOCOLUMN;
}

// The entries of one page: `frame` is its NEWPAGE entry, [first, end) the
// entries after it up to the next NEWPAGE or the ENDFORM.
struct PageEntries {
  int frame;
  int first;
  int end;
};
// Page `page` (1-based) of the form; none when the ENDFORM comes first.
std::optional<PageEntries> FindPage(const FieldDescriptor* form, int page);

// Display texts hold up to 81 characters and the NUL.
inline constexpr int kDisplayTextSize = 82;
inline constexpr int kMaxEditWidth = 81;
inline constexpr int kMaxFormEntries = 256;

// The absolute value of the integer after the "%" of format, at most 81
// ("%-9s" gives 9, "%-8.2f" gives 8); 0 when there is none.  CHARACTER
// always edits 1 character.
int EditWidth(const FieldDescriptor& field);
// The integer after the first "." of format, 0 when there is none.
int Decimals(const FieldDescriptor& field);
// The length of the longest choice text, 0 without choices.
int LongestChoice(const FieldDescriptor& field);
// The column of the radio mark of choice k of a RADIOROW field: valueCol + 1
// + the sum of (length + 6) over the choices before k.
int RadioMarkColumn(const FieldDescriptor& field, int choice);
// Choice text k, or "" when k is outside the choices.
const char* ChoiceText(const FieldDescriptor& field, int choice);

// The bytes a text value may occupy: textSize when set, otherwise ALPHANUM
// edit width + 1, CHOICETEXT the longest choice + 1, DISPLAY 82.
int TextBufferSize(const FieldDescriptor& field);

// Stored values.  Numbers are little-endian bytes at `value`.
std::int16_t StoredInt16(const FieldDescriptor& field);
void StoreInt16(const FieldDescriptor& field, std::int16_t number);
double StoredDouble(const FieldDescriptor& field);
void StoreDouble(const FieldDescriptor& field, double number);
std::uint8_t StoredByte(const FieldDescriptor& field);
void StoreByte(const FieldDescriptor& field, std::uint8_t byte);
// The text at `value` (for DISPLAY at `format`) up to its first NUL or the
// end of its buffer.
std::string StoredText(const FieldDescriptor& field);
// Writes the text and one NUL into `value`, leaving the bytes behind it as
// they were; a text that reaches the end of the buffer fills it without a
// NUL and is cut there.
void StoreText(const FieldDescriptor& field, std::string_view text);

}  // namespace kpx::textui
