/*
 * Turns stored record values into display text and stores a two-choice field back. Doubles are
 * formatted at their field's places, and ShownDoubleAndStored parses that text again to learn
 * whether it lost anything. The hex helpers build on HexPair, and TellApart uses them to add bytes
 * to values that look alike. Nothing is kept between calls; the record passed in is the only
 * source.
 */
#include "record/shown_value.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "record/number_text.h"

namespace kpx {

int ShownChoice(const ControllerRecord& record, Field field) {
  return GetFlag(record, field) == 1 ? 1 : 0;
}

// Storing back what ShownChoice returned keeps 0 and 1 but turns a stored 256 into 0.
void StoreChoice(ControllerRecord& record, Field field, int choice) {
  SetFlag(record, field, choice == 1 ? 1 : 0);
}

std::string ShownDouble(const ControllerRecord& record, Field field, std::size_t offset,
                        std::string_view decimalSeparator) {
  return FormatRecordDouble(GetDouble(record, offset), ShownDecimals(field), decimalSeparator);
}

std::string ShownDoubleAndStored(const ControllerRecord& record, Field field, std::size_t offset,
                                 std::string_view decimalSeparator) {
  // Whether the display reads back is judged with ".", which every parse takes.
  constexpr std::string_view kPoint = ".";
  const double value = GetDouble(record, offset);
  const std::string withPoint = ShownDouble(record, field, offset, kPoint);
  std::string shown =
      decimalSeparator == kPoint ? withPoint : ShownDouble(record, field, offset, decimalSeparator);
  const std::optional<double> back = ParseRecordDouble(withPoint, kPoint);
  // Bytes are compared because == would call -0 and 0 equal and a NaN different from itself.
  if (!back || std::memcmp(&*back, &value, sizeof value) != 0)
    shown += " (stored " + ShortestText(value) + ")";
  return shown;
}

std::string ShortestText(double value) {
  // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough. to_chars writes no NUL, so the length comes from written.ptr.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

std::string HexPair(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  // For 0x4d the high half gives 4 and the low half 13, which is d.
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

void TellApart(std::span<std::string> shown, std::span<const ControllerRecord* const> records,
               std::size_t offset, std::size_t width) {
  // Entry i here belongs to shown[i], so records must follow the order of shown and be no shorter.
  std::vector<std::string> bytes;
  for (const ControllerRecord* record : records) bytes.push_back(HexBytes(*record, offset, width));
  bool alike = false;
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      alike = alike || (shown[i] == shown[j] && bytes[i] != bytes[j]);
  // One such pair marks the whole row: with M30, M30 and M31 where the first two differ in bytes,
  // all three get their bytes.
  if (!alike) return;
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] += " [" + bytes[i] + "]";
}

ShownPair TellApart(ShownPair shown, const ControllerRecord& a, const ControllerRecord& b,
                    std::size_t offset, std::size_t width) {
  // The strings move into an array so that the span form can edit them, then move back out.
  std::string values[] = {std::move(shown.a), std::move(shown.b)};
  const ControllerRecord* const records[] = {&a, &b};
  TellApart(values, records, offset, width);
  return {std::move(values[0]), std::move(values[1])};
}

}  // namespace kpx
