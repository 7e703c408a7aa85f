/*
 * Reads the form table: finds pages, derives widths and columns from formats and choice texts, and
 * moves values between their raw bytes and C++ types. Sizes come from one place, TextBufferSize,
 * which bounds both StoredText and StoreText. The number and byte helpers use the value pointer
 * unchecked, so callers must first make sure that there is storage.
 */
#include "dos/textui/form_table.h"

#include <algorithm>
#include <cstring>

#include "common/fixed_text.h"
#include "common/little_endian.h"

namespace kpx::textui {
namespace {

std::uint8_t* Bytes(const FieldDescriptor& field) {
  return static_cast<std::uint8_t*>(field.value);
}

// The digits at text, as a number no larger than limit.
int LeadingNumber(const char* text, int limit) {
  int number = 0;
  while (*text >= '0' && *text <= '9') {
    // Limiting at each digit keeps a long run of digits from overflowing: with limit 81, "999"
    // goes 9, 81, 81.
    number = std::min(number * 10 + (*text - '0'), limit);
    ++text;
  }
  return number;
}

}  // namespace

int EditWidth(const FieldDescriptor& field) {
  if (field.type == CHARACTER) return 1;
  const char* percent = field.format ? std::strchr(field.format, '%') : nullptr;
  if (!percent) return 0;
  const char* digits = percent + 1;
  if (*digits == '-' || *digits == '+') ++digits;
  return LeadingNumber(digits, kMaxEditWidth);
}

int Decimals(const FieldDescriptor& field) {
  const char* point = field.format ? std::strchr(field.format, '.') : nullptr;
  return point ? LeadingNumber(point + 1, kMaxEditWidth) : 0;
}

const char* ChoiceText(const FieldDescriptor& field, int choice) {
  // Bad indexes and missing texts give "" and not null, so callers can measure or join the result
  // directly.
  if (!field.choices || choice < 0 || choice >= field.choiceCount) return "";
  const char* text = field.choices[choice];
  return text ? text : "";
}

int LongestChoice(const FieldDescriptor& field) {
  std::size_t longest = 0;
  for (int k = 0; k < field.choiceCount; ++k) {
    longest = std::max(longest, std::strlen(ChoiceText(field, k)));
  }
  return static_cast<int>(longest);
}

int RadioMarkColumn(const FieldDescriptor& field, int choice) {
  int column = field.valueCol + 1;
  // With valueCol 10 and choices "Yes", "No" and "Maybe", the marks are in columns 11, 20 and 28.
  for (int k = 0; k < choice; ++k)
    column += static_cast<int>(std::strlen(ChoiceText(field, k))) + 6;
  return column;
}

std::optional<PageEntries> FindPage(const FieldDescriptor* form, int page) {
  int frame = 0;
  for (int seen = 0;; ++frame) {
    // The ENDFORM entry is the only bound on this scan, so the table must have one. A page number
    // below 1 never equals the count and ends here too.
    if (form[frame].type == ENDFORM) return std::nullopt;
    if (form[frame].type == NEWPAGE && ++seen == page) break;
  }
  int end = frame + 1;
  while (form[end].type != NEWPAGE && form[end].type != ENDFORM) ++end;
  return PageEntries{frame, frame + 1, end};
}

int TextBufferSize(const FieldDescriptor& field) {
  // An explicit size wins over the derived one. Without it, an ALPHANUM field with "%-9s" is taken
  // to have 10 bytes.
  if (field.textSize > 0) return field.textSize;
  switch (field.type) {
    case ALPHANUM:
      return EditWidth(field) + 1;
    case CHOICETEXT:
      return LongestChoice(field) + 1;
    default:
      return kDisplayTextSize;
  }
}

std::int16_t StoredInt16(const FieldDescriptor& field) {
  return LoadInt16LE(Bytes(field));
}

void StoreInt16(const FieldDescriptor& field, std::int16_t number) {
  StoreInt16LE(Bytes(field), number);
}

double StoredDouble(const FieldDescriptor& field) {
  return LoadDoubleLE(Bytes(field));
}

void StoreDouble(const FieldDescriptor& field, double number) {
  StoreDoubleLE(Bytes(field), number);
}

std::uint8_t StoredByte(const FieldDescriptor& field) {
  return *Bytes(field);
}

void StoreByte(const FieldDescriptor& field, std::uint8_t byte) {
  *Bytes(field) = byte;
}

std::string StoredText(const FieldDescriptor& field) {
  // DISPLAY keeps its text in format and not in value, so the source pointer depends on the type.
  const auto* bytes = field.type == DISPLAY ? reinterpret_cast<const std::uint8_t*>(field.format)
                                            : static_cast<const std::uint8_t*>(field.value);
  if (!bytes) return {};
  // A shown literal may be shorter than the assumed size: the rule reads
  // nothing after its NUL.
  return ReadFixedText({bytes, static_cast<std::size_t>(TextBufferSize(field))});
}

void StoreText(const FieldDescriptor& field, std::string_view text) {
  // A field without storage drops the text silently, matching StoredText, which reads such a field
  // as empty.
  if (!field.value) return;
  WriteFixedText({Bytes(field), static_cast<std::size_t>(TextBufferSize(field))}, text);
}

}  // namespace kpx::textui
