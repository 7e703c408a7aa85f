// Record texts are bytes; boxes show them one character per byte through the
// Latin-1 mapping, so every byte 0x01-0xFF (a line feed included) comes back
// unchanged.
#pragma once

#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tunekpx {

QString BytesToText(std::string_view bytes);

// Each character as its byte; none when a character has no byte (above
// U+00FF, or U+0000, which would end the text early).
std::optional<std::string> TextToBytes(const QString& text);

constexpr bool HasByte(QChar c) {
  return c.unicode() >= 0x01 && c.unicode() <= 0xFF;
}

}  // namespace tunekpx
