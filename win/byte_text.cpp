/*
 * Carries texts between byte strings and QString, one character for each byte; the way back gives
 * none if any character fails HasByte.
 */
#include "byte_text.h"

#include <algorithm>

namespace tunekpx {

QString BytesToText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<std::string> TextToBytes(const QString& text) {
  if (!std::all_of(text.begin(), text.end(), HasByte)) return std::nullopt;
  QByteArray latin1 = text.toLatin1();
  return std::string(latin1.constData(), static_cast<std::size_t>(latin1.size()));
}

}  // namespace tunekpx
