// Record texts are bytes; boxes show them one character per byte the way
// the Windows code page 1252 does: 0x80-0x9F as its typographic characters
// (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ), the five bytes it
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) and every other byte as
// the Latin-1 character of the same number.  The mapping is one to one, so
// every byte 0x01-0xFF (a line feed included) comes back unchanged.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tunekpx {

// The characters of the bytes 0x80-0x9F.
inline constexpr std::array<char16_t, 32> kCharactersFrom0x80{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr QChar CharacterOf(std::uint8_t byte) {
  return QChar(byte >= 0x80 && byte <= 0x9F ? kCharactersFrom0x80[byte - 0x80] : char16_t{byte});
}

// The byte shown as `c`; none for a character no byte shows, and for
// U+0000, which would end the text early.
constexpr std::optional<std::uint8_t> ByteOf(QChar c) {
  const char16_t u = c.unicode();
  for (std::size_t i = 0; i < kCharactersFrom0x80.size(); ++i)
    if (kCharactersFrom0x80[i] == u) return static_cast<std::uint8_t>(0x80 + i);
  if (u == 0 || u > 0xFF || (u >= 0x80 && u <= 0x9F)) return std::nullopt;
  return static_cast<std::uint8_t>(u);
}

constexpr bool HasByte(QChar c) {
  return ByteOf(c).has_value();
}

QString BytesToText(std::string_view bytes);

// Each character as its byte; none when a character has no byte.
std::optional<std::string> TextToBytes(const QString& text);

}  // namespace tunekpx
