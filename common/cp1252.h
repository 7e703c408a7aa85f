// The character the desktop editor shows for each byte of a record text,
// the way the Windows code page 1252 does: 0x80-0x9F as its typographic
// characters (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ), the five
// bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) and every other
// byte as the Latin-1 character of the same number.  The mapping is one to
// one.  A byte whose character is a control character (U+0001-U+001F,
// U+007F-U+009F) is shown as nothing and cannot be typed.
#pragma once

#include <array>
#include <cstdint>

namespace kpx {

// The characters of the bytes 0x80-0x9F.
inline constexpr std::array<char16_t, 32> kCp1252From0x80{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char16_t Cp1252Character(std::uint8_t byte) {
  return byte >= 0x80 && byte <= 0x9F ? kCp1252From0x80[byte - 0x80] : char16_t{byte};
}

// False for a byte shown as a control character.
constexpr bool Cp1252ShowsVisibly(std::uint8_t byte) {
  const char16_t c = Cp1252Character(byte);
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F);
}

}  // namespace kpx
