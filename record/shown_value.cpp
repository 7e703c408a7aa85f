#include "record/shown_value.h"

#include "record/number_text.h"

namespace kpx {

int ShownChoice(const ControllerRecord& record, Field field) {
  return GetFlag(record, field) == 1 ? 1 : 0;
}

void StoreChoice(ControllerRecord& record, Field field, int choice) {
  SetFlag(record, field, choice == 1 ? 1 : 0);
}

std::string ShownDouble(const ControllerRecord& record, Field field, std::size_t offset,
                        std::string_view decimalSeparator) {
  return FormatRecordDouble(GetDouble(record, offset), ShownDecimals(field), decimalSeparator);
}

std::string HexPair(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[byte >> 4], kDigits[byte & 15]};
}

std::string HexBytes(const ControllerRecord& record, std::size_t offset, std::size_t count) {
  std::string hex;
  AppendHexBytes(hex, record, offset, count);
  return hex;
}

void AppendHexBytes(std::string& text, const ControllerRecord& record, std::size_t offset,
                    std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ' ';
    text += HexPair(*record.at(offset + i));
  }
}

std::string PackedHex(const std::uint8_t* bytes, std::size_t count) {
  std::string hex;
  for (std::size_t i = 0; i < count; ++i) hex += HexPair(bytes[i]);
  return hex;
}

ShownPair TellApart(ShownPair shown, const ControllerRecord& a, const ControllerRecord& b,
                    std::size_t offset, std::size_t width) {
  if (shown.a == shown.b) {
    shown.a += " [" + HexBytes(a, offset, width) + "]";
    shown.b += " [" + HexBytes(b, offset, width) + "]";
  }
  return shown;
}

}  // namespace kpx
