/*
 * Converts between byte strings and Qt text one character at a time, and encodes file paths
 * separately through Qt.
 */
#include "win/widgets/byte_text.h"

#include <QFile>

namespace kpx::desktop {

QString BytesToText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char b : bytes) text += CharacterOf(static_cast<std::uint8_t>(b));
  return text;
}

std::optional<std::string> TextToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    const std::optional<std::uint8_t> byte = ByteOf(c);
    // One character without a byte voids the whole result, so a caller never gets a shortened
    // text.
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace kpx::desktop
