// Code page 437: the Unicode glyph of every byte, and the way back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kpx::textui {

// The glyph of a code page 437 byte (0 shows as a space, 1..31 and 127 as
// the PC's control-code glyphs, 251 as the check mark, 15 as the sun).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The same glyph as UTF-8 text.
std::string Cp437ToUtf8(std::uint8_t byte);
// A printable ASCII stand-in, for terminals that cannot show the glyph.
char Cp437ToAscii(std::uint8_t byte);
// The byte whose glyph this is, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t glyph);

}  // namespace kpx::textui
