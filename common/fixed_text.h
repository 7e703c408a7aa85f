// The two rules for fixed char[N] texts held in byte storage (the record's
// texts and the text-mode forms' text buffers).  Texts are bytes: never
// trimmed, case-converted or re-encoded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kpx {

// The bytes before the first NUL of the field, or all N bytes when it has
// none.  The bytes are read in order and none after the first NUL, so a
// NUL-terminated text may sit in less storage than N.
std::string ReadFixedText(std::span<const std::uint8_t> field);

// The same bytes, in place.
std::string_view FixedTextView(std::span<const std::uint8_t> field);

// Copies the text to the start of the field followed by one NUL; the bytes
// behind that NUL keep what they held.  A text of exactly N bytes (a field
// that had no NUL, stored back) fills the field with no NUL; a longer text
// is cut at N.  Nothing is ever written past the field.
void WriteFixedText(std::span<std::uint8_t> field, std::string_view text);

}  // namespace kpx
