// One place's value as text, both ways.  Shown values are what the editors
// show (numbers as the desktop editor shows them, with "."); exact values
// are what `get` prints and `set` reads back without loss.  Text bytes that
// do not print are written as escapes: \\ \" \n \r \t and \xHH.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kpx/field_path.h"
#include "record/result.h"
#include "record/shown_value.h"

namespace kpx::tool {

// Printable ASCII as itself, every other byte (and " and \) as an escape;
// the second form appends to `text`.
std::string EscapeBytes(std::string_view bytes);
void AppendEscaped(std::string& text, std::string_view bytes);

// The bytes an escaped text stands for; none for a malformed escape.
std::optional<std::string> UnescapeBytes(std::string_view text);

// The place's bytes as hex pairs separated by blanks (record/shown_value.h).
std::string HexBytes(const ControllerRecord& record, const Place& place);

// The value as the editors show it: a text in quotes, escaped; a double
// rounded as the desktop editor shows it, followed by "(stored ...)" when
// that display does not read back to the stored bytes; integers and flags
// in decimal.
std::string ShownValue(const ControllerRecord& record, const Place& place);
void AppendShownValue(std::string& text, const ControllerRecord& record, const Place& place);

// The value without loss: a text escaped (no quotes), a double as its
// shortest text, integers and flags in decimal.
std::string ExactValue(const ControllerRecord& record, const Place& place);

// Converts `text` by the editors' rules for the place's kind and stores it:
// a text (escaped) by the fixed-text rule, at most N-1 bytes and no NUL; a
// double as the desktop editor reads it with "."; an integer as a 32-bit
// value whose low 16 bits the field keeps; a flag 0 or 1.  On refusal the
// record is untouched and the message quotes the text.
Result<void> StoreValue(ControllerRecord& record, const Place& place, std::string_view text);

}  // namespace kpx::tool
