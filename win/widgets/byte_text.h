// Record texts are bytes; boxes show them one character per byte by the
// code page 1252 mapping of common/cp1252.h.  The mapping is one to one, so
// every byte 0x01-0xFF (a line feed included) comes back unchanged.  File
// paths are the other way texts become bytes: by the system's own encoding.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/cp1252.h"

namespace kpx::desktop {

constexpr QChar CharacterOf(std::uint8_t byte) {
  return QChar(kpx::Cp1252Character(byte));
}

// The byte shown as `c`; none for a character no byte shows, and for
// U+0000, which would end the text early.
constexpr std::optional<std::uint8_t> ByteOf(QChar c) {
  const char16_t u = c.unicode();
  for (std::size_t i = 0; i < kpx::kCp1252From0x80.size(); ++i)
    if (kpx::kCp1252From0x80[i] == u) return static_cast<std::uint8_t>(0x80 + i);
  if (u == 0 || u > 0xFF || (u >= 0x80 && u <= 0x9F)) return std::nullopt;
  return static_cast<std::uint8_t>(u);
}

constexpr bool HasByte(QChar c) {
  return ByteOf(c).has_value();
}

QString BytesToText(std::string_view bytes);

// Each character as its byte; none when a character has no byte.
std::optional<std::string> TextToBytes(const QString& text);

// A file's path as the system names it, in the bytes of QFile::encodeName.
std::string LocalPath(const QString& path);

}  // namespace kpx::desktop
